// Symbols, blocks and input files for tests, built without the library manager's own encoders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pexin::library::samples {

struct Pin {
  std::string name;
  uint16_t flags = 0;
};
using Pins = std::vector<Pin>;

inline const Pins kGatePins = {{"A", 0x40}, {"B", 0x40}, {"Y", 0x80}};

// A model header in the form without port offsets, and its pin area.
std::string PinBlock(const Pins& pins, const std::string& comment = {});

// `size` bytes that differ with `seed` and repeat only far apart.
std::string Pattern(size_t size, unsigned seed = 0);

struct Symbol {
  Pins pins = kGatePins;
  std::string comment;
  std::string numbering;
  std::string contour_first;
  std::string contour_second;

  std::string Bytes() const;
};

struct Block {
  Symbol symbol;
  std::string netlist;
  std::string schematic;
  std::string trailer;

  std::string Bytes() const;
};

struct CodeModel {
  std::string name;
  std::string loading;
  std::string numbering;
  std::string generic_values;
  int16_t manufacturer = 0;
  int16_t technology = 0;
};

// Equal data of several models is written once.
struct CodeFile {
  std::vector<CodeModel> models;
  Pins pins = kGatePins;
  std::string code = "compiled code";
  std::string generic_descriptors;
  int32_t attribute = 0;

  std::string Bytes() const;
};

std::string ScreenFile(const std::vector<std::string>& names, const std::string& data);

// The bytes with a little-endian number written over some of them.
std::string Patched(std::string bytes, size_t offset, int32_t value, size_t width = 4);

}  // namespace pexin::library::samples
