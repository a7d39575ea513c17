// The attribute list of a library object: its own parameters and those of its pins.
//
// The list is read once, when it is made, and written whole by Save. Every library that works with attributes
// links this class statically (target `param_list`) and reaches the library manager through its exports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/interact.h"

namespace pexin::library {

// How a name or a value is shown on a schematic. The numbered fields belong to the programs that draw.
struct Param_Display {
  bool visible = false;
  int16_t number2 = 0;
  int16_t colour_index = 0;  // 0: `colour_value` counts
  int32_t colour_value = 0;
  int16_t number4 = 0;
  int16_t number5 = 0;
  int16_t number6 = 0;
  int16_t number7 = 0;
  int16_t number8 = 0;

  bool operator==(const Param_Display&) const = default;
};

struct Param_Entry {
  static constexpr size_t kMaxPin = 128;
  static constexpr size_t kMaxText = 255;  // of the name and of the value

  std::string pin;  // empty for an attribute of the object itself
  std::string name;
  Param_Display name_display;
  std::string value;
  Param_Display value_display;  // not stored with an empty value

  bool operator==(const Param_Entry&) const = default;
};

// What differs between the libraries that carry the class.
struct ParamListOptions {
  bool close_files = true;          // call LM_CLOSE_FILES after the read and after each write
  bool report_failed_read = false;  // tell the user when the object's text cannot be read
  void (*show_message)(const INTERACT_MSG* message) = INTERACT_SHOW_MESSAGE;  // how the user is told
};

class Param_List {
 public:
  // Reads the object's list; library 0 searches the project. Malformed lines are reported and skipped.
  Param_List(int16_t library_id, std::string_view object_name, ParamListOptions options = {});

  // The list of an object that is still to be stored, read from its attribute text `draft`. Save writes the
  // text there instead of into a library, and `draft` must outlive the list.
  Param_List(std::string& draft, std::string_view object_name, ParamListOptions options = {});

  // In stored order.
  const std::vector<Param_Entry>& entries() const { return entries_; }

  // The entry of that pin and name, both without case, or null. With an empty pin: the object's own entry,
  // or else the first of any pin. The pointer is good until the next Put_Entry.
  const Param_Entry* Find_Entry(std::string_view pin, std::string_view name) const;

  // Replaces the entry of exactly that pin and name, or appends one.
  void Put_Entry(Param_Entry entry);

  // Writes the list back. It reports, writes nothing and answers false when the stored list could not be
  // read, an entry is too long or holds a separator, or the text exceeds 65,535 bytes.
  bool Save();

 private:
  void Parse(std::string_view text);

  ParamListOptions options_;
  int16_t library_id_;  // once read, the library in which the object was found
  int32_t key_ = 0;
  std::string object_name_;
  int16_t read_status_ = 0;
  bool loaded_ = false;  // the object had a text; until then nothing is found and every put appends
  std::vector<Param_Entry> entries_;
  std::string* draft_ = nullptr;
};

}  // namespace pexin::library
