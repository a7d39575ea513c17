// The search takes the reference's nets from the smallest to the largest. A section that is on none of the
// nets taken so far can score no more than the remaining nets allow, so a large net is usually not looked at,
// or only up to its first unplaced section.
#include "schematic/layout/connectivity.h"

#include <algorithm>
#include <span>
#include <utility>

namespace pexin::schematic {
namespace {

constexpr std::array kAllCountedPins = {CountedPins::Left, CountedPins::Right, CountedPins::All};

bool Counts(CountedPins counted, PinSide side) {
  return counted == CountedPins::All ||
         side == (counted == CountedPins::Left ? PinSide::Left : PinSide::Right);
}

// Sorted for the binary search in Score, and without duplicates so that no net is counted twice in
// the search limit: nets 7, 3, 7 give 3, 7.
std::vector<int> DistinctNets(const SectionRecord& section) {
  std::vector<int> nets = section.pinNets;
  std::erase(nets, kNoNet);
  std::ranges::sort(nets);
  nets.erase(std::unique(nets.begin(), nets.end()), nets.end());
  return nets;
}

}  // namespace

Connectivity::Connectivity(NetlistModel& model) : model_(model), attachments_(model.sections.size()) {
  for (int net = 0; net < std::ssize(model.nets); ++net) {
    for (int node = 0; node < model.nets[net].nodeCount(); ++node) {
      const NodeEntry& entry = model.nets[net].nodes[node];
      // Signals get no attachments, so they appear neither in the member lists nor in NetsOn.
      if (entry.section->IsSignal()) continue;
      const PinSide side = model.TypeOf(*entry.section).pinTable[entry.pin].side;
      attachments_[IndexOf(*entry.section)].push_back({net, node, side});
    }
  }
  for (const CountedPins counted : kAllCountedPins) ListMembers(counted);
}

void Connectivity::ListMembers(CountedPins counted) {
  std::vector<Members>& by_net = members_[static_cast<int>(counted)];
  by_net.resize(model_.nets.size());
  for (int section = 0; section < std::ssize(attachments_); ++section) {
    for (const Attachment& attachment : attachments_[section]) {
      if (!Counts(counted, attachment.side)) continue;
      std::vector<Member>& list = by_net[attachment.net].list;
      // Sections are visited one after another, so a section already in this list can only be its
      // last entry.
      if (list.empty() || list.back().section != section) list.push_back({section, 0});
      ++list.back().pins;
    }
  }
  for (Members& members : by_net) {
    // Most pins first, then the lower index: section 4 with 2 pins, 1 with 3 and 0 with 2 come out
    // as 1, 0, 4. The search relies on this order to stop early.
    std::ranges::sort(members.list, {},
                      [](const Member& member) { return std::pair(-member.pins, member.section); });
  }
}

// Returns the unplaced section with the most counted pins on the reference's nets, the lower index
// winning a tie. If none shares a net, it is the first unplaced one, or null when all are placed.
// The reference should be placed already, or it may be returned itself.
SectionRecord* Connectivity::MostConnectedSection(const SectionRecord& reference, CountedPins counted) {
  const std::vector<int> nets = DistinctNets(reference);
  std::vector<const Members*> candidates;
  int limit = 0;  // The most that a section can score on the nets still to be taken.
  for (const int net : nets) {
    // Moves past placed sections for good, so a section must not become unplaced again.
    Members& members = members_[static_cast<int>(counted)][net];
    while (members.Remaining() > 0 && model_.sections[members.Best().section].placed) ++members.first;
    if (members.Remaining() == 0) continue;
    candidates.push_back(&members);
    limit += members.Best().pins;
  }
  if (candidates.empty()) return FirstUnplaced();
  std::ranges::sort(candidates, {}, &Members::Remaining);

  // These starting values are always replaced, since each candidate net has an unplaced section
  // with at least one pin.
  int best = 0;
  int best_score = 0;
  const auto beats_best = [&](int section, int score) {
    return score > best_score || (score == best_score && section < best);
  };
  for (const Members* members : candidates) {
    limit -= members->Best().pins;
    for (const auto [section, pins] : std::span(members->list).subspan(members->first)) {
      // With best pins of 2 and 3 on two nets, the limit is 3 during the first. Once a section
      // scores 5, one with 1 pin can reach only 4, and those after it no more, so the list is
      // left.
      if (!beats_best(section, pins + limit)) break;
      if (model_.sections[section].placed) continue;
      if (const int score = Score(section, nets, counted); beats_best(section, score)) {
        best = section;
        best_score = score;
      }
    }
  }
  return &model_.sections[best];
}

std::vector<SheetNet> Connectivity::NetsOn(const SheetRecord& sheet) const {
  std::vector<Attachment> all;
  for (const SectionRecord* section : sheet.slots) {
    if (section == nullptr) continue;
    const std::vector<Attachment>& own = attachments_[IndexOf(*section)];
    all.insert(all.end(), own.begin(), own.end());
  }
  // Brings the nodes of a net together, so the loop below need only compare with the last net.
  // Nets and their nodes come out in ascending order.
  std::ranges::sort(all, {}, [](const Attachment& a) { return std::pair(a.net, a.node); });

  std::vector<SheetNet> nets;
  for (const Attachment& attachment : all) {
    if (nets.empty() || nets.back().net != attachment.net) nets.push_back({attachment.net, {}});
    nets.back().nodes.push_back(attachment.node);
  }
  return nets;
}

int Connectivity::IndexOf(const SectionRecord& section) const {
  // The section must be an element of model_.sections itself, not a copy. The attachments use the
  // same index, so sections must not be added or reordered after construction.
  return static_cast<int>(&section - model_.sections.data());
}

// Counts pins, not nets: three pins on one shared net score 3.
int Connectivity::Score(int section, const std::vector<int>& nets, CountedPins counted) const {
  return static_cast<int>(std::ranges::count_if(attachments_[section], [&](const Attachment& attachment) {
    return Counts(counted, attachment.side) && std::ranges::binary_search(nets, attachment.net);
  }));
}

// The position is kept between calls and only moves forward, so repeated calls do not rescan the
// placed sections.
SectionRecord* Connectivity::FirstUnplaced() {
  std::vector<SectionRecord>& sections = model_.sections;
  while (first_unplaced_ < sections.size() && sections[first_unplaced_].placed) ++first_unplaced_;
  return first_unplaced_ < sections.size() ? &sections[first_unplaced_] : nullptr;
}

}  // namespace pexin::schematic
