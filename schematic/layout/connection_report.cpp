// A net is whole when all its pins, and its port if it has one, lie in one group of written pieces that share
// names. For any other net each line names two nodes: a pin that is not wired and the node next to it, or one
// node from either side of a break.
#include "schematic/layout/connection_report.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace pexin::schematic {
namespace {

constexpr int kUnwired = -1;

// Two nodes of a net that should be joined and are not.
using Gap = std::pair<int, int>;

// For each piece, one piece that stands for all those joined to it by names.
std::vector<int> JoinPieces(const std::vector<WrittenPiece>& pieces) {
  std::vector<int> groups(pieces.size());
  std::iota(groups.begin(), groups.end(), 0);
  const auto find = [&](int piece) {
    while (groups[piece] != piece) piece = groups[piece] = groups[groups[piece]];
    return piece;
  };
  std::unordered_map<std::string_view, int> first_with_name;
  for (int piece = 0; piece < std::ssize(pieces); ++piece) {
    for (const std::string& name : pieces[piece].names) {
      const int other = find(first_with_name.try_emplace(name, piece).first->second);
      groups[find(piece)] = other;
    }
  }
  for (int piece = 0; piece < std::ssize(pieces); ++piece) groups[piece] = find(piece);
  return groups;
}

// For each node of the netlist, the group that its pin or port was drawn in.
std::vector<int> NodeGroups(const NetRecord& net) {
  std::vector<int> node_groups(net.nodeCount() - net.labelCount, kUnwired);
  const std::vector<int> groups = JoinPieces(net.pieces);
  for (std::size_t piece = 0; piece < net.pieces.size(); ++piece) {
    for (const int node : net.pieces[piece].nodes) {
      // A pin with nothing but a label stub has no link, and counts as not wired.
      if (net.nodes[node].link != nullptr) node_groups[node] = groups[piece];
    }
    if (net.pieces[piece].has_port && net.signalNode) node_groups[*net.signalNode] = groups[piece];
  }
  return node_groups;
}

void AddUnwiredPins(const NetRecord& net, const std::vector<int>& groups, std::vector<Gap>& gaps) {
  const int last = static_cast<int>(groups.size()) - 1;
  for (int node = 0; node <= last; ++node) {
    if (groups[node] != kUnwired || net.nodes[node].section->IsSignal()) continue;
    if (node < last) {
      gaps.emplace_back(node, node + 1);
    } else if (gaps.empty() || gaps.back().second != last) {
      gaps.emplace_back(last, last - 1);
    }
  }
}

void AddBreaks(const NetRecord& net, const std::vector<int>& groups, std::vector<Gap>& gaps) {
  std::vector<bool> seen(net.pieces.size());
  std::optional<int> previous;
  for (int node = 0; node < std::ssize(groups); ++node) {
    if (groups[node] == kUnwired) continue;
    if (previous && !seen[groups[node]]) gaps.emplace_back(*previous, node);
    seen[groups[node]] = true;
    previous = node;
  }
}

// Without any wired pin there is nothing to add to what is said about the pins.
void AddLostPort(const NetRecord& net, const std::vector<int>& groups, std::vector<Gap>& gaps) {
  if (!net.signalNode) return;
  const int signal = *net.signalNode;
  if (net.nodes[signal].section->signalFlags == SignalFlags::Internal || groups[signal] != kUnwired) return;
  const auto wired = std::ranges::find_if(groups, [](int group) { return group != kUnwired; });
  if (wired != groups.end()) gaps.emplace_back(signal, static_cast<int>(wired - groups.begin()));
}

std::vector<Gap> FindGaps(const NetRecord& net) {
  std::vector<Gap> gaps;
  const std::vector<int> groups = NodeGroups(net);
  if (groups.size() < 2) return gaps;
  AddUnwiredPins(net, groups, gaps);
  AddBreaks(net, groups, gaps);
  AddLostPort(net, groups, gaps);
  return gaps;
}

std::string DescribeNode(const NetlistModel& model, const NodeEntry& node) {
  const SectionRecord& section = *node.section;
  if (section.IsSignal()) return section.name;
  std::string_view pin = NodePinNumber(model, section, node.pin);
  if (pin.find_first_of("0123456789") != std::string_view::npos) {
    pin.remove_prefix(pin.find_first_not_of(' '));
  } else {
    pin = NodePinName(model, section, node.pin);
  }
  return platform::Format("%s%s[%s]", model.components[section.component].name, section.name,
                          pin.empty() ? "???" : pin);
}

// Returns true for a gap that is an error.
bool ReportNetConnections(Generation& run, const NetRecord& net) {
  const std::vector<Gap> gaps = FindGaps(net);
  const bool global = IsGlobalNet(net);
  for (const auto& [first, second] : gaps) {
    run.services.LogLine(
        FormatText(global ? Text::NotWiredIntentionally : Text::CannotWire,
                   DescribeNode(run.model, net.nodes[first]), DescribeNode(run.model, net.nodes[second])),
        global ? LogKind::GlobalNet : LogKind::Error);
  }
  return !global && !gaps.empty();
}

}  // namespace

bool ReportConnections(Generation& run) {
  bool missing = false;
  for (const NetRecord& net : run.model.nets) missing |= ReportNetConnections(run, net);
  return missing;
}

}  // namespace pexin::schematic
