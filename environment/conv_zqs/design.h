// A netlist's top cell as both readers give it: flat, single bits only, and still under its own names.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "shared/binary_netlist.h"

namespace pexin::conv {

class BadNetlist : public std::runtime_error {
 public:
  // Line 0 means the file as a whole.
  BadNetlist(int line, const std::string& reason) : std::runtime_error(reason), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// No name of a converted netlist is longer.
inline constexpr size_t kMaxName = 31;

struct Name {
  std::string original;
  std::string identifier;  // the plainer name by which the file refers to it
  std::string bit;         // "[3]" for one bit of an array; it follows either name
};

struct Port {
  Name name;
  netlist::Direction direction = netlist::Direction::Bidirectional;
};

struct CellType {
  Name name;
  std::vector<Port> ports;
};

struct Instance {
  Name name;
  size_t type = 0;
  std::vector<std::string> attributes;  // "NAME=VALUE"
};

// A port of an instance, or without one a port of the design.
struct Pin {
  std::optional<size_t> instance;
  size_t port = 0;

  auto operator<=>(const Pin&) const = default;
};

struct Net {
  Name name;
  std::vector<Pin> pins;
};

struct Design {
  std::vector<Port> ports;
  std::vector<CellType> types;
  std::vector<Instance> instances;
  std::vector<Net> nets;
};

// The cells that tie a net to a constant.
inline constexpr std::string_view kGroundCell = "GND";
inline constexpr std::string_view kSupplyCell = "VCC";

// These throw BadNetlist.
Design ReadEdif(std::string_view text);
Design ReadXnf(std::string_view text);

// Gives the count back, or throws BadNetlist when a binary netlist cannot hold so many.
size_t CheckCount(size_t count, std::string_view what, int line = 0);

}  // namespace pexin::conv
