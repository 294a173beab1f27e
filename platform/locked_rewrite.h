// Whole-file reads and crash-safe, concurrency-safe rewrites of small text files (settings store, INI
// files, the secret file).
//
// A rewrite takes an exclusive open-file-description lock on the file, reads it again under the lock, lets
// the caller change the contents, writes them to a new file in the same folder and renames that over the
// old one. A reader therefore sees either the old or the new file, never half of one; a crash leaves the
// old file (and a temporary file, which the next rewrite removes). Two processes (or two threads) rewriting
// one file at once both get their changes in: the second waits for the lock and then reads what the first
// wrote.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

// Whether a symbolic link at the file's name is followed (files in the user's own folders) or refused with
// ELOOP (files of a folder others may write to, such as the shared data folder: nothing is read or written
// through a link someone planted there).
enum class LinkAtName { Follow, Refuse };

// The bytes of the file; nothing when it does not exist or cannot be read (error says why).
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::error_code& error,
                                         LinkAtName link = LinkAtName::Follow);

// Permissions of a file the rewrite creates; an existing file keeps its own.
enum class NewFileMode {
  Shared,   // 0666 less the umask
  Private,  // 0600: readable only by the user; an existing file is narrowed to 0600 too
};

// change gets the current contents ("" for a missing file) and returns the new contents, or nothing to
// leave the file untouched. The folder must exist. Fails (false, error set) when the file cannot be opened
// for writing (read-only file or folder, missing folder, a dangling link, any link with Refuse) or the new
// file cannot be written; the old file then stays as it was. A followed link is replaced by the new file.
// Blocks while another writer holds the lock.
bool rewriteFile(const std::filesystem::path& path,
                 const std::function<std::optional<std::string>(const std::string& current)>& change,
                 std::error_code& error, NewFileMode mode = NewFileMode::Shared,
                 LinkAtName link = LinkAtName::Follow);

}  // namespace platform
