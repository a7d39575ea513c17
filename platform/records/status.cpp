/*
 * Pairs each status number with a sentence for the user and looks the sentence up on request. The
 * numbers have gaps, such as the one between 6 and 8, so a position in the list cannot stand for a
 * status and each entry names its own.
 */
#include "platform/records/status.h"

#include <array>

#include "platform/text_table.h"

namespace pexin::records {
namespace {

// The size must match the list: a surplus entry does not compile, while a missing one leaves a
// default entry at the end. A new Status therefore needs its sentence here and a size raised by
// one.
constexpr std::array<platform::TextEntry<Status>, 30> kEntries{{
    {Status::Ok, "The record operation succeeded"},
    {Status::IoError, "The record file is damaged or cannot be read or written"},
    {Status::NotOpen, "The record file is not open"},
    {Status::KeyNotFound, "No record has this key"},
    {Status::DuplicateKey, "Another record already has this key"},
    {Status::BadKeyNumber, "The record file has no such key"},
    {Status::NoCurrentRecord, "No record has been selected"},
    {Status::EndOfFile, "There are no more records"},
    {Status::KeyNotModifiable, "This key of a record cannot be changed"},
    {Status::BadFileName, "The name of the record file is not valid"},
    {Status::FileNotFound, "The record file or its directory does not exist"},
    {Status::DiskFull, "The disk is full"},
    {Status::BufferLength, "The record's length does not fit"},
    {Status::BadLayout, "The record length or the keys of the new file are not valid"},
    {Status::NotARecordFile, "The file is not a record file"},
    {Status::TransactionActive, "A transaction is still under way"},
    {Status::TransactionLost, "The transaction was rolled back after an earlier failure"},
    {Status::BadPosition, "There is no record at this position"},
    {Status::ReadOnly, "The record file is open for reading only"},
    {Status::OwnerAlreadySet, "The record file already has an owner"},
    {Status::WrongOwner, "The record file belongs to another owner"},
    {Status::CompressionBuffer, "The record is too long to be compressed"},
    {Status::FileExists, "The record file exists already"},
    {Status::Conflict, "The record has been changed since it was read"},
    {Status::Locked, "The record file is in use"},
    {Status::Busy, "Another program keeps the record file busy"},
    {Status::TooManyFiles, "Too many files are open"},
    {Status::NoRights, "No permission to use the record file"},
    {Status::NoMemory, "Not enough memory for the record operation"},
    {Status::BadChunk, "The requested range lies outside the record"},
}};
// Being constexpr, the table is ready before any code runs, so Describe also works while other
// static objects are being constructed.
constexpr platform::TextTable<Status> kTexts(kEntries);

}  // namespace

// The view refers to static data, so a caller may keep it and has nothing to free.
std::string_view Describe(Status status) { return kTexts[status]; }

}  // namespace pexin::records
