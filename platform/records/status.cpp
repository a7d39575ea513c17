#include "platform/records/status.h"

namespace pexin::records {

std::string_view Describe(Status status) {
  switch (status) {
    case Status::Ok:
      return "The record operation succeeded";
    case Status::IoError:
      return "The record file is damaged or cannot be read or written";
    case Status::NotOpen:
      return "The record file is not open";
    case Status::KeyNotFound:
      return "No record has this key";
    case Status::DuplicateKey:
      return "Another record already has this key";
    case Status::BadKeyNumber:
      return "The record file has no such key";
    case Status::NoCurrentRecord:
      return "No record has been selected";
    case Status::EndOfFile:
      return "There are no more records";
    case Status::KeyNotModifiable:
      return "This key of a record cannot be changed";
    case Status::BadFileName:
      return "The name of the record file is not valid";
    case Status::FileNotFound:
      return "The record file or its directory does not exist";
    case Status::DiskFull:
      return "The disk is full";
    case Status::BufferLength:
      return "The record's length does not fit";
    case Status::BadLayout:
      return "The record length or the keys of the new file are not valid";
    case Status::NotARecordFile:
      return "The file is not a record file";
    case Status::TransactionActive:
      return "A transaction is still under way";
    case Status::TransactionLost:
      return "The transaction was rolled back after an earlier failure";
    case Status::BadPosition:
      return "There is no record at this position";
    case Status::ReadOnly:
      return "The record file is open for reading only";
    case Status::OwnerAlreadySet:
      return "The record file already has an owner";
    case Status::WrongOwner:
      return "The record file belongs to another owner";
    case Status::CompressionBuffer:
      return "The record is too long to be compressed";
    case Status::FileExists:
      return "The record file exists already";
    case Status::Conflict:
      return "The record has been changed since it was read";
    case Status::Locked:
      return "The record file is in use";
    case Status::Busy:
      return "Another program keeps the record file busy";
    case Status::TooManyFiles:
      return "Too many files are open";
    case Status::NoRights:
      return "No permission to use the record file";
    case Status::NoMemory:
      return "Not enough memory for the record operation";
    case Status::BadChunk:
      return "The requested range lies outside the record";
  }
  return {};
}

}  // namespace pexin::records
