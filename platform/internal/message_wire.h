// The bytes that processes exchange about windows.
#pragma once

#include <optional>

#include "platform/bytes.h"
#include "platform/internal/window_directory.h"
#include "platform/window.h"

namespace pexin::platform::internal {

// A connection carries one envelope, and for a send the answer back.
struct Envelope {
  WindowHandle window = 0;
  bool wants_answer = false;
  Message message;

  bool operator==(const Envelope&) const = default;
};

inline constexpr size_t kEnvelopeHeaderSize = 33;
inline constexpr size_t kMaxEnvelopeSize = kEnvelopeHeaderSize + kMaxMessageData;
inline constexpr size_t kAnswerSize = sizeof(int64_t);

Bytes EncodeEnvelope(const Envelope& envelope);
// Nothing unless the bytes are exactly one envelope.
std::optional<Envelope> DecodeEnvelope(ByteSpan bytes);

Bytes EncodeWindowRecord(const WindowRecord& record);
std::optional<WindowRecord> DecodeWindowRecord(ByteSpan bytes);

}  // namespace pexin::platform::internal
