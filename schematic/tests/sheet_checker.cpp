/*
 * Rebuilds connectivity from the sheets by joining text keys into groups, then asks of each net
 * whether its drawn pins and its name share one group. Check fixes the order of work: the log
 * yields the final component names, each sheet is tested for geometry and added to the groups,
 * instances are matched to components, and only then are nets compared. Name keys hold no sheet
 * number, so equal names connect across sheets. The comparison may be repeated with other
 * assignments of instances to sections, and the result with the fewest faults is returned.
 */
#include "schematic/tests/sheet_checker.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "platform/format.h"
#include "platform/text.h"

namespace pexin::schematic {
namespace {

using platform::Format;
using platform::ToUpper;
using sheet::Connection;
using Faults = std::vector<std::string>;

// The things that a sheet can join are known by texts: "pin 3 of instance 7 on sheet 2", a name, a wire's
// end.
class Groups {
 public:
  // An unknown thing becomes a group of its own, so an unwired pin counts as a separate piece. The
  // recursion points each visited thing straight at the root: after Join(a, b) and Join(b, c),
  // Of(a) changes the parent of a from b to c.
  const std::string& Of(const std::string& thing) {
    std::string& parent = parents_.try_emplace(thing, thing).first->second;
    if (parent != thing) parent = Of(parent);
    return parent;
  }
  void Join(const std::string& a, const std::string& b) {
    const std::string root = Of(b);
    parents_[std::string(Of(a))] = root;
  }

 private:
  std::map<std::string, std::string> parents_;
};

// Upper case makes names match whatever their case, and the prefix keeps a name apart from the
// instance and junction keys.
std::string NameKey(std::string_view name) { return "name " + ToUpper(name); }
std::string InstanceKey(size_t sheet, size_t instance) { return Format("instance %d.%d", sheet, instance); }
std::string PinKey(const std::string& instance, size_t pin) { return Format("%s pin %d", instance, pin); }

// Touching edges count as overlap: a body at x 0 with width 10 meets one at x 10.
bool Overlap(const sheet::Instance& a, const sheet::Instance& b) {
  return a.at.x <= b.at.x + b.width && b.at.x <= a.at.x + a.width && a.at.y <= b.at.y + b.height &&
         b.at.y <= a.at.y + a.height;
}

void CheckGeometry(const sheet::Sheet& sheet, Faults& faults) {
  for (auto a = sheet.instances.begin(); a != sheet.instances.end(); ++a) {
    if (a->at.x < 0 || a->at.y < 0 || a->at.x + a->width > sheet.width ||
        a->at.y + a->height > sheet.height) {
      faults.push_back(a->name + " leaves the sheet");
    }
    // Stopping at a compares each pair once and no instance with itself.
    for (auto b = sheet.instances.begin(); b != a; ++b) {
      if (Overlap(*a, *b)) faults.push_back(a->name + " overlaps " + b->name);
    }
  }
  // A pin's place is looked up in its instance, so a wire that ends beside the drawn pin is found
  // even if its connection names that pin.
  const auto place_of = [&](size_t index) {
    const Connection& end = sheet.connections[index];
    return end.kind == Connection::Kind::Pin ? sheet.instances[end.instance].pins[end.pin].at : end.at;
  };
  for (const sheet::Net& net : sheet.nets) {
    for (const sheet::Wire& wire : net.wires) {
      const std::string where = Format("the wire from (%d, %d)", wire.points[0].x, wire.points[0].y);
      if (wire.points.front() != place_of(wire.from) || wire.points.back() != place_of(wire.to)) {
        faults.push_back(where + " misses its connection");
      }
      const auto slanted = [](sheet::Point a, sheet::Point b) { return a.x != b.x && a.y != b.y; };
      if (std::adjacent_find(wire.points.begin(), wire.points.end(), slanted) != wire.points.end()) {
        faults.push_back(where + " is slanted");
      }
    }
  }
}

class Checker {
 public:
  Checker(const netlist::BinaryNetlist& netlist, const Models& models, const Outcome& outcome, Demand demand)
      : netlist_(netlist), models_(models), outcome_(outcome), demand_(demand) {}

  Faults Check() {
    Faults faults;
    ReadLog();
    // Equality is the contradiction here: success with a "Cannot wire" line, or failure without
    // one.
    if (outcome_.succeeded == logged_cannot_wire_) faults.emplace_back("the outcome contradicts the log");
    for (size_t i = 0; i < outcome_.sheets.size(); ++i) {
      CheckGeometry(outcome_.sheets[i], faults);
      Recover(i);
    }
    CheckSections(faults);
    if (!faults.empty()) return faults;

    // A sheet does not say which section of its component an instance is, so any order that fits will do.
    faults = CheckNets();
    // Each round moves to an order not tried before, until one has no faults or all are used up.
    // Recovered groups stay the same throughout; only the instance that stands for a section
    // changes.
    while (!faults.empty() && NextOrderOfSections()) {
      if (Faults other = CheckNets(); other.size() < faults.size()) faults = std::move(other);
    }
    return faults;
  }

 private:
  const std::string& TypeOf(size_t component) const {
    return netlist_.types[netlist_.components[component].type_number - 1].name;
  }

  // Four quotes cut a line into five parts, with the quoted texts as parts 1 and 3. Lines with
  // another number of parts are skipped.
  void ReadLog() {
    std::vector<std::string> new_names;
    for (const std::string& line : outcome_.log) {
      const std::vector<std::string_view> parts = platform::Split(line, '\'');
      if (parts.size() != 5) continue;
      if (parts[2] == " renamed to " && parts[0] == "Component ") new_names.emplace_back(parts[3]);
      if (parts[0] == "Cannot wire ") logged_cannot_wire_ = true;
      if (parts[2] == " with ") reported_.insert({std::string(parts[1]), std::string(parts[3])});
    }
    auto next = new_names.begin();
    std::set<std::string> used;
    for (const netlist::Component& component : netlist_.components) {
      // New names are handed out in the order of the log, so this condition must pick the renamed
      // components exactly. With "U1" and "u1", the first keeps its name and the second takes the
      // next new one.
      const bool keeps =
          !component.name.empty() && component.name.size() <= 15 && !used.contains(ToUpper(component.name));
      names_.push_back(keeps || next == new_names.end() ? component.name : *next++);
      used.insert(ToUpper(names_.back()));
    }
  }

  // Wires become connected only through shared ends and through labels that lie on them.
  // Membership in the same sheet::Net joins nothing by itself.
  void Recover(size_t number) {
    const sheet::Sheet& sheet = outcome_.sheets[number];
    for (size_t i = 0; i < sheet.instances.size(); ++i) {
      instances_[{sheet.instances[i].name, sheet.instances[i].type}].push_back(InstanceKey(number, i));
    }
    // Besides returning the key of an end, this records ports and wired pins for CheckNets. An
    // unnamed end is known by sheet and index, so it joins only wires that use the same
    // connection.
    const auto key_of = [&](size_t index) {
      const Connection& end = sheet.connections[index];
      if (end.kind == Connection::Kind::Port) ports_.emplace(NameKey(end.name), end.direction);
      if (end.kind == Connection::Kind::Pin)
        return *wired_pins_.insert(PinKey(InstanceKey(number, end.instance), end.pin)).first;
      return end.is_named() ? NameKey(end.name) : Format("junction %d.%d", number, index);
    };
    for (const sheet::Net& net : sheet.nets) {
      for (const sheet::Wire& wire : net.wires) {
        groups_.Join(key_of(wire.from), key_of(wire.to));
        for (const sheet::NamedPoint& label : net.labels) {
          if (LiesOn(label.at, wire)) groups_.Join(key_of(wire.from), NameKey(label.name));
        }
      }
    }
  }

  std::vector<std::string>& InstancesOf(size_t component) {
    return instances_[{ToUpper(names_[component]), ToUpper(TypeOf(component))}];
  }

  // Must run before PinOf and NextOrderOfSections: it proves that there is an instance for each
  // section number and sorts the lists, which is where a full round of permutations has to start.
  void CheckSections(Faults& faults) {
    for (size_t i = 0; i < names_.size(); ++i) {
      int sections = 0;
      for (const ModelPin& pin : models_.at(TypeOf(i))) sections = std::max(sections, pin.section);
      if (std::ssize(InstancesOf(i)) != sections)
        faults.push_back(names_[i] + " is not drawn once for each section");
      std::sort(InstancesOf(i).begin(), InstancesOf(i).end());
    }
    // The lookups above gave every component an entry, even an empty one, so a surplus entry is an
    // instance that no component claims.
    if (instances_.size() != names_.size()) faults.emplace_back("an instance is no component of the netlist");
  }

  // Works like an odometer: a list that has run through its orders returns to the sorted one and
  // lets the next list advance. Lists of two and three instances give 2 * 6 = 12 orders before the
  // result is false.
  bool NextOrderOfSections() {
    return std::any_of(instances_.begin(), instances_.end(), [](auto& entry) {
      return std::next_permutation(entry.second.begin(), entry.second.end());
    });
  }

  struct DrawnPin {
    std::string key;
    std::string as_reported;
  };

  // Finds the pin by number, or by name if the node has no number; the pin must exist in the
  // model. A pin of section 0 gives no result and so takes no part in its net.
  std::optional<DrawnPin> PinOf(const netlist::Node& node) {
    const std::vector<ModelPin>& pins = models_.at(TypeOf(node.index()));
    const auto pin = std::find_if(pins.begin(), pins.end(), [&](const ModelPin& one) {
      return node.pin_number.empty() ? one.name == node.pin_name : one.number == node.pin_number;
    });
    if (pin->section == 0) return std::nullopt;
    // Pins are counted within their section: with sections 1, 2, 1, 2 the fourth pin has index 1
    // in the instance of section 2.
    const auto index =
        std::count_if(pins.begin(), pin, [&](const ModelPin& one) { return one.section == pin->section; });
    const std::vector<std::string>& instances = InstancesOf(node.index());
    // Only a component with several instances gets a letter, as in "U1B[5]" for section 2.
    const std::string letter(instances.size() > 1 ? 1 : 0, static_cast<char>('A' + pin->section - 1));
    return DrawnPin{
        PinKey(instances[pin->section - 1], index),
        Format("%s%s[%s]", names_[node.index()], letter, pin->number.empty() ? pin->name : pin->number)};
  }

  Faults CheckNets() {
    Faults faults;
    std::map<std::string, size_t> net_of_group;
    std::set<std::string> stray_pins = wired_pins_;
    for (size_t net = 0; net < netlist_.nets.size(); ++net) {
      const netlist::Signal* signal = nullptr;
      std::set<std::string> pieces;
      bool is_reported = false;
      bool has_pin = false;
      int node_count = 0;
      for (const netlist::Node& node : netlist_.nets[net].nodes) {
        if (node.is_signal()) {
          const netlist::Signal& named = netlist_.signals[node.index()];
          is_reported |= reported_.contains(named.name);
          if (!signal) signal = &named;
          ++node_count;
        } else if (const std::optional<DrawnPin> pin = PinOf(node)) {
          pieces.insert(groups_.Of(pin->key));
          stray_pins.erase(pin->key);
          is_reported |= reported_.contains(pin->as_reported);
          has_pin = true;
          ++node_count;
        }
      }
      // Taken before the name joins the pieces: an internal signal's name need not be drawn if the
      // pins are connected without it.
      bool is_whole = pieces.size() == 1;
      if (signal) {
        const std::string name = NameKey(signal->name);
        pieces.insert(groups_.Of(name));
        if (signal->direction != netlist::Direction::Internal) {
          // Any other signal must be in the same group as the pins and also appear as a port of
          // its own direction.
          is_whole = pieces.size() == 1 && ports_.contains({name, static_cast<int>(signal->direction)});
        }
      }
      for (const std::string& piece : pieces) {
        // The first net to claim a group keeps it, so a later net that finds it taken is joined to
        // that one.
        const size_t other = net_of_group.emplace(piece, net).first->second;
        if (other != net) faults.push_back(Format("nets %d and %d are joined", other, net));
      }
      // A net needs wiring only if it has a drawn pin and a second node. Under kHonest a report of
      // any of its nodes excuses the gap; under kWhole nothing does.
      if (has_pin && node_count >= 2 && !is_whole && (demand_ == Demand::kWhole || !is_reported)) {
        faults.push_back(Format("net %d is in pieces%s", net, is_reported ? "" : " and not reported"));
      }
    }
    for (const std::string& pin : stray_pins) faults.push_back(pin + " is wired but on no net");
    return faults;
  }

  const netlist::BinaryNetlist& netlist_;
  const Models& models_;
  const Outcome& outcome_;
  Demand demand_;

  std::vector<std::string> names_;  // Of the components, after renaming.
  std::set<std::string> reported_;  // The nodes named as not wired.
  bool logged_cannot_wire_ = false;
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> instances_;  // By name and type.
  std::set<std::string> wired_pins_;
  std::set<std::pair<std::string, int>> ports_;  // With their directions.
  Groups groups_;
};

}  // namespace

std::vector<std::string> CheckSheets(const netlist::BinaryNetlist& netlist, const Models& models,
                                     const Outcome& outcome, Demand demand) {
  return Checker(netlist, models, outcome, demand).Check();
}

}  // namespace pexin::schematic
