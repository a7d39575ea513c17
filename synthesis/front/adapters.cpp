#include "synthesis/front/adapters.h"

#include "synthesis/checks/checks.h"
#include "synthesis/xvhdl/adapter.h"

namespace pexin::synthesis {
namespace {

constexpr Adapter kAdapters[] = {
    {CompilerId::kMetamor, RunVhdlCompiler, EditMetamorOptions, MetamorCheckSyntax, VhdlCheckSyntax},
    {CompilerId::kXvhdl, RunVhdlCompiler, EditMetamorOptions, MetamorCheckSyntax, VhdlCheckSyntax},

    {CompilerId::kXabel, RunVhdlCompiler, EditMetamorOptions, AbelCheckSyntax, AbelCheckSyntax},
    {CompilerId::kSynario, RunVhdlCompiler, EditMetamorOptions, AbelCheckSyntax, AbelCheckSyntax},

    {CompilerId::kAsyl, RunVhdlCompiler, EditMetamorOptions, VhdlCheckSyntax, VhdlCheckSyntax},
};

}  // namespace

const Adapter& AdapterOf(CompilerId id) {
  for (const Adapter& adapter : kAdapters) {
    if (adapter.id == id) return adapter;
  }
  return kAdapters[0];
}

}  // namespace pexin::synthesis
