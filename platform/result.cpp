#include "platform/result.h"

#include <cerrno>

#include "platform/text_table.h"

namespace pexin::platform {
namespace {

constexpr TextEntry<Error> kTexts[] = {
    {Error::kNone, "No error"},
    {Error::kNotFound, "No such file or directory"},
    {Error::kNotExecutable, "Exec format error"},
    {Error::kBadHandle, "Bad file number"},
    {Error::kNoMemory, "Not enough memory"},
    {Error::kAccessDenied, "Permission denied"},
    {Error::kExists, "File exists"},
    {Error::kOtherDevice, "Cross-device link"},
    {Error::kInvalid, "Invalid argument"},
    {Error::kTooManyFiles, "Too many open files"},
    {Error::kDiskFull, "No space left on device"},
};

}  // namespace

Error ErrorFromErrno(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return Error::kNotFound;
    case ENOEXEC:
      return Error::kNotExecutable;
    case EBADF:
      return Error::kBadHandle;
    case ENOMEM:
      return Error::kNoMemory;
    case EEXIST:
      return Error::kExists;
    case EXDEV:
      return Error::kOtherDevice;
    case EINVAL:
      return Error::kInvalid;
    case EMFILE:
    case ENFILE:
      return Error::kTooManyFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Error::kDiskFull;
    default:
      return Error::kAccessDenied;
  }
}

std::string_view ErrorText(Error error) {
  return TextTable<Error>(kTexts).Find(error).value_or("Unknown error");
}

}  // namespace pexin::platform
