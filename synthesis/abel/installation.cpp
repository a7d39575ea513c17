/*
 * Decides from the project's type and the registry which ABEL tool set serves the project, where
 * its programs lie and whether they can be used. PathsKey() names the registry key of a product
 * and BinDirectory() reads the value below it, so the public functions only have to choose the
 * product. A check that fails ends in Refuse(), which warns and gives false for the caller to pass
 * on.
 */
#include "synthesis/abel/installation.h"

#include <array>

#include "msglog/mailbox.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shared/tieup32.h"
#include "synthesis/core/device.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/status.h"
#include "synthesis/core/texts.h"

namespace pexin::synthesis {
namespace {

constexpr std::string_view kLatticeProduct = "SYNPLSI20";
constexpr std::string_view kM1Product = "XABELM1";

std::string PathsKey(std::string_view product) {
  return platform::Format("%s\\DIOEDA\\Products\\%s\\paths", kClassesRoot, product);
}

std::optional<std::string> BinDirectory(std::string_view product) {
  return ReadRegistryValue(PathsKey(product) + "\\Bin");
}

bool Refuse(std::string_view text, std::string_view caption) {
  ShowToolWarning(StatusCode::kError, text, caption);
  return false;
}

bool CheckM1Installed() {
  constexpr std::string_view kPath = "DIOEDA/Products/XABELM1/paths/Bin";
  constexpr std::string_view kProgram = "abl2edif.exe";
  const auto refuse = [&](std::string_view format) {
    return Refuse(platform::Format(format, kPath, kProgram), "XABEL");
  };

  // Three failures have a text each: no key, a key without a value, and a directory in which the
  // program is not found.
  const std::optional<std::string> key = OpenRegistryPath(kClassesRoot, kPath);
  if (!key) return refuse(text::kXabelKeyMissing);
  const std::optional<std::string> directory = ReadRegistryValue(*key);
  if (!directory) return refuse(text::kXabelKeyInvalid);
  return platform::ResolveProgram(platform::WithBackslash(*directory).append(kProgram)) ||
         refuse(text::kXabelKeyAstray);
}

}  // namespace

AbelToolKind GetAbelToolKind() {
  std::array<char, H2X_PATH_SIZE> product_ini{};
  Get_Pxn_Ini_Filename(product_ini.data());
  const std::string project_file =
      mailbox::ProjectFile(mailbox::kDefaultProjectsDirectory, product_ini.data());
  // The type alone is not enough: a "Lattice" project whose product has no "Bin" value gives
  // kNone, as does a project of any other type.
  const std::string type = platform::ToUpper(platform::ReadIni(project_file, "project", "Type", ""));

  if (type == "LATTICE" && BinDirectory(kLatticeProduct)) return AbelToolKind::kLattice;
  if (type == "XILINX7" && BinDirectory(kM1Product)) return AbelToolKind::kXilinx7;
  return AbelToolKind::kNone;
}

bool IsCpldAbelInstalled() { return !IsNonCpldFamily() && GetAbelToolKind() != AbelToolKind::kNone; }

std::optional<std::string> FindAbelBinDir() {
  if (IsLatticeProject()) return BinDirectory(kLatticeProduct);
  if (platform::EqualsNoCase(ProjectType(), "XILINX7")) return BinDirectory(kM1Product);
  // The key decides, not the value: ABEL60 is looked up only when XABEL6 has no "paths" key.
  return BinDirectory(RegistryKeyExists(PathsKey("XABEL6")) ? "XABEL6" : "ABEL60");
}

bool CheckXabelInstalled() {
  if (IsXilinx7Project()) return CheckM1Installed();
  if (IsOrcaProject() || IsActelProject()) return Refuse(text::kAbelNotSupported, "Synthesis");
  if (IsLatticeProject()) {
    return GetAbelToolKind() == AbelToolKind::kLattice || Refuse(text::kSynarioNotInstalled, "Synario");
  }
  // Only a non-CPLD family needs abl2xnf.exe on the XACT path list; any other passes without a
  // search.
  return !IsNonCpldFamily() ||
         IsFileInPathList("abl2xnf.exe", platform::EnvironmentVariable("XACT").value_or("")) ||
         Refuse(text::kXabelNotInstalled, "XABEL");
}

}  // namespace pexin::synthesis
