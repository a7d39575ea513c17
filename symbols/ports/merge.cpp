// Ports find their kept pins in three rounds, each weaker than the one before: by name; a bus by its base
// when only the range differs; and by "folding" a bus, its elements or a single pin into a kept pin that has
// the same base in another shape. The weaker rounds take only pins that are still unmatched.
#include "symbols/ports/merge.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/format.h"
#include "platform/text.h"
#include "symbols/ports/bus_name.h"

namespace pexin::symbols {
namespace {

using Pins = std::vector<ModelPin>;
using PinIndex = std::unordered_map<std::string, std::vector<ModelPin*>>;

constexpr std::string_view kPlaceholderPrefix = "NC_";

// A port that has been dealt with loses its name; this takes such ports out of the list.
void DropConsumed(Pins& ports) {
  std::erase_if(ports, [](const ModelPin& port) { return port.name.empty(); });
}

// Turns ports D0, D1, ... back into one, when they count through a range and the stored symbol has a bus D.
void RegroupBusPins(const BusName& stored, Pins& ports) {
  std::vector<ModelPin*> members;
  uint16_t sum = 0;
  uint16_t low = UINT16_MAX;
  uint16_t high = 0;
  for (ModelPin& port : ports) {
    if (!port.name.starts_with(stored.base)) continue;
    if (const auto bus = ParseBusName(port.name); bus && bus->base == stored.base) return;
    const auto number = WholeNumber(std::string_view(port.name).substr(stored.base.size()));
    if (!number) continue;
    members.push_back(&port);
    sum += *number;
    low = std::min(low, *number);
    high = std::max(high, *number);
  }
  const size_t count = members.size();
  if (count < 2 || std::cmp_not_equal(high - low + 1, count)) return;
  if (static_cast<uint16_t>(count * (high + low)) / 2 != sum) return;
  for (ModelPin* member : members) member->name.clear();
  if (stored.last < stored.first) std::swap(low, high);
  members.front()->name = FormatBusName(stored.base, low, high);
  DropConsumed(ports);
}

// The same for all spellings of one bus.
std::string CanonicalName(const std::string& name) {
  const auto bus = ParseBusName(name);
  return bus ? platform::Format("%s[%d:%d]", bus->base, bus->first, bus->last) : name;
}

std::string BaseOrName(const std::string& name) {
  const auto bus = ParseBusName(name);
  return bus ? bus->base : name;
}

// Joins the elements base<n> among `ports` into one bus and consumes them, unless a number is missing.
std::optional<ModelPin> GroupAngleBusPins(const std::string& base, const std::vector<ModelPin*>& ports) {
  std::multimap<int, ModelPin*> elements;
  for (ModelPin* port : ports) {
    if (!port->name.ends_with('>')) continue;
    const auto number = WholeNumber(port->name.substr(base.size() + 1, port->name.size() - base.size() - 2));
    if (number && port->name == platform::Format("%s<%d>", base, *number)) elements.emplace(*number, port);
  }
  if (base.empty() || elements.empty()) return std::nullopt;
  const int low = elements.begin()->first;
  const int high = elements.rbegin()->first;
  for (int number = low; number <= high; ++number) {
    if (!elements.contains(number)) return std::nullopt;
  }
  ModelPin bus{.name = FormatBusName(base, low, high),
               .direction = elements.lower_bound(high)->second->direction};
  for (const auto& [number, port] : elements) port->name.clear();
  return bus;
}

class Matcher {
 public:
  Matcher(Pins& kept, Pins& ports) : kept_(kept), ports_(ports) {
    for (ModelPin& pin : kept_) {
      by_base_[ElementBase(pin.name).value_or(BaseOrName(pin.name))].push_back(&pin);
      by_name_[pin.name].push_back(&pin);
    }
  }

  // Whether a kept pin was given another name or direction.
  bool altered() const { return altered_; }

  void MatchNames() {
    PinIndex by_name;
    for (ModelPin& pin : kept_) by_name[CanonicalName(pin.name)].push_back(&pin);
    for (ModelPin& port : ports_) {
      const auto found = by_name.find(CanonicalName(port.name));
      if (found == by_name.end()) continue;
      const auto free = std::ranges::find_if(found->second, &ModelPin::unmatched);
      ModelPin& pin = free != found->second.end() ? **free : *found->second.front();
      port.name = pin.name;
      TakeOver(pin, port);
    }
    DropConsumed(ports_);
  }

  void MatchRanges(Warnings& warnings) {
    for (ModelPin& port : ports_) {
      const auto bus = ParseBusName(port.name);
      if (!bus) continue;
      for (ModelPin* pin : by_base_[bus->base]) {
        if (!pin->unmatched || !ParseBusName(pin->name)) continue;
        warnings.push_back(platform::Format(text::kBusRenamed, pin->name, port.name));
        TakeOver(*pin, port);
        break;
      }
    }
    DropConsumed(ports_);
  }

  void FoldNewPins() {
    PinIndex elements;
    for (ModelPin& port : ports_) {
      if (const auto base = ElementBase(port.name)) elements[*base].push_back(&port);
    }
    Pins new_buses;
    for (ModelPin& port : ports_) {
      if (port.name.empty()) continue;
      if (const auto base = ElementBase(port.name)) {
        // All elements of one base are dealt with at the first of them.
        if (auto bus = FoldAngleBus(*base, std::exchange(elements[*base], {}))) new_buses.push_back(*bus);
      } else if (ModelPin* pin = FindFoldTarget(BaseOrName(port.name)).pin) {
        TakeOver(*pin, port);
      }
    }
    DropConsumed(ports_);
    ports_.insert(ports_.end(), new_buses.begin(), new_buses.end());
  }

 private:
  struct FoldTarget {
    ModelPin* pin = nullptr;
    bool stored_as_elements = false;  // The symbol shows this bus pin by pin, and goes on doing so.
  };

  FoldTarget FindFoldTarget(const std::string& base) {
    for (ModelPin* pin : by_base_[base]) {
      if (ElementBase(pin->name)) return {.stored_as_elements = true};
      if (pin->unmatched) return {.pin = pin};
    }
    return {};
  }

  // Answers the bus when it needs a pin of its own.
  std::optional<ModelPin> FoldAngleBus(const std::string& base, const std::vector<ModelPin*>& elements) {
    const FoldTarget target = FindFoldTarget(base);
    if (target.stored_as_elements) return std::nullopt;
    auto bus = GroupAngleBusPins(base, elements);
    if (!bus) return bus;
    ModelPin* pin = target.pin ? target.pin : FindByName(bus->name);
    if (!pin) return bus;
    TakeOver(*pin, *bus);
    return std::nullopt;
  }

  // The stored pin of the grouped bus's very name, which need not read as a bus of that base: its name may
  // have been cut to the length of a pin name.
  ModelPin* FindByName(const std::string& name) {
    for (ModelPin* pin : by_name_[name]) {
      if (pin->unmatched && pin->name == name) return pin;
    }
    return nullptr;
  }

  void TakeOver(ModelPin& pin, ModelPin& port) {
    altered_ = altered_ || pin.name != port.name || pin.direction != port.direction;
    pin.name = std::exchange(port.name, {});
    pin.direction = port.direction;
    pin.unmatched = false;
  }

  Pins& kept_;
  Pins& ports_;
  PinIndex by_base_;
  PinIndex by_name_;
  bool altered_ = false;
};

bool IsPlaceholder(std::string_view name) {
  return name.starts_with(kPlaceholderPrefix) && WholeNumber(name.substr(kPlaceholderPrefix.size()));
}

// Gives each unmatched pin the lowest placeholder name that no pin bears at that moment.
void NamePlaceholders(Pins& pins) {
  std::unordered_multiset<std::string> names;
  for (const ModelPin& pin : pins) names.insert(pin.name);
  const auto placeholder = [](int number) { return platform::Format("%s%d", kPlaceholderPrefix, number); };
  int lowest_free = 0;
  for (ModelPin& pin : pins) {
    if (!pin.unmatched) continue;
    while (names.contains(placeholder(lowest_free))) ++lowest_free;
    const std::string old_name = std::exchange(pin.name, placeholder(lowest_free));
    names.erase(names.find(old_name));
    names.insert(pin.name);
    if (!old_name.starts_with(kPlaceholderPrefix)) continue;
    if (const auto freed = WholeNumber(old_name.substr(kPlaceholderPrefix.size()))) {
      lowest_free = std::min<int>(lowest_free, *freed);
    }
  }
}

}  // namespace

bool MergeWithStoredSymbol(SymbolModel& model, Pins ports, Warnings& warnings, bool keep_placeholders) {
  for (const ModelPin& pin : model.pins) {
    if (const auto bus = ParseBusName(pin.name)) RegroupBusPins(*bus, ports);
  }
  // The pins are compared only after every round: ports X<0> to X<3> are the stored bus X[0:3] once grouped.
  Matcher matcher(model.pins, ports);
  matcher.MatchNames();
  matcher.MatchRanges(warnings);
  matcher.FoldNewPins();
  if (keep_placeholders) {
    for (ModelPin& pin : model.pins) pin.unmatched = pin.unmatched && !IsPlaceholder(pin.name);
  }
  const bool changed =
      matcher.altered() || !ports.empty() || std::ranges::any_of(model.pins, &ModelPin::unmatched);
  if (!changed) return false;

  model.pins.insert(model.pins.end(), ports.begin(), ports.end());
  NamePlaceholders(model.pins);
  return true;
}

Warnings ReportPinDifferences(const SymbolModel& model) {
  Warnings removed;
  Warnings added;
  for (const ModelPin& pin : model.pins) {
    if (pin.unmatched) removed.push_back(platform::Format(text::kChangedPin, pin.stored_name));
    if (pin.is_new) added.push_back(platform::Format(text::kChangedPin, pin.name));
  }
  const size_t old_count = model.pins.size() - added.size();
  const size_t new_count = model.pins.size() - removed.size();
  if (old_count == 0 || (removed.empty() && added.empty())) return {};

  Warnings report = {
      old_count == new_count
          ? text::kDifferentNames
          : platform::Format(text::kDifferentCount, platform::ToUpper(model.name), old_count, new_count)};
  const auto list = [&report](const char* heading, const Warnings& lines) {
    if (!lines.empty()) report.emplace_back(heading);
    report.insert(report.end(), lines.begin(), lines.end());
  };
  list(text::kRemovedPins, removed);
  list(text::kAddedPins, added);
  return report;
}

void RemoveUnmatchedPins(SymbolModel& model) {
  Pins& pins = model.pins;
  const auto first_new = std::ranges::find_if(pins, &ModelPin::is_new);
  auto next_new = first_new;
  for (auto kept = pins.begin(); kept != first_new && next_new != pins.end(); ++kept) {
    if (kept->unmatched) std::iter_swap(kept, next_new++);
  }
  std::erase_if(pins, [](const ModelPin& pin) { return pin.unmatched; });
}

}  // namespace pexin::symbols
