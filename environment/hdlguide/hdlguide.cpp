#include "shared/hdlguide.h"

#include <iterator>
#include <span>

#include "environment/hdlguide/wizard.h"
#include "platform/export_guard.h"
#include "platform/path.h"
#include "platform/text.h"
#include "platform/user_interface.h"

namespace pexin::hdlguide {
namespace {

Design DesignOf(const platform::PathParts& source) {
  Design design{std::string(source.stem)};
  for (size_t index = 0; index < std::size(kLanguages); ++index) {
    if (platform::EqualsNoCase(source.extension, kLanguages[index].extension)) design.language = index;
  }
  return design;
}

bool Assist(bool edit, std::span<char> text) {
  const std::string initial(edit ? platform::FieldText(text) : "");
  const auto source_of = [&](const Design& design) {
    return std::string(platform::DirectoryPart(initial))
        .append(design.name)
        .append(kLanguages[design.language].extension);
  };
  const auto acceptable = [&](const Design& design) {
    return platform::IsPlainName(design.name) && source_of(design).size() < text.size();
  };

  std::optional<Design> design;
  platform::User().ShowDialog(
      {.show = [&] { design = RunWizardDialog(DesignOf(platform::SplitPath(initial)), acceptable); }});
  return design && platform::CopyWhole(source_of(*design), text);
}

}  // namespace

extern "C" uint16_t HDLAssist(int32_t /*window*/, int32_t mode, char* text, int32_t size) {
  return platform::Guard<uint16_t>(HDL_ASSIST_CANCELLED, [&] {
    const bool done = text && size > 0 && Assist(mode == HDL_ASSIST_EDIT, {text, static_cast<size_t>(size)});
    return done ? HDL_ASSIST_DONE : HDL_ASSIST_CANCELLED;
  });
}

}  // namespace pexin::hdlguide
