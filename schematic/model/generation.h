#pragma once

#include "schematic/model/netlist_model.h"
#include "schematic/model/services.h"

namespace pexin::schematic {

// What the options mean for placing and connecting.
struct SheetLayout {
  int Wx = 0;  // The usable sheet size in cells.
  int Wy = 0;
  bool Wireless = false;
};

// Everything that belongs to one run. Destroying it frees the model and closes the progress windows.
struct Generation {
  Generation(Frontend& frontend, const SheetLayout& sheet_layout)
      : services(frontend), layout(sheet_layout) {}

  Services services;
  SheetLayout layout;
  NetlistModel model;
};

}  // namespace pexin::schematic
