#include "library/formats/component_file.h"

#include "library/formats/compressed_file.h"

namespace pexin::library {
namespace {

void WriteText(platform::ByteWriter& writer, std::string_view text, size_t width) {
  writer.Field(text.substr(0, width - 1), width);
}

std::string ReadText(platform::ByteReader& reader, size_t width) {
  return std::string(reader.Field(width).substr(0, width - 1));
}

void Write(platform::ByteWriter& writer, const LM_CMP_RECORD& record) {
  writer.I16(record.kind);
  WriteText(writer, record.name, kLmNameSize);
  WriteText(writer, record.second_name, kLmNameSize);
  writer.I32(record.attribute);
  writer.I16(record.has_netlist);
  WriteText(writer, record.comment, kLmCommentSize);
  writer.I32(record.key);
  writer.I16(record.manufacturer);
  writer.I16(record.technology);
  writer.U8(static_cast<uint8_t>(record.type));
}

LM_CMP_RECORD Read(platform::ByteReader& reader) {
  return {.kind = reader.I16(),
          .name = ReadText(reader, kLmNameSize),
          .second_name = ReadText(reader, kLmNameSize),
          .attribute = reader.I32(),
          .has_netlist = reader.I16(),
          .comment = ReadText(reader, kLmCommentSize),
          .key = reader.I32(),
          .manufacturer = reader.I16(),
          .technology = reader.I16(),
          .type = static_cast<LM_OBJ_TYPE>(reader.U8())};
}

}  // namespace

platform::Bytes EncodeComponentFile(std::span<const LM_CMP_RECORD> records) {
  platform::ByteWriter writer;
  writer.U32(static_cast<uint32_t>(records.size()));
  for (const LM_CMP_RECORD& record : records) Write(writer, record);
  return writer.Finish();
}

std::optional<std::vector<LM_CMP_RECORD>> DecodeComponentFile(platform::ByteSpan file) {
  const std::optional<platform::Bytes> expanded = ExpandCompressedFile(file);
  platform::ByteReader reader(expanded ? platform::ByteSpan(*expanded) : file);
  const size_t count = reader.U32();
  if (!reader.ok() || count > reader.remaining() / LM_CMP_RECORD::kSize) return std::nullopt;
  std::vector<LM_CMP_RECORD> records(count);
  for (LM_CMP_RECORD& record : records) record = Read(reader);
  return records;
}

}  // namespace pexin::library
