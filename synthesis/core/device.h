// The current project's device vendor, family and part. Nothing is cached.
#pragma once

#include <string>

namespace pexin::synthesis {

// [Project] Type as it is stored.
std::string ProjectType();

bool IsLatticeProject();
bool IsActelProject();
bool IsAlteraProject();
bool IsOrcaProject();
bool IsXilinxProject();
bool IsXilinx6Project();
// XILINX7 or EXPRESS.
bool IsXilinx7Project();
// XILINX5, XILINX6 or XILINX7, but not EXPRESS.
bool IsXilinx567Project();
// The types whose netlists are not made for the XACT tools. An unknown type is an XACT one.
bool IsNonXactProject();

std::string GetXilinxFamily();
// The family's third character, as '4' in XC4000E; NUL when it has none.
char XilinxSeries();
// False for the XC7xxx and XC9xxx families.
bool IsNonCpldFamily();
std::string ActelFamilyName();

// Empty when the project names none.
std::string GetDevicePart();
std::string GetDefaultDevicePart();

// Whether the device can use X-BLOX or LogiBLOX modules.
bool DefaultXblox();

// The two lines at the top of an option sheet.
std::string FamilyCaption();
std::string ActelFamilyCaption();
std::string PartCaption();

}  // namespace pexin::synthesis
