// A library's object directory: one record per object, which points at the object's parts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "library/core/descriptor.h"
#include "library/core/record_file.h"

namespace pexin::library {

// Where a part lies: a record's position, or an offset in one of the two data files. Position 0 is none.
// These come from the disk and may hold anything.
struct PartRef {
  int32_t position = 0;
  int32_t length = 0;

  bool operator==(const PartRef&) const = default;
};

struct LM_DIR_RECORD {
  static constexpr uint16_t kSize = 180;

  int32_t key = 0;
  int16_t kind = 0;
  std::string name;         // upper case; both names are cut to 24 characters when they are stored
  std::string second_name;  // the part number
  int32_t attribute = 0;
  int16_t reserved1 = 0;
  PartRef model;
  int32_t model_reference = 0;  // the offset behind the pin area: the block's last byte, or its code
  PartRef generic_descriptors;
  PartRef generic_values;
  PartRef loading;
  PartRef pin_numbering;
  PartRef netlist;
  PartRef block;
  int32_t block_trailer_length = 0;
  PartRef contour;  // the length is that of the first part; the record holds both
  int32_t contour_second_length = 0;
  PartRef source_name;
  PartRef initial_state;
  PartRef screen;
  PartRef simple_object;
  int16_t manufacturer = 0;
  int16_t technology = 0;
  int16_t package = 0;
  int32_t reserved2 = 0;

  bool operator==(const LM_DIR_RECORD&) const = default;
};

Bytes Encode(const LM_DIR_RECORD& record);
// False for bytes of the wrong length.
bool Decode(ByteSpan bytes, LM_DIR_RECORD& record);

// The twelve parts, in the order of their numbers.
struct Part {
  PartRef LM_DIR_RECORD::*ref;
  LibFile file;
};
inline constexpr std::array<Part, 12> kParts = {{
    {&LM_DIR_RECORD::model, LibFile::kMod},
    {&LM_DIR_RECORD::generic_descriptors, LibFile::kGnr},
    {&LM_DIR_RECORD::generic_values, LibFile::kGnr},
    {&LM_DIR_RECORD::loading, LibFile::kPin},
    {&LM_DIR_RECORD::pin_numbering, LibFile::kPin},
    {&LM_DIR_RECORD::netlist, LibFile::kNet},
    {&LM_DIR_RECORD::block, LibFile::kBlk},
    {&LM_DIR_RECORD::contour, LibFile::kSym},
    {&LM_DIR_RECORD::source_name, LibFile::kMap},
    {&LM_DIR_RECORD::initial_state, LibFile::kIni},
    {&LM_DIR_RECORD::screen, LibFile::kVis},
    {&LM_DIR_RECORD::simple_object, LibFile::kFig},
}};

// All bytes of the part, so both parts of a contour.
int64_t PartLength(const LM_DIR_RECORD& record, const Part& part);
// Points the record at a new place of the part. The model's reference word moves along.
void MovePart(LM_DIR_RECORD& record, const Part& part, int32_t position);

// Object keys and names are unique, and an object key cannot be changed.
enum class DirKey { kObjectKey, kKind, kName, kModelReference, kGenericValues, kNetlist };

records::Layout DirectoryLayout();

// A name as it is stored and looked up: its first 24 characters in upper case.
std::string Upper_Name(std::string_view name);

// All reads leave the cursor on the record, and leave `record` alone when they fail.

// ObjectNotFound for a key that is not there.
Status Get_Dir_By_Key(RecordFile& dir, int32_t key, LM_DIR_RECORD& record);
// These three answer KeyNotFound. The last two find the oldest record with that value.
Status Get_Dir_By_Name(RecordFile& dir, std::string_view name, LM_DIR_RECORD& record);
Status Get_Dir_By_Model_Ref(RecordFile& dir, int32_t model_reference, LM_DIR_RECORD& record);
Status Get_Dir_By_Netlist(RecordFile& dir, int32_t offset, LM_DIR_RECORD& record);

// In the order of a key, or in that of insertion; EndOfFile ends a walk.
Status GetFirstDir(RecordFile& dir, DirKey key, LM_DIR_RECORD& record);
Status GetNextDir(RecordFile& dir, DirKey key, LM_DIR_RECORD& record);
Status StepFirstDir(RecordFile& dir, LM_DIR_RECORD& record);
Status StepNextDir(RecordFile& dir, LM_DIR_RECORD& record);

// Visits every record until the visitor answers something other than Ok, which is returned; EndOfFile from
// the visitor ends the walk with Ok. The visitor may update or delete the record, and must not move the
// cursor.
using DirVisitor = std::function<Status(const LM_DIR_RECORD&)>;
Status WalkDirectory(RecordFile& dir, DirKey key, const DirVisitor& visit);
Status WalkDirectoryAsStored(RecordFile& dir, const DirVisitor& visit);

Status InsertDir(RecordFile& dir, const LM_DIR_RECORD& record);
// Rewrites the record under the cursor.
Status UpdateDir(RecordFile& dir, const LM_DIR_RECORD& record);

// A part from its record file; BufferLength unless the record has exactly that length.
Status ReadPart(RecordFile& file, Position position, int64_t length, Bytes& bytes);

// The file name that the object's source-name part holds. Test it with IsSourceName before using it.
Status ReadSourceName(RecordFile& map, const LM_DIR_RECORD& record, std::string& name);

}  // namespace pexin::library
