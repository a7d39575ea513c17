/*
 * Translates the system's error numbers into the platform's own and gives each a text.
 * ErrorFromErrno merges causes that callers treat alike, and ErrorText tries the named errors
 * before it asks the system.
 */
#include "platform/result.h"

#include <cerrno>
#include <cstring>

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
    // Hitting a file size limit counts as a full disk too.
    case EFBIG:
      return Error::kDiskFull;
    case 0:  // a failure that the system did not explain
    case EACCES:
    case EPERM:
      return Error::kAccessDenied;
    default:
      // The run time numbers an I/O error, a read-only file system and the like as this system does.
      return static_cast<Error>(error_number);
  }
}

std::string_view ErrorText(Error error) {
  // The table goes first because its wording can differ: 9 reads "Bad file number" here and "Bad
  // file descriptor" in glibc.
  if (const auto text = TextTable<Error>(kTexts).Find(error)) return *text;
  // Unlike strerror, this returns a constant, untranslated string, so the view stays valid. It is
  // null for an unknown number.
  const char* system_text = strerrordesc_np(static_cast<int>(error));
  return system_text ? system_text : "Unknown error";
}

}  // namespace pexin::platform
