/*
 * Keeps the user-visible texts in one constant table and finds them by id; some are patterns with
 * printf placeholders or fragments to be joined to other text.
 */
#include "platform/text_table.h"
#include "shared/q48_res.h"

namespace {

// Literals only: callers get them as terminated texts.
constexpr pexin::platform::TextEntry<uint32_t> kEntries[] = {
    {RES_LIBRARY_NOT_FOUND, "Cannot load library "},
    {RES_OUT_OF_MEMORY, "There is not enough memory for the whole file. Only its beginning is shown."},
    {RES_SEARCHING, "Searching..."},
    {RES_READY, "Ready"},
    {RES_NOT_FOUND, "Cannot find \"%s\"."},
    {RES_FIND_CAPTION, "Find"},
    {RES_REPLACE_CAPTION, "Replace"},
    {RES_SEARCH_WRAPPED, "The search went on from the other end of the text"},
    {RES_REPLACED, " occurrence(s) replaced."},
    {RES_READ_ONLY, "READ"},
    {RES_POSITION, "Ln %d, Col %d"},
};

}  // namespace

const char* GetResourceText(uint32_t id) {
  const auto text = pexin::platform::TextTable<uint32_t>(kEntries).Find(id);
  // An id that the table lacks gives null, not an empty text, so the two can be told apart.
  return text ? text->data() : nullptr;
}
