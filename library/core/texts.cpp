#include "library/core/texts.h"

#include "platform/records/status.h"
#include "platform/text_table.h"

namespace pexin::library {
namespace {

// Hosts match on these texts, so their spelling stays as it is.
constexpr platform::TextEntry<Status> kMessageEntries[] = {
    {Status::NoMemory, "Cannot allocate memory"},
    {Status::LibraryNotFound, "Library '%s' not found"},
    {Status::ObjectNotFound, "Object '%s' not found"},
    {Status::WriteRefused, "Write operation to RO/RS library. Change library access attribute to RW"},
    {Status::BadFile, "'%s' file error"},
    {Status::NoCode, "Code not found in VHDL temporary file."},
    {Status::UnknownPackage, "Package '%s' does not exists in package data base "},
    {Status::NoPackage, "Package for '%s' does not exist"},
    {Status::NoLibraryDirectory, "Cannot find LIBDIR directory"},
    {Status::CopyFailed, "Copy File '%s'  error"},
    {Status::UnknownLibraryId, "Library ID='%s' does not exist"},
    {Status::ListedTwice, "Library '%s' already attached as '%d' and cannot be used as '%d'"},
    {Status::CannotOpenLibrary, "Cannot open library #%u"},
    {Status::NoSchematicFile, "Temporary file '%s' from SC not found"},
    {Status::UnknownBlockFile, "Library BLK file is in unknown format"},
    {Status::UnknownFormat, "Library is in unknown '%d' format"},
    {Status::NewerFormat, "Library is in new '%d' format, you must have new lm_zqs.dll"},
    {Status::RecordTooLong, "Sorry, version '%s' cannot save record > %ldB"},
    {Status::NewerLibrary, "lm_zqs.dll old version cannot work with new library - v.%d, len %ld"},
    {Status::NoLibraryGroup, "Library group in current .pdf file not found"},
    {Status::NoSystemPath, "Path to Quorin system not found"},
    {Status::BadSystemPath, "Incorrect path to Quorin system"},
    {Status::BadLibId, "Incorrect LIBID parameter in [paths] group"},
    {Status::EmptyLibraryPath, "Empty system library pathname"},
    {Status::DiskError, "Cannot read/write to disk"},
    {Status::BadFileSize, "File '%s' too big or empty"},
    {Status::FileMissing, "File '%s' does not exist"},
    {Status::CannotOpenFile, "Cannot open '%s' file"},
    {Status::CannotRename, "Cannot rename - file -'%s' to '%s'"},
    {Status::CannotClose, "Cannot close file - '%s'"},
    {Status::CopyError, "Copy file '%s' error - %s"},
    {Status::FileError, "File error - %s"},
    {Status::ChipHasContents, "Cannot assign part number to the chip with contents"},
    {Status::NetlistOnCodeModel, "'%s' is VHDL model, attaching netlist is invalid operation"},
    {Status::InvalidModel, "Invalid model data in library"},
    {Status::InvalidHandle, "Close_Lib : invalid lib_handle_ptr %lX\n"},
    {Status::IllegalEntry, "Illegal library entry '%s=%s'"},
    {Status::LibraryExists, "Library '%s' already exists"},
    {Status::ObjectExists, "Object '%s' already exists"},
    {Status::FileExists, "File '%s' already exists"},
    {Status::SynonymExists, "Synonym '%s' already exists"},
    {Status::AlreadyAttached, "Library '%s' already attached"},
    {Status::NoPrivilege, "Cannot change access mode for '%s' library"},
    {Status::LibraryReadOnly, "Library '%s' is read only"},
    {Status::LibraryInaccessible, "Library '%s' inaccessible"},
    {Status::CannotOptimiseNetwork, "Cannot optimize library '%s', change it to local"},
    {Status::LayoutClash, "Cannot change library to network/local version - file -'%s' already exists"},
    {Status::LayoutChangeFailed, "Cannot change library '%s' to network/local version"},
    {Status::NetworkLibrary, "Cannot work on network library '%s', change it to local"},
    {Status::RecordLengthAdvice, "The application tried to read or write a record of length '%ld'"},
    {Status::SettingsAdvice, "current settings in file 'BTI.INI' section [Btrieve Client]:"},
    {Status::BufferSizeAdvice, "specify higher value for Largest Compressed Record Size - /U: option"},
    {Status::OldBlockFormat, "Library is in old (5.10) format and cannot save schematic > 53K"},
    {Status::OptimiseAdvice, "Convert library to new format - use 'optimize' option in LM"},
    {Status::IllegalLibraryId, "Get_Lib_Name - illegal library ID - '%d'"},
    {Status::PortOffsetsFailed, "Internal error: cannot set ports offsets for block"},
    {Status::FileInUse, "Warning! another application using file -' %s' , error - '%d'"},
    {Status::VersionUnknown, "Btrieve B_VERSION return status '%d'"},
    {Status::WrongVersion, "This version work only with Btrieve 6.15, currently instaled version is %d.%d%c"},
    {Status::StopFailed, "BTRVSTOP return code #%d"},
    {Status::NotReadWrite, "Library '%s' has not R/W access mode"},
    {Status::ConvertingList, "LIB_DIR '%s' - conversion from binary to ASCII"},
    {Status::ListConverted, "LIB_DIR '%s' converted successfully"},
    {Status::PathCacheMiss, "Path name cache miss for library #%d, ' %s'"},
    {Status::IdAlreadyUsed, "LIB_DIR - library_id = %s already used"},
    {Status::ObjectLostSources, "The %s object has been deprived of source files"},
    {Status::ObjectsLostSources, "The following library objects have been deprived of source files:"},
    {Status::BadParameter, "Bad parameter passed to LM_ZQS function."},
    {Status::MissingSheet, "Missing sheet"},
};
constexpr platform::TextTable<Status> kMessages(kMessageEntries);

constexpr platform::TextEntry<Text> kTextEntries[] = {
    {Text::kModFileOfLibrary, "Library - %u, MOD file"},
    {Text::kOptimising, "Optimizing library: %s"},
    {Text::kOptimiseCaption, "LM - Optimize Library"},
    {Text::kCopyBinFile, "Copy_Bin_File - '%s' file"},
    {Text::kLibraryFile, "Library - '%s' file "},
    {Text::kOperation, "Operation on library"},
    {Text::kOverwriteInDestination, "Object '%s' already exist in destination library. Overwrite it ?"},
    {Text::kErrorCaption, "Lmzqs - Error"},
    {Text::kMoveCaption, "Lmzqs - Move Library"},
    {Text::kCopyCaption, "Lmzqs - Copy Library"},
    {Text::kCopying, "Copying library: '%s'"},
    {Text::kMoving, "Moving library: '%s'"},
    {Text::kQuestionCaption, "Operation on library"},
    {Text::kFileError, "FileError"},
    {Text::kRecordManager, "Btrieve"},
    {Text::kLogTitle, "Lmzqs"},
    {Text::kOverwrite, "Object '%s' already exists. Overwrite it ?"},
    {Text::kEntityExists, "Entity or synonym '%s' already exists in database"},
    {Text::kOptimisingFile, "Optimizing library file: "},
    {Text::kSuperuserBegins, "Begin of superuser mode"},
    {Text::kSuperuserEnds, "End of superuser mode"},
    {Text::kInsertingModels, "Inserting models into library..."},
    {Text::kObject, "Object: %s"},
    {Text::kUnknownName, "Unknown"},
    {Text::kUnknownDirectory, "Unknown_library_path"},
    {Text::kConcurrentOperation,
     "Attempt to perform concurrent operation on library has been detected. The requested operation cannot "
     "be executed."},
};
constexpr platform::TextTable<Text> kTexts(kTextEntries);

// The record manager's statuses are numbered from here in the table.
constexpr int kFirstStatusText = 10000;

std::string MissingText(int number) {
  return platform::Format(" - missing description for '%u' error code", static_cast<uint16_t>(number));
}

}  // namespace

std::string Load_Text(Status number) {
  const std::optional<std::string_view> text = kMessages.Find(number);
  return text ? std::string(*text) : MissingText(static_cast<int>(number));
}

std::string Load_Text(Text number) { return std::string(kTexts[number]); }

std::string Btrv_Status_Text(Status status) {
  const std::string_view text = records::Describe(static_cast<records::Status>(status));
  return text.empty() ? MissingText(kFirstStatusText + static_cast<int>(status)) : std::string(text);
}

}  // namespace pexin::library
