/*
 * Passes the input as XNF text through the shared conversion check.
 */
#include "fuzz/conversion_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pexin::conv::CheckConversion(pexin::conv::ReadXnf, {data, size});
}
