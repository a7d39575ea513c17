// Recovers the nets from saved sheets, knowing nothing of how they were made, and compares them with the
// netlist.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "environment/sk_editor/sheet_file.h"
#include "shared/binary_netlist.h"

namespace pexin::schematic {

struct ModelPin {
  std::string name;
  std::string number;  // May be empty.
  int section = 1;     // 0: not drawn.
};

// The pins of each type, by its name.
using Models = std::map<std::string, std::vector<ModelPin>>;

struct Outcome {
  std::vector<sheet::Sheet> sheets;
  std::vector<std::string> log;
  bool succeeded = false;  // As the user was told.
};

enum class Demand {
  kHonest,  // Whatever is not connected is reported.
  kWhole,   // Everything is connected.
};

// What is wrong, one line for each fault, with a generation that saved all of its sheets.
std::vector<std::string> CheckSheets(const netlist::BinaryNetlist& netlist, const Models& models,
                                     const Outcome& outcome, Demand demand);

}  // namespace pexin::schematic
