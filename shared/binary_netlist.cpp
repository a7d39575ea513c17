/*
 * Converts a netlist between its binary file form and its structures in memory. The file is a
 * fixed preamble and a header of counts, then types, components, signals and nets, then a tail
 * that holds the components' attributes. Decoder reads these stretches in this order, as far as
 * the options ask, and stops at the first failure. Encoder writes the same order and only
 * remembers that something did not fit, so that it refuses the whole at the end. A change to the
 * layout has to be made in both.
 */
#include "shared/binary_netlist.h"

#include <algorithm>
#include <string_view>

#include "platform/bytes.h"

namespace pexin::netlist {
namespace {

using Problem = DecodeFailure::Problem;

constexpr std::size_t kPreambleSize = 17;
constexpr std::string_view kPreamble = "PEXIN NETLIST";  // No reader looks at it.
constexpr std::size_t kHeaderSize = 22;
constexpr std::size_t kFirstListNumbersSize = 12;
constexpr int kDirectionMask = 3;

// Readers may hold just two blocks of the file at a time, so a text ends in the block after its first.
constexpr std::size_t kBlockSize = kMaxText;

// After the first failure every read gives zero or an empty text, which ends each loop below.
class Decoder {
 public:
  Decoder(platform::ByteSpan bytes, const DecodeOptions& options) : in_(bytes), options_(options) {}

  // Moves the result out, so a decoder serves for one run. After a failure the result still holds
  // the records that were complete by then.
  Decoded Run() && {
    constexpr std::pair<Stretch, void (Decoder::*)()> kSteps[] = {
        {Stretch::Preamble, &Decoder::ReadPreamble}, {Stretch::Header, &Decoder::ReadHeader},
        {Stretch::Types, &Decoder::ReadTypes},       {Stretch::Components, &Decoder::ReadComponents},
        {Stretch::Signals, &Decoder::ReadSignals},   {Stretch::Nets, &Decoder::ReadNets},
        {Stretch::Tail, &Decoder::ReadTail}};
    for (const auto& [stretch, read] : kSteps) {
      // The comparison relies on Stretch listing its values in file order.
      if (!ok() || stretch > options_.last) break;
      stretch_ = stretch;
      (this->*read)();
    }
    return std::move(out_);
  }

 private:
  bool ok() const { return !out_.failure; }

  // Only the first problem is kept, with the offset at which the field being read began. Later
  // calls, which follow from the zeros and empty texts, change nothing.
  void Fail(Problem problem, std::string_view name = {}, std::int16_t ref = 0) {
    if (ok())
      out_.failure = {stretch_, problem, static_cast<std::int32_t>(field_start_), std::string(name), ref};
    in_.Fail();
  }

  platform::ByteSpan Field(std::size_t size, std::string_view record_name = {}) {
    field_start_ = in_.position();
    const platform::ByteSpan bytes = in_.Take(size);
    if (!in_.ok()) Fail(Problem::ShortNumber, record_name);
    return bytes;
  }

  std::int16_t Number(std::string_view record_name = {}) {
    return platform::ByteReader(Field(sizeof(std::int16_t), record_name)).I16();
  }

  std::string Text() {
    field_start_ = in_.position();
    const std::size_t rest = in_.remaining();
    const std::string_view text = in_.Text();
    // If the text has no end, the rest of the file stands for its length. A long rest is thus
    // reported as too long, and a short one as a text that was cut off.
    if ((in_.ok() ? text.size() : rest) > options_.max_text) Fail(Problem::TextTooLong);
    // The text's closing zero must lie in the block where the text starts or in the next one. With
    // blocks of 100 bytes, a text at offset 130 could have at most 169 characters, which puts its
    // zero at offset 299.
    if (!in_.ok() || text.size() >= 2 * kBlockSize - field_start_ % kBlockSize) Fail(Problem::ShortText);
    return ok() ? std::string(text) : std::string();
  }

  void ReadPreamble() { Field(kPreambleSize); }

  void ReadHeader() {
    // This takes the whole header at once, so the bytes that are not read below are passed over
    // anyway.
    platform::ByteReader in(Field(kHeaderSize));
    NetlistHeader& header = out_.header;
    header.component_count = in.I16();
    header.signal_count = in.I16();
    in.Skip(2);
    header.type_count = in.I16();
    header.net_count = in.I16();
    in.Skip(4);
    header.first_list_count = in.I16();
    header.second_list_count = in.I16();

    for (const auto& [stretch, count] :
         {std::pair{Stretch::Types, header.type_count},
          std::pair{Stretch::Components, header.component_count},
          std::pair{Stretch::Signals, header.signal_count}, std::pair{Stretch::Nets, header.net_count},
          std::pair{Stretch::Tail, std::min(header.first_list_count, header.second_list_count)}}) {
      // A negative count matters only for a stretch that will be read. For the tail the smaller
      // count is tested, so -1 and 3 fail as -1 does.
      if (count < 0 && stretch <= options_.last) Fail(Problem::NegativeCount);
    }
  }

  // Types, components and signals are each a name and a number.
  template <typename Add>
  void ReadNamed(int count, Add add) {
    for (int i = 0; i < count; ++i) {
      std::string name = Text();
      const std::int16_t number = Number(name);
      // Checked before adding, so a record that breaks off halfway is never stored. Its name has
      // gone to Number, so that the failure can tell which record it was.
      if (!ok()) return;
      add(std::move(name), number);
    }
  }

  void ReadTypes() {
    ReadNamed(out_.header.type_count, [&](std::string name, std::int16_t library) {
      out_.netlist.types.push_back({std::move(name), library});
    });
  }

  void ReadComponents() {
    ReadNamed(out_.header.component_count, [&](std::string name, std::int16_t type_number) {
      out_.netlist.components.push_back({std::move(name), type_number});
    });
  }

  void ReadSignals() {
    ReadNamed(out_.header.signal_count, [&](std::string name, std::int16_t flags) {
      // The mask leaves 0 to 3 for any number, negative ones included: flags of 6 give 2.
      out_.netlist.signals.push_back({std::move(name), static_cast<Direction>(flags & kDirectionMask)});
    });
  }

  void ReadNets() {
    for (int i = 0; i < out_.header.net_count && ok(); ++i) {
      const int node_count = Number();
      if (node_count < 0) Fail(Problem::NegativeCount);
      if (!ok()) return;
      // The net is stored before its nodes, so a failure within it leaves a net with the nodes
      // read so far.
      Net& net = out_.netlist.nets.emplace_back();
      for (int k = 0; k < node_count && ok(); ++k) ReadNode(net);
    }
  }

  void ReadNode(Net& net) {
    Node node{Number()};
    // Positive references count components from 1, negative ones count signals from -1. With three
    // components and two signals, 1 to 3, -1 and -2 are valid. The negation is done in int, so
    // even -32768 is handled and rejected.
    if (node.ref == 0 || node.ref > out_.header.component_count || -node.ref > out_.header.signal_count) {
      Fail(Problem::BadReference, {}, node.ref);
    }
    // Only a component's node is followed by its two pin texts. Reading them for a signal would
    // swallow the next node.
    if (!node.is_signal()) {
      node.pin_number = Text();
      node.pin_name = Text();
    }
    if (ok()) net.nodes.push_back(std::move(node));
  }

  void ReadTail() {
    for (int i = 0; i < out_.header.first_list_count && ok(); ++i) {
      // Nothing of the two lists is kept, but they have to be read through, since only their
      // contents show where the trailer begins.
      Number();
      while (!Text().empty()) Field(kFirstListNumbersSize);
    }
    for (int i = 0; i < out_.header.second_list_count && ok(); ++i) {
      Number();
      Text();
    }
    if (in_.remaining() < sizeof(std::int16_t)) return;  // The trailer is optional.
    while (ReadTrailerRecord()) {
    }
  }

  void SkipTexts() {
    while (!Text().empty()) {
    }
  }

  // False at the trailer's end, which is also wherever it breaks its layout.
  bool ReadTrailerRecord() {
    // A failed read also gives 0 here, which ends the loop in ReadTail.
    const int number = Number();
    if (number == 0 || number > out_.header.component_count) return false;
    // A record with a negative number is skipped: texts up to an empty one, then one more that has
    // to be empty too.
    if (number < 0) {
      SkipTexts();
      return Text().empty();
    }
    Text();
    // The attributes are appended, so several records for the same component add up.
    std::vector<std::string>& attributes = out_.netlist.components[number - 1].attributes;
    for (std::string text = Text(); !text.empty(); text = Text()) attributes.push_back(std::move(text));
    for (;;) {
      const bool has_pin_number = !Text().empty();
      const bool has_pin_name = !Text().empty();
      // Exactly one of the two texts being present opens a pin group, whose texts are skipped. Two
      // empty ones end the groups, and the record is sound if one more empty text follows. Two
      // present ones break the layout and end the trailer.
      if (has_pin_number == has_pin_name) return !has_pin_name && Text().empty();
      SkipTexts();
    }
  }

  platform::ByteReader in_;
  DecodeOptions options_;
  Stretch stretch_ = Stretch::Preamble;
  std::size_t field_start_ = 0;
  Decoded out_;
};

class Encoder {
 public:
  std::optional<platform::Bytes> Run(const BinaryNetlist& netlist) && {
    out_.Field(kPreamble, kPreambleSize);
    Count(netlist.components.size());
    Count(netlist.signals.size());
    out_.Zeros(2);
    Count(netlist.types.size());
    Count(netlist.nets.size());
    // The five fields above take 10 of the header's 22 bytes, so 12 zeros follow. They cover both
    // list counts, and a reader therefore meets the trailer right after the nets.
    out_.Zeros(kPreambleSize + kHeaderSize - out_.size());  // No extra lists.

    for (const Type& type : netlist.types) Named(type.name, type.library);
    for (const Component& component : netlist.components) Named(component.name, component.type_number);
    // The reader takes the direction from the low two bits, and no other flags are written.
    for (const Signal& signal : netlist.signals)
      Named(signal.name, static_cast<std::int16_t>(signal.direction));
    for (const Net& net : netlist.nets) WriteNet(net);
    for (std::size_t i = 0; i < netlist.components.size(); ++i) WriteAttributes(i + 1, netlist.components[i]);
    // The number 0 is what ends the trailer for ReadTrailerRecord.
    out_.I16(0);
    if (!fits_) return std::nullopt;
    return out_.Finish();
  }

 private:
  void Count(std::size_t count) {
    // A count that is too large is still written, cut to 16 bits; the cleared flag makes Run
    // discard everything.
    fits_ = fits_ && count <= kMaxCount;
    out_.U16(static_cast<std::uint16_t>(count));
  }

  void Text(std::string_view text) {
    // A zero inside the text would end it early for a reader and shift all that follows.
    fits_ = fits_ && text.size() <= kMaxText && text.find('\0') == std::string_view::npos;
    out_.Text(text);
  }

  void Named(std::string_view name, std::int16_t number) {
    Text(name);
    out_.I16(number);
  }

  void WriteNet(const Net& net) {
    Count(net.nodes.size());
    for (const Node& node : net.nodes) {
      out_.I16(node.ref);
      if (node.is_signal()) continue;
      Text(node.pin_number);
      Text(node.pin_name);
    }
  }

  void WriteAttributes(std::size_t number, const Component& component) {
    // A component without attributes needs no record, because each record carries its component's
    // number, counted from 1.
    if (component.attributes.empty()) return;
    Count(number);
    // Fills the place of the text that the reader skips before the attributes.
    Text("");
    for (const std::string& attribute : component.attributes) {
      // An empty attribute would read as the end of the list, so a netlist that has one is
      // refused.
      fits_ = fits_ && !attribute.empty();
      Text(attribute);
    }
    out_.Zeros(4);  // Empty texts: one ends the attributes, two the pin groups and one the record.
  }

  platform::ByteWriter out_;
  bool fits_ = true;
};

}  // namespace

Decoded Decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
  return Decoder(bytes, options).Run();
}

std::optional<std::vector<std::uint8_t>> Encode(const BinaryNetlist& netlist) {
  return Encoder().Run(netlist);
}

}  // namespace pexin::netlist
