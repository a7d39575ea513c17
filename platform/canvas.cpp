/*
 * Keeps a table of the living canvases by handle, which the constructor fills, the destructor
 * clears and Find reads.
 */
#include "platform/canvas.h"

#include <map>

namespace pexin::platform {
namespace {

std::map<CanvasHandle, Canvas*> canvases;

}  // namespace

Canvas* Canvas::Find(CanvasHandle handle) {
  const auto found = canvases.find(handle);
  return found == canvases.end() ? nullptr : found->second;
}

// Takes the lowest free handle: with 1 and 3 in use, the new canvas gets 2.
Canvas::Canvas() {
  while (!canvases.emplace(handle_, this).second) ++handle_;
}

Canvas::~Canvas() { canvases.erase(handle_); }

}  // namespace pexin::platform
