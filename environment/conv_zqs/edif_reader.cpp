// Reads the top cell of an EDIF 2 0 0 netlist. Of the cells that it instantiates only the interfaces are
// read.
#include <algorithm>
#include <map>
#include <unordered_map>

#include "environment/conv_zqs/design.h"
#include "environment/conv_zqs/edif_syntax.h"
#include "platform/format.h"
#include "platform/text.h"

namespace pexin::conv {
namespace {

using netlist::Direction;
using platform::Format;

// A few bytes declare an array of any width; this bounds what all of them together may cost.
constexpr size_t kMaxPortBits = 1 << 18;

// EDIF identifiers have no case, but some writers tell "a" from "A": an exact match comes first.
template <typename Value>
class Scope {
 public:
  explicit Scope(std::string_view kind) : kind_(kind) {}

  void Define(const std::string& identifier, Value value, int line) {
    if (!exact_.emplace(identifier, value).second) {
      throw BadNetlist(line, Format("%s %s is defined twice", kind_, identifier));
    }
    folded_.emplace(platform::ToUpper(identifier), value);
  }

  const Value* Find(const std::string& identifier) const {
    if (const auto exact = exact_.find(identifier); exact != exact_.end()) return &exact->second;
    const auto folded = folded_.find(platform::ToUpper(identifier));
    return folded == folded_.end() ? nullptr : &folded->second;
  }

  const Value& Get(const std::string& identifier, int line) const {
    if (const Value* value = Find(identifier)) return *value;
    throw BadNetlist(line, Format("unknown %s %s", kind_, identifier));
  }

 private:
  std::string_view kind_;
  std::unordered_map<std::string, Value> exact_;
  std::unordered_map<std::string, Value> folded_;
};

// The text of a form that may be wrapped for display, as in (name X ...) and (stringDisplay "x" ...).
std::string Unwrapped(const Form& form) {
  return form.Is("name") || form.Is("stringDisplay") ? form.Item(0).Text() : form.Text();
}

// A leading '&' only makes an identifier of what would not be one.
std::string IdentifierOf(const Form& form) {
  const std::string text = Unwrapped(form);
  return text.starts_with('&') ? text.substr(1) : text;
}

Name NameOf(const Form& form) {
  if (form.Is("rename"))
    return {.original = Unwrapped(form.Item(1)), .identifier = IdentifierOf(form.Item(0))};
  return {.original = IdentifierOf(form), .identifier = IdentifierOf(form)};
}

bool IsNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), platform::IsDigit);
}

size_t NumberOf(const Form& form) {
  if (!IsNumber(form.Text())) throw BadNetlist(form.line, Format("%s is not a number", form.text));
  return static_cast<size_t>(platform::LeadingInteger(form.text));
}

// The names of an array's bits, leftmost first. They count down to 0 unless the name ends in a range of the
// array's width, such as "q[4:7]", "q<7:4>" or "q(7:4)".
std::vector<Name> BitNames(Name name, size_t width) {
  int64_t left = static_cast<int64_t>(width) - 1;
  int64_t step = -1;
  const size_t open = name.original.find_last_of("[<(");
  if (open != std::string::npos) {
    const auto ends =
        platform::Split(platform::TrimRight(std::string_view(name.original).substr(open + 1), "]>)"), ':');
    if (ends.size() == 2 && IsNumber(ends[0]) && IsNumber(ends[1])) {
      const int64_t first = platform::LeadingInteger(ends[0]);
      const int64_t last = platform::LeadingInteger(ends[1]);
      if (std::abs(first - last) == left) {
        step = first < last ? 1 : -1;
        left = first;
        name.original.resize(open);
      }
    }
  }
  // Longer names cannot be used anyway, and would be copied for every bit.
  name.original.resize(std::min(name.original.size(), kMaxName + 1));
  name.identifier.resize(std::min(name.identifier.size(), kMaxName + 1));

  std::vector<Name> bits(width, name);
  for (Name& bit : bits) bit.bit = Format("[%d]", std::exchange(left, left + step));
  return bits;
}

Direction DirectionOf(const Form& port) {
  const Form* direction = port.Find("direction");
  const std::string word = direction ? direction->Item(0).Text() : "";
  if (platform::EqualsNoCase(word, "INPUT")) return Direction::Input;
  return platform::EqualsNoCase(word, "OUTPUT") ? Direction::Output : Direction::Bidirectional;
}

// Values stay texts, so that numbers of any size survive.
std::string ValueOf(const Form& typed) {
  if (typed.items.empty()) return {};
  const Form& value = typed.items.front();
  if (value.Is("e")) return Format("%sE%s", value.Item(0).Text(), value.Item(1).Text());
  if (value.kind != Form::Kind::kList) return value.Text();
  return value.items.empty() ? platform::ToUpper(value.text) : ValueOf(value);
}

std::vector<std::string> AttributesOf(const Form& instance) {
  std::vector<std::string> attributes;
  for (const Form& item : instance.items) {
    if (item.Is("property"))
      attributes.push_back(NameOf(item.Item(0)).original + '=' + ValueOf(item.Item(1)));
  }
  return attributes;
}

// The first view that has contents, else the first.
const Form& MainView(const Form& cell) {
  const auto view = std::find_if(cell.items.begin(), cell.items.end(),
                                 [](const Form& item) { return item.Is("view") && item.Find("contents"); });
  return view != cell.items.end() ? *view : cell.Get("view");
}

class EdifReader {
 public:
  explicit EdifReader(const Form& file) {
    if (!file.Is("edif")) throw BadNetlist(file.line, "not an EDIF netlist");
    if (const Form* version = file.Find("edifVersion"); version && NumberOf(version->Item(0)) != 2) {
      throw BadNetlist(version->line, "only EDIF 2 0 0 can be read");
    }
    for (const Form& item : file.items) {
      if (item.Is("library") || item.Is("external")) IndexLibrary(item);
    }
    // Without a design the top is the last cell, since a cell is defined before its use.
    if (const Form* design = file.Find("design")) top_ = FindCell(design->Get("cellRef"));
    if (!top_.form) throw BadNetlist(file.line, "the netlist has no cell");
  }

  Design Read() {
    const Form& view = MainView(*top_.form);
    top_ports_ = ReadInterface(view, design_.ports);
    if (const Form* contents = view.Find("contents")) {
      ForEachIn(*contents, "instance", &EdifReader::ReadInstance);
      ForEachIn(*contents, "net", &EdifReader::ReadNet);
    }
    return std::move(design_);
  }

 private:
  struct Cell {
    const Form* form = nullptr;
    size_t library = 0;
  };
  struct Bits {
    size_t first;
    size_t count;
  };
  using Interface = Scope<Bits>;

  void IndexLibrary(const Form& library) {
    libraries_.Define(NameOf(library.Item(0)).identifier, cells_.size(), library.line);
    Scope<Cell>& cells = cells_.emplace_back("cell");
    for (const Form& item : library.items) {
      if (!item.Is("cell")) continue;
      top_ = {&item, cells_.size() - 1};
      cells.Define(NameOf(item.Item(0)).identifier, top_, item.line);
    }
  }

  // Without a library it means the top cell's own, or failing that any.
  Cell FindCell(const Form& reference) const {
    const std::string identifier = IdentifierOf(reference.Item(0));
    if (const Form* library = reference.Find("libraryRef")) {
      return cells_[libraries_.Get(IdentifierOf(library->Item(0)), library->line)].Get(identifier,
                                                                                       reference.line);
    }
    if (const Cell* cell = cells_.empty() ? nullptr : cells_[top_.library].Find(identifier)) return *cell;
    for (const Scope<Cell>& cells : cells_) {
      if (const Cell* cell = cells.Find(identifier)) return *cell;
    }
    throw BadNetlist(reference.line, "unknown cell " + identifier);
  }

  // A schematic view keeps its items on pages, and nets may come in bundles.
  void ForEachIn(const Form& contents, std::string_view keyword, void (EdifReader::*read)(const Form&)) {
    for (const Form& item : contents.items) {
      if (item.Is(keyword)) (this->*read)(item);
      if (item.Is("page") || item.Is("netBundle") || item.Is("listOfNets")) ForEachIn(item, keyword, read);
    }
  }

  std::vector<Name> NamesOf(const Form& definition) {
    if (!definition.Is("array")) return {NameOf(definition)};
    if (definition.items.size() > 2)
      throw BadNetlist(definition.line, "an array has more than one dimension");
    const size_t width = CheckCount(NumberOf(definition.Item(1)), "bits in an array", definition.line);
    Spend(width, definition.line);
    return BitNames(NameOf(definition.Item(0)), width);
  }

  void Spend(size_t bits, int line) {
    array_bits_ += bits;
    if (array_bits_ > kMaxPortBits) throw BadNetlist(line, "the arrays have too many bits");
  }

  Interface ReadInterface(const Form& view, std::vector<Port>& ports) {
    Interface interface("port");
    for (const Form& item : view.Get("interface").items) {
      if (!item.Is("port")) continue;
      const Form& definition = item.Item(0);
      std::vector<Name> names = NamesOf(definition);
      interface.Define(NameOf(definition.Is("array") ? definition.Item(0) : definition).identifier,
                       {ports.size(), names.size()}, item.line);
      for (Name& name : names) ports.push_back({std::move(name), DirectionOf(item)});
    }
    return interface;
  }

  void ReadInstance(const Form& instance) {
    const Form& cell = *FindCell(instance.Get("viewRef").Get("cellRef")).form;
    const auto [type, is_new] = type_of_cell_.emplace(&cell, design_.types.size());
    if (is_new) {
      CellType& added = design_.types.emplace_back(CellType{.name = NameOf(cell.Item(0))});
      type_ports_.push_back(ReadInterface(MainView(cell), added.ports));
    }
    Name name = NameOf(instance.Item(0));
    instances_.Define(name.identifier, design_.instances.size(), instance.line);
    design_.instances.push_back({std::move(name), type->second, AttributesOf(instance)});
  }

  // The bits that a (portRef ...) or (portList ...) names, leftmost first.
  std::vector<Pin> PinsOf(const Form& reference, bool one_bit_wanted = false) {
    std::vector<Pin> pins;
    if (reference.Is("portList")) {
      for (const Form& item : reference.items) {
        for (const Pin& pin : PinsOf(item)) pins.push_back(pin);
      }
      return pins;
    }

    std::optional<size_t> instance;
    if (const Form* owner = reference.Find("instanceRef")) {
      instance = instances_.Get(IdentifierOf(owner->Item(0)), owner->line);
    }
    const Interface& interface = instance ? type_ports_[design_.instances[*instance].type] : top_ports_;
    const Form& port = reference.Item(0);
    Bits bits = interface.Get(IdentifierOf(port.Is("member") ? port.Item(0) : port), port.line);
    if (port.Is("member")) {
      const size_t member = NumberOf(port.Item(1));
      if (member >= bits.count)
        throw BadNetlist(port.line, Format("port %s has no member %u", port.Item(0).text, member));
      bits = {bits.first + member, 1};
    }
    // Instances of a cell with a width parameter share one interface. The narrower ones use its first
    // members, and one of a single bit names the whole array.
    if (instance && one_bit_wanted) bits.count = std::min<size_t>(bits.count, 1);
    if (bits.count > 1) Spend(bits.count, port.line);
    for (size_t bit = 0; bit < bits.count; ++bit) pins.push_back({instance, bits.first + bit});
    return pins;
  }

  void ReadNet(const Form& net) {
    const size_t first = design_.nets.size();
    for (Name& name : NamesOf(net.Item(0))) design_.nets.push_back({.name = std::move(name)});
    const size_t width = design_.nets.size() - first;

    for (const Form& item : net.Get("joined").items) {
      if (!item.Is("portRef") && !item.Is("portList")) continue;
      const std::vector<Pin> pins = PinsOf(item, width == 1);
      if (pins.size() != width) {
        throw BadNetlist(item.line, Format("a port of %u bits is joined to a net of %u", pins.size(), width));
      }
      for (size_t bit = 0; bit < width; ++bit) design_.nets[first + bit].pins.push_back(pins[bit]);
    }
  }

  Scope<size_t> libraries_{"library"};
  std::vector<Scope<Cell>> cells_;  // by library
  Cell top_;

  Design design_;
  Interface top_ports_{"port"};
  std::vector<Interface> type_ports_;
  std::map<const Form*, size_t> type_of_cell_;
  Scope<size_t> instances_{"instance"};
  size_t array_bits_ = 0;
};

}  // namespace

Design ReadEdif(std::string_view text) {
  const Form file = ParseForms(text);
  return EdifReader(file).Read();
}

}  // namespace pexin::conv
