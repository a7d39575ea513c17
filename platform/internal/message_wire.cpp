/*
 * Turns envelopes and window records into flat bytes and back, one field after another with no
 * tags or names. Each decoder must therefore read exactly in the order in which its encoder
 * writes, and a field that is added, dropped or resized must change in both. The decoders read
 * first and test `ok()` once at the end, so a short input gives nothing.
 */
#include "platform/internal/message_wire.h"

#include "platform/text.h"

namespace pexin::platform::internal {

Bytes EncodeEnvelope(const Envelope& envelope) {
  const Message& message = envelope.message;
  ByteWriter out;
  // The fixed fields take 4 + 1 + 4 + 8 + 8 + 4 + 4 = 33 bytes, which kEnvelopeHeaderSize must
  // equal.
  out.I32(envelope.window);
  out.U8(envelope.wants_answer ? 1 : 0);
  out.U32(message.id);
  out.I64(message.first);
  out.I64(message.second);
  out.U32(message.data_kind);
  out.U32(static_cast<uint32_t>(message.data.size()));
  out.Append(message.data);
  return out.Finish();
}

std::optional<Envelope> DecodeEnvelope(ByteSpan bytes) {
  ByteReader in(bytes);
  // Braced initializers run from left to right, so the reads keep the order of the bytes.
  Envelope envelope{.window = in.I32(), .wants_answer = in.U8() != 0};
  envelope.message = {.id = in.U32(), .first = in.I64(), .second = in.I64(), .data_kind = in.U32()};
  const ByteSpan data = in.Take(in.U32());
  if (!in.ok() || in.remaining() != 0 || data.size() > kMaxMessageData) return std::nullopt;
  envelope.message.data.assign(data.begin(), data.end());
  return envelope;
}

Bytes EncodeWindowRecord(const WindowRecord& record) {
  const WindowInfo& info = record.info;
  ByteWriter out;
  out.Text(FieldText(info.class_name));
  out.Text(FieldText(info.title));
  out.U8(info.visible ? 1 : 0);
  for (const int number : {info.rect.left, info.rect.top, info.rect.right, info.rect.bottom}) out.I32(number);
  out.I32(info.parent);
  out.I32(info.control_id);
  out.Text(record.socket_name);
  return out.Finish();
}

std::optional<WindowRecord> DecodeWindowRecord(ByteSpan bytes) {
  ByteReader in(bytes);
  WindowRecord record{.info = {.class_name = std::string(in.Text()),
                               .title = std::string(in.Text()),
                               .visible = in.U8() != 0,
                               .rect = {in.I32(), in.I32(), in.I32(), in.I32()},
                               .parent = in.I32(),
                               .control_id = in.I32()},
                      .socket_name = std::string(in.Text())};
  if (!in.ok()) return std::nullopt;
  return record;
}

}  // namespace pexin::platform::internal
