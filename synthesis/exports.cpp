#include <span>

#include "platform/export_guard.h"
#include "platform/text.h"
#include "shared/synthesis.h"
#include "support/profile.h"
#include "support/support.h"
#include "synthesis/core/error_file.h"
#include "synthesis/front/actions.h"

namespace {

namespace synthesis = pexin::synthesis;
using pexin::platform::TextOf;
using pexin::support::GetCurrentProjectFile;
using synthesis::Language;

template <typename Body>
void Call(Body&& body) {
  pexin::platform::Guard([&] {
    pexin::support::InitSupportLibrary();
    body();
  });
}

template <typename Body>
int32_t Call(int32_t on_exception, Body&& body) {
  int32_t result = on_exception;
  Call([&] { result = static_cast<int32_t>(body()); });
  return result;
}

pexin::platform::WindowHandle WindowOf(uint32_t handle) { return static_cast<int32_t>(handle); }

// A caller's out buffer, which may be null. It is emptied at once.
class OutPath {
 public:
  explicit OutPath(char* buffer) : buffer_(buffer, buffer ? H2X_PATH_SIZE : 0) { SetCut(""); }

  // A cut path would name another file, so one that does not fit is not given at all.
  bool Set(std::string_view path) const {
    return buffer_.empty() || pexin::platform::CopyWhole(path, buffer_);
  }
  void SetCut(std::string_view text) const { pexin::platform::CopyCut(text, buffer_); }

 private:
  std::span<char> buffer_;
};

template <typename Action>
int32_t CallWithOutcome(char* error_file, char* first_error, Action&& action) {
  const OutPath error_out(error_file);
  const OutPath first_out(first_error);
  return Call(H2X_FAILURE, [&] {
    const synthesis::Outcome outcome = action();
    first_out.SetCut(outcome.first_error);
    return error_out.Set(outcome.error_file) ? outcome.result : synthesis::ToolResult::kFailure;
  });
}

bool GiveEmptyErrorFile(const std::string& path, char* error_file) {
  OutPath(error_file).Set(path);
  return synthesis::CreateErrFile(path);
}

}  // namespace

int32_t H2X_compile(uint32_t caller, const char* source, char* error_file, char* first_error) {
  return CallWithOutcome(error_file, first_error,
                         [&] { return synthesis::Compile(WindowOf(caller), TextOf(source)); });
}

int32_t H2X_Compile_Multi(uint32_t caller, char* error_file, char* first_error, const char* language_hint) {
  return CallWithOutcome(error_file, first_error,
                         [&] { return synthesis::CompileProject(WindowOf(caller), TextOf(language_hint)); });
}

int32_t H2X_Check_Syntax(uint32_t caller, int32_t language, const char* source, char* error_file) {
  return CallWithOutcome(error_file, nullptr, [&] {
    return synthesis::CheckSyntax(WindowOf(caller), Language{language}, TextOf(source));
  });
}

int32_t H2X_get_check_synt_mode(const char* source) {
  return Call(1, [&] { return synthesis::IsCheckExternal(TextOf(source)); });
}

void H2X_set_check_synt_mode(int32_t mode, const char* source) {
  Call([&] { synthesis::SetCheckExternal(TextOf(source), mode == 1); });
}

int32_t H2X_options(uint32_t caller, const char* source, int32_t /*unused*/) {
  return Call(0, [&] { return synthesis::EditOptionsFor(WindowOf(caller), TextOf(source)); });
}

int32_t H2X_Options_Multi(uint32_t caller, const char* source, int32_t mode) {
  return Call(0, [&] {
    return synthesis::EditProjectOptions(WindowOf(caller), TextOf(source), synthesis::AbelOptionsMode{mode});
  });
}

void H2X_get_optfile(char* option_file, const char* source) {
  Call([&] {
    const std::string path = synthesis::OptionFileInUse(TextOf(source));
    OutPath(option_file).Set(path);
  });
}

void H2X_view_log(uint32_t caller, const char* source) {
  Call([&] { synthesis::ViewLogFor(WindowOf(caller), TextOf(source)); });
}

void H2X_ViewLog(uint32_t /*caller*/, const char* source) {
  Call([&] { synthesis::ViewSourceLog(TextOf(source)); });
}

void H2X_ViewLog_Multi(uint32_t /*caller*/) { Call(synthesis::ViewProjectLog); }

void H2X_init_comp_list(uint32_t combo_box, const char* source, int32_t language) {
  Call([&] {
    if (language != H2X_ABEL && synthesis::IsProjectHdlFile(TextOf(source))) {
      synthesis::FillCompilerCombo(WindowOf(combo_box), GetCurrentProjectFile(), Language::kVhdl);
    } else {
      H2X_InitCompilerList(combo_box, source, language);
    }
  });
}

int32_t H2X_InitCompilerList(uint32_t combo_box, const char* source, int32_t language) {
  return Call(-1, [&] {
    return synthesis::FillCompilerCombo(
        WindowOf(combo_box), synthesis::GetOptFileName(TextOf(source)),
        language == H2X_ANY_LANGUAGE ? synthesis::GetSourceLanguage(TextOf(source)) : Language{language});
  });
}

void H2X_InitCompilerList_Multi(uint32_t combo_box, int32_t* language) {
  if (language == nullptr) return;
  if (*language == H2X_ANY_LANGUAGE) *language = H2X_VHDL;
  Call([&] {
    synthesis::FillCompilerCombo(WindowOf(combo_box), GetCurrentProjectFile(), Language{*language});
  });
}

void H2X_sel_comp(const char* source, const char* display_name) {
  Call([&] {
    const auto id =
        synthesis::CompilerIdFromName(TextOf(display_name), synthesis::GetSourceLanguage(TextOf(source)));
    if (synthesis::IsAbelCompiler(id) || !synthesis::IsProjectHdlFile(TextOf(source))) {
      H2X_SelectCompiler(source, display_name);
    } else {
      H2X_SelectCompiler_Multi(display_name);
    }
  });
}

void H2X_SelectCompiler(const char* source, const char* display_name) {
  Call([&] {
    synthesis::WriteCurrentCompiler(synthesis::GetOptFileName(TextOf(source)), TextOf(display_name));
  });
  H2X_SelectCompiler_Multi(display_name);
}

void H2X_SelectCompiler_Multi(const char* display_name) {
  Call([&] { synthesis::WriteCurrentCompiler(GetCurrentProjectFile(), TextOf(display_name)); });
}

int32_t IsSynthesisToolAvailable(int32_t language) {
  return Call(0, [&] { return !synthesis::AllowedCompilers(Language{language}).empty(); });
}

int32_t IsCheckSyntaxToolAvailable(int32_t language) {
  return language == H2X_VHDL || IsSynthesisToolAvailable(language);
}

void H2X_get_err_file(const char* source, char* error_file) {
  Call([&] {
    const bool project = synthesis::IsProjectHdlFile(TextOf(source));
    GiveEmptyErrorFile(
        project ? synthesis::ErrorFileOfProject() : synthesis::ErrorFileOfSource(TextOf(source)), error_file);
  });
}

int32_t H2X_Get_Err_File(const char* source, char* error_file) {
  return Call(0,
              [&] { return GiveEmptyErrorFile(synthesis::ErrorFileOfSource(TextOf(source)), error_file); });
}

void H2X_Get_Err_File_Multi(char* error_file) {
  Call([&] { GiveEmptyErrorFile(synthesis::ErrorFileOfProject(), error_file); });
}

int32_t H2X_CreateMacro(uint32_t server, uint32_t target, const char* source, char* error_file,
                        int32_t sender, const char* description) {
  return CallWithOutcome(error_file, nullptr, [&] {
    return synthesis::MakeMacro(
        {WindowOf(server), WindowOf(target), TextOf(source), sender, TextOf(description)});
  });
}

int32_t H2X_UpdateMacro(uint32_t server, uint32_t target, const char* source, char* error_file,
                        int32_t sender, const char* description, int32_t lid, int32_t oid) {
  return CallWithOutcome(error_file, nullptr, [&] {
    return synthesis::MakeMacro({WindowOf(server),
                                 WindowOf(target),
                                 TextOf(source),
                                 sender,
                                 TextOf(description),
                                 /*update=*/true,
                                 {lid, oid}});
  });
}

void H2X_GetIds(const char* source, int32_t* lid, int32_t* oid) {
  synthesis::MacroIds ids;
  Call([&] { ids = synthesis::ReadMacroIds(TextOf(source)); });
  if (lid) *lid = ids.library;
  if (oid) *oid = ids.object;
}
