#include "synthesis/front/adapters.h"

#include "synthesis/abel/adapter.h"
#include "synthesis/actmap/adapter.h"
#include "synthesis/asyl/adapter.h"
#include "synthesis/checks/checks.h"
#include "synthesis/galileo/adapter.h"
#include "synthesis/synplify/adapter.h"
#include "synthesis/xvhdl/adapter.h"

namespace pexin::synthesis {
namespace {

constexpr Adapter kAdapters[] = {
    {CompilerId::kMetamor, RunVhdlCompiler, EditMetamorOptions, MetamorCheckSyntax, VhdlCheckSyntax},
    {CompilerId::kXvhdl, RunVhdlCompiler, EditMetamorOptions, MetamorCheckSyntax, VhdlCheckSyntax},

    {CompilerId::kXabel, CompileAbel, EditAbelOptions, AbelCheckSyntax, AbelCheckSyntax},
    {CompilerId::kSynario, CompileAbel, EditAbelOptions, AbelCheckSyntax, AbelCheckSyntax},

    {CompilerId::kAsyl, AsylSynthesize, AsylOptions, VhdlCheckSyntax, VhdlCheckSyntax},
    {CompilerId::kGalileo, ExemplarSynthesize, ExemplarOptions, ExemplarCheckSyntax, ExemplarCheckInternally},
    {CompilerId::kActmap, ActmapSynthesize, ActmapOptions, MetamorCheckSyntax, VhdlCheckSyntax},
    {CompilerId::kSynplify, SynplifySynthesize, SynplifyOptions, MetamorCheckSyntax, VhdlCheckSyntax},
};

}  // namespace

const Adapter& AdapterOf(CompilerId id) {
  for (const Adapter& adapter : kAdapters) {
    if (adapter.id == id) return adapter;
  }
  return kAdapters[0];
}

}  // namespace pexin::synthesis
