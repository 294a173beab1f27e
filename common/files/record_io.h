// Record input and output of exchange files (norm files, CSV, logs, project files): opening and creating,
// writing one record with a length check, reading one fixed-length record with its checks, reading one
// text line, and whole-file appends and reads. Every failure is shown to the user in a German error box on
// owner; the function then returns a null handle, an empty result or false, and the caller only tests that.
//
// Text is handled as bytes of a single-byte code page. The readers return bytes in the ANSI code page
// (Windows-1252): converted from OEM (code page 850) when asked, else as they are in the file; callers slice
// fixed-width records in bytes and decode with platform::toUtf8. The writers take ANSI bytes (from
// platform::fromUtf8) and convert them to OEM when asked. Conversions keep the length.
//
// The cancel flag and the byte counter of the context are the process-wide ones of long runs: BIN_W sets the
// cancel flag after a failed write, BIN_LES and STRING_LES add the bytes they read to the counter.
// GUI thread only; a handle belongs to its caller, which closes it by dropping it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"
#include "platform/record_file.h"

namespace common {

using FileHandle = std::unique_ptr<platform::RecordFile>;

// Opens an existing file (found without regard to case) for reading, or reading and writing. shared only
// documents the caller's intent (other processes may always open the file on Linux). Null after the box
// "Datei-Öffnungs-Fehler !".
FileHandle BIN_OPEN(Prompter& owner, const std::filesystem::path& fileName, bool readWrite = false,
                    bool shared = false);

// Creates the file, or empties an existing one. Null after the box "Fehler bei Datei-Neuanlage !". The
// converter's form gives an extra text, which follows the heading after CR LF.
FileHandle BIN_CREATE(Prompter& owner, const std::filesystem::path& fileName,
                      std::optional<std::string_view> extraText = std::nullopt);

// Writes record at the current position, converted to OEM first when ansiToOem. expectedLength 0 stands for
// the record's length. A record of another length is not written at all: the cancel flag is set, the box
// "Satz-Längen-Fehler" shows the record, and the result is false. A failed or short write sets the cancel
// flag too and shows the system error; false.
// The converter's form gives an extra text: the write-error heading is followed by CR LF + that text, and
// the length box labels its parts ("Puffer >", "Pufferlänge >", "Stringlänge >" with the expected length)
// and ends in CR LF + that text.
bool BIN_W(Prompter& owner, Context& context, platform::RecordFile& file, std::string_view record,
           std::size_t expectedLength = 0, bool ansiToOem = false,
           std::optional<std::string_view> extraText = std::nullopt);

// Reads one record of recordLength bytes including its closing CR LF. Empty after a box when the read fails,
// comes up short, holds the end mark 0x1A, does not end in CR LF, or holds only blanks, tabs, CR and LF.
// recordLength 1 returns the byte read without these checks (a blank at the end of the file). fileSize is
// used only in the end-mark message.
std::string BIN_LES(Prompter& owner, Context& context, platform::RecordFile& file, std::size_t recordLength,
                    uint64_t fileSize, bool oemToAnsi);

// Reads one line of at most maxLength bytes, without its CR LF (a lone LF or CR stays in the line; a
// longer line comes in pieces of maxLength bytes). An empty line gives "". Nothing at the end of the file,
// at a line holding only the end mark 0x1A, and after the box of a read error.
std::optional<std::string> STRING_LES(Prompter& owner, Context& context, platform::RecordFile& file,
                                      std::size_t maxLength, bool oemToAnsi);

// The rest of the file from the current position, unchanged. Nothing after the box of a read error.
std::optional<std::string> readRest(Prompter& owner, platform::RecordFile& file);

// True when record starts with "V" (header record) / "K" (customer control record); otherwise false after
// an error box showing the record.
bool LES_V(Prompter& owner, std::string_view record);
bool LES_K(Prompter& owner, std::string_view record);

// Appends text to the file (created when missing), or writes it to a new, emptied file when newFile. The
// text is written as it is apart from the conversion; callers add their own line ends. False after a box
// when the file cannot be created or opened, or when not all of the text was written.
bool WRITE_STREAM(Prompter& owner, std::string_view text, const std::filesystem::path& fileName,
                  bool ansiToOem = true, bool newFile = false);

// The first length bytes of the file (all of it when no length is given, fewer when the file is shorter).
// Empty after a box when the file cannot be opened or read.
std::string READ_STREAM(Prompter& owner, const std::filesystem::path& fileName,
                        std::optional<uint64_t> length = std::nullopt, bool oemToAnsi = false);

}  // namespace common
