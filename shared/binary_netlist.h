// The binary netlist (.klr files and the netlists kept in libraries) as plain structs, with its one decoder
// and its one encoder. The bytes are described in docs/formats.md. Link with `binary_netlist`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pexin::netlist {

// The most records of one kind, and the most nodes of one net.
inline constexpr std::size_t kMaxCount = std::numeric_limits<std::int16_t>::max();
// The longest text that can be read wherever it lies in the file.
inline constexpr std::size_t kMaxText = 2048;

// The two low bits of a signal's flags.
enum class Direction : std::uint8_t { Internal = 0, Input = 1, Output = 2, Bidirectional = 3 };

struct NetlistHeader {
  std::int16_t component_count = 0;
  std::int16_t signal_count = 0;
  std::int16_t type_count = 0;
  std::int16_t net_count = 0;
  std::int16_t first_list_count = 0;
  std::int16_t second_list_count = 0;
};

struct Type {
  std::string name;
  std::int16_t library = 0;  // 0: whichever library of the project has it.

  bool operator==(const Type&) const = default;
};

struct Component {
  std::string name;
  std::int16_t type_number = 0;  // From 1. The decoder hands it on unchecked.
  std::vector<std::string> attributes = {};

  bool operator==(const Component&) const = default;
};

struct Signal {
  std::string name;
  Direction direction = Direction::Internal;

  bool operator==(const Signal&) const = default;
};

// One end of a net: a signal, or a component's pin given by either its number or its name.
struct Node {
  std::int16_t ref = 0;  // Below 0: signal number -ref. Above 0: component number ref. Both count from 1.
  std::string pin_number = {};
  std::string pin_name = {};

  static Node OfSignal(std::size_t index) {
    return {static_cast<std::int16_t>(-1 - static_cast<int>(index))};
  }
  static Node OfPin(std::size_t component_index, std::string name) {
    return {static_cast<std::int16_t>(component_index + 1), {}, std::move(name)};
  }

  bool is_signal() const { return ref < 0; }
  // The position of the signal or component in its list, from 0.
  std::size_t index() const { return static_cast<std::size_t>((ref < 0 ? -ref : ref) - 1); }

  bool operator==(const Node&) const = default;
};

struct Net {
  std::vector<Node> nodes;

  bool operator==(const Net&) const = default;
};

struct BinaryNetlist {
  std::vector<Type> types;
  std::vector<Component> components;
  std::vector<Signal> signals;
  std::vector<Net> nets;

  bool operator==(const BinaryNetlist&) const = default;
};

// The stretches of a file, in their order. Tail is the two extra lists and the attribute trailer.
enum class Stretch : std::uint8_t { Preamble, Header, Types, Components, Signals, Nets, Tail };

// Where and why decoding stopped.
struct DecodeFailure {
  enum class Problem : std::uint8_t {
    ShortNumber,    // The bytes end inside a fixed-size field.
    ShortText,      // They end inside a text, or a text runs on beyond what the format allows.
    TextTooLong,    // A text is longer than DecodeOptions::max_text.
    NegativeCount,  // In the header (only of the stretches asked for) or at the head of a net.
    BadReference,   // A node names no existing signal or component.
  };

  Stretch stretch = Stretch::Preamble;
  Problem problem = Problem::ShortNumber;
  std::int32_t consumed = 0;  // The bytes that were read before the failing field.
  std::string name = {};      // ShortNumber in a type, component or signal: the name before the number.
  std::int16_t ref = 0;       // BadReference: the node's reference.
};

struct DecodeOptions {
  Stretch last = Stretch::Tail;                                    // Nothing after this stretch is looked at.
  std::size_t max_text = std::numeric_limits<std::size_t>::max();  // In characters, without the NUL.
};

struct Decoded {
  NetlistHeader header;
  // After a failure: every record before it, the last net perhaps with only its first nodes.
  BinaryNetlist netlist;
  std::optional<DecodeFailure> failure;
};

// Takes any bytes; those after the netlist's end are ignored. The references of all returned nodes are valid.
Decoded Decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options = {});

// Empty when the format cannot hold the netlist: a count above kMaxCount, a text above kMaxText or with a NUL
// in it, or an empty attribute.
std::optional<std::vector<std::uint8_t>> Encode(const BinaryNetlist& netlist);

}  // namespace pexin::netlist
