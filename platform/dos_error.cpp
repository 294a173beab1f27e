/*
 * Translates errno values to DOS codes and back through one table searched from the top, so the
 * order of its rows matters in the way back. An errno without a row is carried inside the code
 * itself, above kDosFromErrno, and is recovered by subtraction.
 */
#include "platform/dos_error.h"

#include <cerrno>

#include "platform/file_handle.h"

namespace platform {
namespace {

struct Mapping {
  int errnoValue;
  int dosCode;
};

// The first row of a DOS code is also its way back to an errno.
constexpr Mapping kMappings[] = {
    {ENOENT, 2},      {ENOTDIR, 3},   {EMFILE, 4},     {ENFILE, 4},   {EACCES, 5},        {EPERM, 5},
    {EISDIR, 5},      {EBADF, 6},     {ENOMEM, 8},     {EXDEV, 17},   {EROFS, 19},        {EIO, 29},
    {EBUSY, 32},      {ETXTBSY, 32},  {EAGAIN, 33},    {EDEADLK, 33}, {ENOLCK, 33},       {ENOSPC, 39},
    {EDQUOT, 39},     {ENOTSUP, 50},  {EEXIST, 80},    {EINVAL, 87},  {ENOTEMPTY, 145},   {ENAMETOOLONG, 206},
};

}  // namespace

int dosErrorCode(int errnoValue, bool whileReading) {
  if (errnoValue == 0) return 0;
  // Must come before the table search, whose EIO row gives 29.
  if (errnoValue == EIO && whileReading) return 30;
  for (const Mapping& m : kMappings) {
    if (m.errnoValue == errnoValue) return m.dosCode;
  }
  return kDosFromErrno + errnoValue;
}

std::string dosErrorDescription(int dosCode) {
  int errnoValue = 0;
  if (dosCode > kDosFromErrno) {
    errnoValue = dosCode - kDosFromErrno;
  } else {
    // Code 5 has three rows and yields EACCES, the first; 0 has none and ends as unknown.
    for (const Mapping& m : kMappings) {
      if (m.dosCode == dosCode) {
        errnoValue = m.errnoValue;
        break;
      }
    }
  }
  if (errnoValue == 0) return "Unbekannter Fehler";
  return systemErrorText(errnoValue);
}

}  // namespace platform
