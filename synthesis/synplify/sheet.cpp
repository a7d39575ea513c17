/*
 * Builds and runs the options sheet for Synplify. The target gives a device kind, the kind gives a
 * GeneralForm, and that one form then decides both which controls the page shows and which
 * switches may stay on. Values and libraries are loaded into a SheetData, edited by the sheet, and
 * saved in a single update if the user confirms.
 */
#include "synthesis/options/sheet.h"

#include "support/profile.h"
#include "synthesis/synplify/adapter.h"
#include "synthesis/synplify/settings.h"

namespace pexin::synthesis {
namespace {

using synplify::DeviceKind;
using synplify::kLibrarySection;
using synplify::SynplifySettings;

// Names the page when it is added and again when saving, to ask whether the user opened it.
constexpr int kLibraryPage = 262;

// What the General page shows besides the controls that every form has.
struct GeneralForm {
  int page = 0;
  bool gsr = false;
  bool reset_pin = false;
  // The edit's id differs between pages, while its stepper is 1136 on both kinds of page that have
  // one.
  int fanout_edit = 0;  // 0 for none.
  bool percent = false;
};

constexpr GeneralForm FormOf(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::kXc3000:
      return {.page = 259, .reset_pin = true, .fanout_edit = 1014};
    case DeviceKind::kOtherXilinx:
      return {.page = 260};
    case DeviceKind::kLucent:
      return {.page = 261, .fanout_edit = 1137, .percent = true};
    // An unknown device gets the fullest common form, the same as a Xilinx family with GSR.
    case DeviceKind::kXilinxWithGsr:
    case DeviceKind::kOther:
      break;
  }
  return {.page = 258, .gsr = true, .fanout_edit = 1137, .percent = true};
}

Page GeneralPage(const GeneralForm& form, const SynplifyTarget& target, const SynplifySettings& settings) {
  const Group switches = {
      .controls = {
          Check{1129, "Use Symbolic FSM Compiler", settings.symbolic_fsm},
          VisibleIf(form.gsr, Check{1131, "Force GSR Usage", settings.force_gsr}),
          VisibleIf(form.reset_pin, Check{1132, "Use Dedicated Reset Pin", settings.dedicated_reset_pin}),
          VisibleIf(form.reset_pin, Check{1133, "Force Reset Pin Usage", settings.force_reset_pin})}};
  const NumberEdit fanout = {.id = form.fanout_edit,
                             .label = "Fanout Limit",
                             .option = settings.fanout_limit,
                             .if_bad = NumberEdit::IfBad::kKeep,
                             .stepper = {{1136, {synplify::kMinFanout, INT16_MAX}}}};
  // Bad input is dropped, not clamped: typing 101 over 0 leaves 0 stored. The clamp in
  // SynplifySettings is for values that come from the file.
  const NumberEdit percent = {.id = 1134,
                              .label = "Percent of design to optimize for timing",
                              .option = settings.percent,
                              .if_bad = NumberEdit::IfBad::kKeep,
                              .range = {.max = synplify::kMaxPercent},
                              .stepper = {{1135, {0, synplify::kMaxPercent}}}};
  const Group numbers = {
      .controls = {VisibleIf(form.fanout_edit != 0, fanout), VisibleIf(form.percent, percent)}};
  const Group device =
      DeviceGroup("Family: " + target.family, "Part: " + target.part + target.package + target.grade);
  return {form.page, "General", {{device}, {CompileGroup(settings.compile)}, {switches}, {numbers}}};
}

Sheet SynplifySheet(const OptionsJob& job) {
  const SynplifyTarget target = FillSynplifyTarget();
  const SynplifySettings settings(job.design.project);
  const GeneralForm form = FormOf(synplify::KindOf(target));
  Sheet sheet{.caption = "Synplicity Options",
              .pages = {GeneralPage(form, target, settings)},
              .options = {settings.compile, settings.symbolic_fsm, OffUnless(form.gsr, settings.force_gsr),
                          OffUnless(form.reset_pin, settings.dedicated_reset_pin),
                          OffUnless(form.reset_pin, settings.force_reset_pin), settings.percent,
                          settings.fanout_limit}};
  // Verilog designs get no Library page, and therefore their library section is never rewritten.
  if (job.language == Language::kVhdl) {
    const Group libraries = {.controls = {LibraryList{support::GetProjectDir()}}};
    sheet.pages.push_back({kLibraryPage, "Library", {{libraries}}});
  }
  return sheet;
}

}  // namespace

bool SynplifyOptions(const OptionsJob& job) {
  const std::string& file = job.design.option_file;
  const Sheet sheet = SynplifySheet(job);
  SheetData data{.values = OptionValues(sheet.options, file),
                 .libraries = LoadVhdlLibraries(file, kLibrarySection)};
  if (ShowSheet(sheet, data)) {
    SaveOptions(file, /*compiler_name=*/{}, [&](platform::IniDocument& options) {
      // The lists are written only after a visit to the page. Otherwise the section keeps what it
      // had, including libraries without files, which a save drops.
      if (data.shown_pages.contains(kLibraryPage))
        SaveVhdlLibraries(options, kLibrarySection, data.libraries);
      data.values.Write(sheet.options, options);
    });
  }
  // The answer is the same after OK and after Cancel; callers cannot tell from it whether anything
  // was saved.
  return false;
}

}  // namespace pexin::synthesis
