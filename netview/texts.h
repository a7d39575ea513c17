#pragma once

#include <stdexcept>

#include "platform/text_table.h"

namespace pexin::netview {

enum class Text {
  kReadFile,
  kNoObject,
  kNoNetlist,
  kContents,
  kHeaderSize,
  kNameTooLong,
  kReadProblem,
  kTypeLibrary,
  kComponentType,
  kTypeNumber,
};

inline constexpr platform::TextEntry<Text> kTextEntries[] = {
    {Text::kReadFile, "Read file %s problem"},
    {Text::kNoObject, "Library error: cannot get object %s"},
    {Text::kNoNetlist, "Library error: cannot get netlist %s"},
    {Text::kContents, "Library error: netlist contents %s"},
    {Text::kHeaderSize, "Library error: netlist header size %s"},
    {Text::kNameTooLong, "Library error: name too long"},
    {Text::kReadProblem, "Library error: netlist read problem"},
    {Text::kTypeLibrary, "Library error: netlist %s id %s"},
    {Text::kComponentType, "Library net(%s) error: component(%s) id = ?"},
    {Text::kTypeNumber, "Type number %d for component %s"},
};

// Ends the listing; its text is for the user.
class Failure : public std::runtime_error {
 public:
  template <typename... Arguments>
  explicit Failure(Text text, const Arguments&... arguments)
      : std::runtime_error(platform::TextTable<Text>(kTextEntries).Format(text, arguments...)) {}
};

}  // namespace pexin::netview
