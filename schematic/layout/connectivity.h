// Answers placement's one question, which unplaced section has most to do with a placed one, without looking
// at every section, or even at every node of a clock net.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "schematic/model/netlist_model.h"

namespace pexin::schematic {

// Which pins of a candidate count.
enum class CountedPins { Left, Right, All };

class Connectivity {
 public:
  explicit Connectivity(NetlistModel& model);

  // The unplaced section with the most counted pins on the nets of `reference`, the first among equals; null
  // when all are placed.
  SectionRecord* MostConnectedSection(const SectionRecord& reference, CountedPins counted);

  // The nets of the sections in the sheet's slots.
  std::vector<SheetNet> NetsOn(const SheetRecord& sheet) const;

 private:
  struct Attachment {
    int net;
    int node;
    PinSide side;
  };

  struct Member {
    int section;
    int pins;
  };

  // The sections that have counted pins on one net.
  struct Members {
    std::vector<Member> list;  // Most pins first, then in section order.
    std::size_t first = 0;     // Those before it are placed.
    std::size_t Remaining() const { return list.size() - first; }
    const Member& Best() const { return list[first]; }
  };

  void ListMembers(CountedPins counted);
  int IndexOf(const SectionRecord& section) const;
  int Score(int section, const std::vector<int>& nets, CountedPins counted) const;
  SectionRecord* FirstUnplaced();

  NetlistModel& model_;
  std::vector<std::vector<Attachment>> attachments_;  // By section, in net order.
  std::array<std::vector<Members>, 3> members_;       // By CountedPins and net.
  std::size_t first_unplaced_ = 0;
};

}  // namespace pexin::schematic
