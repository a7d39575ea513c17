// The object exports with strings for buffers, working on the project's work library unless told otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/objects/tests/samples.h"
#include "library/tests/library_fixture.h"

namespace pexin::library {

inline constexpr char kInputFile[] = "C:\\INPUT.TMP";

// Fields of a directory record, for what no export writes.
enum DirField {
  kKindField = 4,
  kNameField = 6,
  kModelOffsetField = 62,
  kModelLengthField = 66,
  kModelReferenceField = 70,
  kGenericDescriptorsPositionField = 74,
  kGenericValuesPositionField = 82,
  kLoadingPositionField = 90,
  kNumberingPositionField = 98,
  kNumberingLengthField = 102,
  kNetlistOffsetField = 106,
  kBlockPositionField = 114,
  kBlockLengthField = 118,
  kTrailerLengthField = 122,
  kContourPositionField = 126,
  kContourLengthField = 130,
  kContourSecondLengthField = 134,
  kSourcePositionField = 138,
  kSourceLengthField = 142,
  kInitialStatePositionField = 146,
  kScreenPositionField = 154,
  kTextPositionField = 162,
  kTextLengthField = 166,
};

struct ModelInfo {
  LM_STATUS status = 0;
  int16_t library_id = 0;
  int32_t key = 0;
  int32_t model_offset = 0;
  int32_t model_size = 0;
  int32_t netlist_offset = 0;
  int32_t netlist_size = 0;
  LM_MODEL_KIND kind = -1;
  int16_t descriptors_size = 0;
  int16_t values_size = 0;
  int32_t numbering_position = 0;
  int32_t loading_position = 0;
  int32_t attribute = 0;
};

class ObjectsFixture : public testing::LibraryFixture {
 protected:
  // Writes kInputFile and gives its path.
  static const char* Input(const std::string& bytes);
  static std::string LibraryFile(const std::string& extension);
  // Every file of the library, to tell that nothing was written.
  static std::string AllFiles();
  static int32_t LiveBytes(const std::string& extension);

  LM_STATUS PutSymbol(const std::vector<std::string>& names,
                      const std::string& bytes = samples::Symbol().Bytes());
  LM_STATUS PutBlock(std::string name, const samples::Block& block);
  LM_STATUS PutCode(const samples::CodeFile& code, const char* source = nullptr);
  LM_STATUS PutText(std::string name, const std::string& text);
  LM_STATUS PutSchematic(std::string name, const std::string& schematic);

  // 0 for an object that is not there.
  int32_t Key(std::string name);
  ModelInfo Info(const std::string& name);
  LM_OBJ_INFO ObjectInfo(const std::string& name);

  // The bytes, or Failure() of the status.
  std::string GetSymbol(std::string name);
  std::string GetBlock(const std::string& name);
  std::string GetText(std::string name);
  std::string GetNetlist(const std::string& name);
  static std::string Failure(int status) { return "status " + std::to_string(status); }
  // Frees the block.
  static std::string Taken(LM_STATUS status, void* block, size_t size);

  int32_t Field(const std::string& name, DirField field);
  void SetField(const std::string& name, DirField field, int32_t value);
  // Stores a record in one of the library's files and gives its position.
  static int32_t InsertRecord(const std::string& extension, const std::string& bytes);
  static int32_t RecordCount(const std::string& extension);

  static void StartTracing() { LM_WRITE_MARK_IN_LIBRARY(R"(\\\trace$$$)"); }

  void Answer(platform::Answer answer) { user_.answers.push_back(answer); }

  int16_t library_ = work_library_;
};

}  // namespace pexin::library
