/*
 * Short texts are turned into a binary netlist, symbols are stored in the work library, and the
 * import runs as if a user had chosen the netlist in the file dialog. While it runs, a save
 * listener reads back and decodes each sheet as it is written, so outcome_ fills during the call.
 * The log and the message box are collected afterwards. Types stored with StoreType are also kept
 * in models_, against which tests can check the sheets.
 */
#include "schematic/tests/generation_fixture.h"

#include <algorithm>

#include "environment/sklm_bin/symbol_data.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::schematic {
namespace {

using Side = SymbolImagePin::Side;

// A word that starts with a digit must contain '.' or '#', as the text after that mark becomes the
// pin. Any other word adds a signal to the netlist and returns a node for it, so a name used in
// two nets gives two signals.
netlist::Node MakeNode(netlist::BinaryNetlist& netlist, std::string_view word) {
  if (platform::IsDigit(word[0])) {
    const size_t mark = word.find_first_of(".#");
    netlist::Node node{static_cast<int16_t>(platform::LeadingInteger(word))};
    (word[mark] == '#' ? node.pin_number : node.pin_name) = word.substr(mark + 1);
    return node;
  }
  // The place of the mark plus one is the direction: 1 for '>', 2 for '<', 3 for '='. Without a
  // mark, find gives npos, and adding one wraps it to 0, which also keeps the first letter in the
  // name.
  const size_t direction = std::string_view("><=").find(word[0]) + 1;
  netlist.signals.push_back(
      {std::string(word.substr(direction == 0 ? 0 : 1)), static_cast<netlist::Direction>(direction)});
  return netlist::Node::OfSignal(netlist.signals.size() - 1);
}

}  // namespace

netlist::BinaryNetlist MakeNetlist(const std::vector<std::string>& component_types,
                                   const std::vector<std::string>& nets) {
  netlist::BinaryNetlist netlist;
  for (const std::string& name : component_types) {
    // For a new type this is the index it is about to get. Components store it plus one: BUF, BUF,
    // BIG become types 1, 1 and 2.
    const auto index =
        std::find(netlist.types.begin(), netlist.types.end(), netlist::Type{name}) - netlist.types.begin();
    if (index == std::ssize(netlist.types)) netlist.types.push_back({name});
    netlist.components.push_back(
        {platform::Format("U%d", netlist.components.size() + 1), static_cast<int16_t>(index + 1)});
  }
  for (const std::string& words : nets) {
    netlist::Net net;
    for (const std::string_view word : platform::Tokens(words)) net.nodes.push_back(MakeNode(netlist, word));
    netlist.nets.push_back(std::move(net));
  }
  return netlist;
}

GenerationFixture::GenerationFixture() {
  StoreBuffer("BUF", 80);
  SetOptions(/*wireless=*/false);

  // Sheets are decoded at once, from the file and not from the document, so the tests see what was
  // really written.
  SK_IO_SetSaveListener(
      [](void* context, const char* path) {
        auto* self = static_cast<GenerationFixture*>(context);
        self->saved_paths_.emplace_back(path);
        self->outcome_.sheets.push_back(sheet::Decode(testing::ReadFile(path)).value());
      },
      this);
}

GenerationFixture::~GenerationFixture() {
  SK_UTIL_ClearDocument(&document_);
  // The listener holds the address of this fixture and must not outlive it.
  SK_IO_SetSaveListener(nullptr, nullptr);
}

void GenerationFixture::StoreType(const std::string& name, int width, int height,
                                  const std::vector<TestPin>& pins, int sections) {
  SymbolImage image{.name = name, .width = width, .height = height};
  // Storing a name again replaces its pins here too, so that the model agrees with the library.
  std::vector<ModelPin>& model = models_[name] = {};
  int last_section = 0;
  for (const TestPin& pin : pins) {
    image.pins.push_back(
        {.name = pin.model.name, .number = pin.model.number, .side = pin.side, .position = pin.position});
    model.push_back(pin.model);
    last_section = std::max(last_section, pin.model.section);
  }
  platform::Bytes data = sklm_bin::EncodeSymbolData(image, EncodeSymbolImage(image).value());

  // The symbol generator makes only symbols of one section.
  auto* header = reinterpret_cast<LM_MODEL_HEADER*>(data.data() + sizeof(LM_SYMBOL_DATA));
  // Without an explicit count the highest section of a pin decides: pins in sections 1 and 2 give
  // 2.
  header->section_count = static_cast<uint8_t>(sections != 0 ? sections : last_section);
  // The descriptors follow the header directly and are rewritten in the order of the pins.
  auto* descriptor = reinterpret_cast<LM_PIN_DESCRIPTOR*>(header + 1);
  for (const ModelPin& pin : model) {
    *descriptor++ = {.flags = static_cast<uint16_t>(pin.section == 0 ? 0x0800 : 0),
                     .section = static_cast<uint8_t>(pin.section)};
  }
  char names[kLmNameSize] = {};
  platform::CopyCut(name, names);
  ASSERT_EQ(LM_PUT_SYMBOL(nullptr, work_library_, names, kLmNameSize, nullptr, 0,
                          reinterpret_cast<LM_SYMBOL_DATA*>(data.data())),
            kLmOk);
  LM_CLOSE_ALL_FILES();
}

void GenerationFixture::StoreBuffer(const std::string& name, int size) {
  // Both pins keep the default position of 40 whatever the size, so they lie at the same height on
  // either side.
  StoreType(name, size, size, {{{"A", "1"}, Side::Left}, {{"Y", "2"}, Side::Right}});
}

void GenerationFixture::SetOptions(bool wireless, int item, bool landscape) {
  platform::WriteIni(testing::kProductIni, "GenSC", "Wireless", wireless ? "True" : "False");
  platform::WriteIni(testing::kProductIni, "GenSC", "Item", std::to_string(item));
  platform::WriteIni(testing::kProductIni, "GenSC", "HV", landscape ? "1" : "0");
}

void GenerationFixture::Generate(const netlist::BinaryNetlist& netlist) {
  testing::WriteFile(kNetlistPath, platform::AsText(netlist::Encode(netlist).value()));
  GenerateFrom(kNetlistPath);
}

void GenerationFixture::GenerateFrom(const std::string& path, NetlistKind kind) {
  // This must come before the import, since the listener adds sheets to outcome_ while it runs.
  outcome_ = {};
  log_.Clear();
  saved_paths_.clear();
  user_.boxes.clear();
  // The import opens the file dialog itself and takes its answer from this queue.
  user_.file_choices.push_back({{path}, static_cast<size_t>(kind)});
  EXPECT_EQ(IMPORT_SCHEMATIC_FROM_NETLIST(static_cast<int16_t>(owner_.handle()), 0, &document_, nullptr), 0);
  EXPECT_EQ(user_.open_progress_windows, 0);
  outcome_.log = log_.Texts();
  // The import returns 0 for failed generations too, so success is read from the message box.
  outcome_.succeeded = Box() == std::string("INFO: ") + kSuccess;
}

std::vector<std::string> GenerationFixture::LogOfKind(int kind) const {
  std::vector<std::string> lines;
  for (const testing::RecordedLog::Line& line : log_.lines) {
    if (line.kind == kind) lines.push_back(line.text);
  }
  return lines;
}

std::string GenerationFixture::Box() const {
  // Any count other than one gives a text that matches no expected box, such as "0 boxes", so a
  // missing or second box shows up in the comparison.
  if (user_.boxes.size() != 1) return platform::Format("%d boxes", user_.boxes.size());
  return user_.boxes[0].caption + ": " + user_.boxes[0].text;
}

}  // namespace pexin::schematic
