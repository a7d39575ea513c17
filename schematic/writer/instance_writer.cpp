/*
 * Fills the instance records of a sheet, one for each occupied slot, and has the editor's library
 * place the symbols and store their attributes. A record's index is its section's position in
 * InstanceOrder, so whatever refers to an instance by index depends on that order.
 */
#include "schematic/writer/instance_writer.h"

#include <array>

#include "platform/text.h"

namespace pexin::schematic {
namespace {

// The editor takes an instance's attributes in two areas of fixed size.
constexpr std::size_t kTextAreaSize = 8096;
constexpr std::size_t kTextAreaFull = 7501;  // No text begins here or later.
constexpr std::size_t kFlagAreaSize = 160;   // Half a byte for each text.
constexpr int kAttributeShift = 38;

// Stores as many leading attributes as fit; the first that does not fit ends the list, even if a
// later one is shorter.
void WriteAttributes(const OpenSheet& sheet, SheetInstance& instance,
                     const std::vector<std::string>& attributes) {
  std::string texts;
  std::size_t count = 0;
  for (const std::string& text : attributes) {
    // The 2 counts the text's own terminator and the empty text that closes the list. A text that
    // begins at 7500 can thus have 8096 - 7500 - 2 = 594 characters.
    const bool fits = texts.size() + text.size() + 2 <= kTextAreaSize && count < 2 * kFlagAreaSize;
    if (texts.size() >= kTextAreaFull || !fits) break;
    texts += text + '\0';
    ++count;
  }
  if (count == 0) return;
  texts += '\0';
  instance.name_offset += kAttributeShift;
  instance.type_offset += kAttributeShift;
  constexpr std::array<std::uint8_t, kFlagAreaSize> kAllHidden{};
  // Two texts share a byte, so the count is rounded up: three texts need two bytes.
  SK_LIBR_SetAttributeFlags(&sheet.document, &sheet.data, &instance, instance.id, kAllHidden.data(),
                            static_cast<std::int16_t>((count + 1) / 2));
  SK_LIBR_SetAttributeTexts(&sheet.document, &sheet.data, &instance, instance.id, texts.data(), 0,
                            static_cast<std::int16_t>(texts.size()), 0);
}

void WriteInstance(const OpenSheet& sheet, const SectionRecord& section, SheetInstance& instance) {
  const NetlistModel& model = sheet.run.model;
  const TypeRecord& type = model.TypeOf(section);
  const ComponentRecord& component = model.components[section.component];
  const std::string type_name = platform::ToUpper(type.name);
  const CellRect body = SymbolRect(model, section);
  const SheetPoint corner = ToSheetPoint({body.x1, body.y1});

  // The call gets the addresses of copies, so the type record stays unchanged and the instance
  // takes the values they hold afterwards.
  std::int32_t key = type.modelKey;
  std::int16_t library = type.library;
  instance.hierarchy = SK_HIER_RegisterType(type_name.c_str(), "", &key, &library);
  instance.key = key;
  instance.library = library;
  instance.state = SheetInstance::kHasSymbol;
  instance.placement = SheetInstance::kUpright;
  instance.x = corner.x;
  instance.y = corner.y;
  // A window is its own device context.
  const int placed = SK_LIBR_PlaceInstance(sheet.document.window, &sheet.document, &sheet.data, &instance,
                                           type_name.c_str(), platform::ToUpper(component.name).c_str());
  // The symbol is assumed present until the result comes back with its lowest bit clear.
  // Attributes are written in either case.
  if ((placed & 1) == 0) instance.state &= ~SheetInstance::kHasSymbol;
  WriteAttributes(sheet, instance, component.attributes);
}

}  // namespace

// Goes down each column before moving to the next and skips empty slots.
std::vector<const SectionRecord*> InstanceOrder(const SheetRecord& sheet) {
  std::vector<const SectionRecord*> sections;
  for (int column = 0; column < sheet.columns; ++column) {
    for (int row = 0; row < sheet.rows; ++row) {
      if (const SectionRecord* section = SectionAtSlot(sheet, column, row)) sections.push_back(section);
    }
  }
  return sections;
}

bool WriteComponents(const OpenSheet& sheet) {
  const std::vector<const SectionRecord*> sections = InstanceOrder(sheet.record);
  if (!editor::AllocateRecords(sheet.data.instances, sections.size(), sizeof(SheetInstance))) return false;
  const std::span instances = editor::RecordsOf<SheetInstance>(sheet.data.instances);
  // Counting up from 0 means that the library calls for an instance find only the finished ones
  // counted.
  sheet.data.instances.used = 0;
  WriterStage stage(sheet, Text::WriteComponents, sections.size());
  for (std::size_t i = 0; i < sections.size(); ++i) {
    WriteInstance(sheet, *sections[i], instances[i]);
    ++sheet.data.instances.used;
    stage.Step();
  }
  return true;
}

}  // namespace pexin::schematic
