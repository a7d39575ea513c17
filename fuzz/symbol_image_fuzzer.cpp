/*
 * Rewrites an accepted write-form image in read form, with its pins in their existing order, and
 * checks that both forms decode to the same image.
 */
#include <cstdlib>
#include <numeric>

#include "shared/symbol_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto image = pexin::DecodeSymbolImage({data, size}, pexin::ImageForm::Write);
  if (!image) return 0;
  std::vector<size_t> order(image->pins.size());
  std::iota(order.begin(), order.end(), 0);
  const auto fetched =
      pexin::DecodeSymbolImage(pexin::ToReadForm({data, size}, order), pexin::ImageForm::Read);
  if (fetched != image) std::abort();
  return 0;
}
