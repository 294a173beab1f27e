// The operating system's file errors in the Windows (DOS) numbering of system error codes, which the
// program's error boxes show (2 = file not found, 5 = access denied, 32 = sharing violation ...).
// Pure functions; safe from any thread.
#pragma once

#include <string>

namespace platform {

// DOS code of a lock held by another process ("ein anderer Prozess hat einen Teil der Datei gesperrt").
constexpr int kDosLockViolation = 33;

// Marks a code made from an errno that has no DOS counterpart: kDosFromErrno + errno (the bit Windows keeps
// for codes an application defines itself).
constexpr int kDosFromErrno = 0x20000000;

// The DOS code of an errno value: ENOENT 2, ENOTDIR 3, EMFILE/ENFILE 4, EACCES/EPERM/EISDIR 5, EBADF 6,
// ENOMEM 8, EXDEV 17, EROFS 19, EIO 29 (30 while reading), EBUSY/ETXTBSY 32, EAGAIN/EDEADLK/ENOLCK 33, ENOSPC/EDQUOT 39,
// ENOTSUP 50, EEXIST 80, EINVAL 87, ENOTEMPTY 145, ENAMETOOLONG 206; 0 for 0; any other errno e gives
// kDosFromErrno + e.
int dosErrorCode(int errnoValue, bool whileReading = false);

// The system's own description of a DOS code, for codes the program has no German text of its own for:
// the errno text (strerror) of the errno the code stands for, or "Unbekannter Fehler" when it stands for none.
std::string dosErrorDescription(int dosCode);

}  // namespace platform
