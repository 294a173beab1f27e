// Finding files without regard to case. Data folders come from Windows, so a file the program names
// ("QOR.DBF", "Struktur/Struk_L.DBF") may be spelled "qor.dbf" or "STRUKTUR/struk_l.dbf" on disk. Every open,
// exists test, erase and rename of a file the program names goes through findPath, so all of them agree on
// which file is meant. Case is folded for ASCII and the Latin-1 letters (À to Þ); other bytes compare as they
// are. Functions that fail return false and leave the reason in an error_code holding an errno value.
// Safe from any thread; two processes may call at once (the file system decides who wins a rename or erase).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

// The path on disk that path names: each component that does not exist with the exact spelling is looked up
// in its folder without regard to case (when two entries match, the smallest name in byte order wins).
// From the first component that matches nothing on, the rest is taken as given, so a new file gets the
// caller's spelling inside the existing folders. A trailing separator is kept.
std::filesystem::path findPath(const std::filesystem::path& path);

// True when findPath(path) names an existing entry of any kind.
bool pathExists(const std::filesystem::path& path);
// True when findPath(path) names an existing regular file (or a link to one).
bool fileExists(const std::filesystem::path& path);
// True when findPath(path) names an existing folder (or a link to one).
bool folderExists(const std::filesystem::path& path);
// True when findPath(path) names an existing file this process may write: its mode has a write bit and
// the system grants this user write access (a mode without any write bit counts as read-only even for
// the superuser, as a file marked read-only does on Windows).
bool fileWritable(const std::filesystem::path& path);

// Erases the file found by findPath. A missing file is not an error (nothing to do): true.
bool eraseFile(const std::filesystem::path& path, std::error_code& error);

// Creates the one folder findPath(path) names (its parent must exist). An existing folder is no error.
bool createFolder(const std::filesystem::path& path, std::error_code& error);

// Renames the file found for from to findPath(to); an existing target is replaced.
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

// Renames the file found for from to to, never replacing anything: a target that exists, in any letter case,
// as a file, a folder or a link (dangling or not), fails with file_exists and both entries stay as they are. Atomic where the file system offers it (renameat2
// RENAME_NOREPLACE), otherwise a hard link and an unlink. Renaming a file to another spelling of its own name
// is allowed.
bool renameFileNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

// True when name matches the DOS wildcard pattern without regard to case: "*" any run of characters, "?"
// exactly one character (a UTF-8 character counts as one). "*.*" matches every name, with or without a point.
bool wildcardMatch(std::string_view pattern, std::string_view name);

// The entries of folder (found by findPath) whose names match pattern, in byte order of their names;
// files only unless withFolders. An unreadable or missing folder gives an empty list.
std::vector<std::filesystem::path> listMatching(const std::filesystem::path& folder, std::string_view pattern,
                                                bool withFolders = false);

// Erases every file of folder whose name matches pattern ("*.CDX" erases "qor.cdx" too). Returns the
// number erased; the first failure, if any, is left in error and the others are still tried.
std::size_t eraseMatching(const std::filesystem::path& folder, std::string_view pattern, std::error_code& error);

// True when the two names are equal without regard to case in the sense above.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
