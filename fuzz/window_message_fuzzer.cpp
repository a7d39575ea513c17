// What another process sends or publishes is refused, or survives being encoded again.
#include <cstdlib>

#include "platform/internal/message_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace wire = pexin::platform::internal;
  if (const auto envelope = wire::DecodeEnvelope({data, size})) {
    if (wire::DecodeEnvelope(wire::EncodeEnvelope(*envelope)) != envelope) std::abort();
  }
  if (const auto record = wire::DecodeWindowRecord({data, size})) {
    if (wire::DecodeWindowRecord(wire::EncodeWindowRecord(*record))->info.title != record->info.title)
      std::abort();
  }
  return 0;
}
