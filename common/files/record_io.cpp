/*
 * Puts checks and error boxes around platform::RecordFile. The record calls work on an open handle
 * at the position the previous call left, so their order is the order in the file. BIN_W, BIN_LES
 * and STRING_LES share the context: a failed write raises cancel, reads advance byteCounter, and
 * BIN_LES works out the positions it reports from that counter. Nothing here resets it, so those
 * positions hold only while it agrees with the file position. WRITE_STREAM and READ_STREAM open
 * their file themselves and touch no context.
 */
#include "common/files/record_io.h"

#include <cerrno>
#include <cstdio>

#include "common/files/dos_error_box.h"
#include "platform/codepage.h"
#include "platform/dos_error.h"
#include "platform/file_lookup.h"
#include "platform/fresh_file.h"

namespace common {
namespace {

constexpr const char* kCaption = "Fehler";
constexpr const char* kReadError = "Datei-Lesefehler !";
constexpr const char* kAbort = "Abbruch des Lesevorganges";

// ANSI bytes as the text a box shows.
std::string shown(std::string_view ansi) { return platform::toUtf8(ansi, platform::CodePage::Windows1252); }

std::string head(std::string_view bytes, std::size_t count) { return shown(bytes.substr(0, count)); }
// The test is needed because substr throws when it starts behind the end; head needs none, as a
// count that is too large is cut to the text.
std::string tail(std::string_view bytes, std::size_t from) {
  return from < bytes.size() ? shown(bytes.substr(from)) : std::string();
}

// Pads to two digits, so a line feed shows as "0A".
std::string hex2(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

bool onlyWhiteSpace(std::string_view bytes) {
  return bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string fileText(const std::filesystem::path& fileName) { return fileName.string(); }

// The DOS code of a failed open: a missing folder is "path not found" (3), as on Windows.
int openErrorCode(int error, const std::filesystem::path& fileName) {
  // ENOENT comes for a missing file and for a missing folder alike, so the parent is looked up to
  // tell them apart. A bare name has no parent and stands for the current folder.
  if (error == ENOENT && !platform::folderExists(fileName.parent_path().empty() ? "." : fileName.parent_path())) {
    return 3;
  }
  return platform::dosErrorCode(error);
}

// A heading of the converter's boxes: the heading, CR LF and the extra text.
std::string withExtra(std::string heading, std::optional<std::string_view> extraText) {
  if (extraText) heading += "\r\n" + std::string(*extraText);
  return heading;
}

}  // namespace

FileHandle BIN_OPEN(Prompter& owner, const std::filesystem::path& fileName, bool readWrite, bool shared) {
  int error = 0;
  FileHandle file = platform::RecordFile::open(fileName, readWrite, shared, error);
  if (!file) DOS_ERRORBOX(owner, openErrorCode(error, fileName), fileText(fileName), "Datei-Öffnungs-Fehler !");
  return file;
}

FileHandle BIN_CREATE(Prompter& owner, const std::filesystem::path& fileName,
                      std::optional<std::string_view> extraText) {
  int error = 0;
  FileHandle file = platform::RecordFile::create(fileName, error);
  if (!file) {
    DOS_ERRORBOX(owner, openErrorCode(error, fileName), fileText(fileName),
                 withExtra("Fehler bei Datei-Neuanlage !", extraText));
  }
  return file;
}

bool BIN_W(Prompter& owner, Context& context, platform::RecordFile& file, std::string_view record,
           std::size_t expectedLength, bool ansiToOem, std::optional<std::string_view> extraText) {
  // With 0 the check below can fail only if the conversion changes the length.
  if (expectedLength == 0) expectedLength = record.size();
  const std::string bytes = ansiToOem ? platform::ansiToOem(record) : std::string(record);
  // Serves both the record refused before writing and a short write that left no system error. The
  // record is split at byte 64 into two lines.
  auto lengthError = [&] {
    if (!extraText) {
      owner.error(kCaption, "Satz-Längen-Fehler\r\n" + head(record, 64) + "\r\n" + tail(record, 64) + "\r\n" +
                                std::to_string(record.size()) + " Bytes");
      return;
    }
    owner.error(kCaption, withExtra("Satz-Längen-Fehler\r\nPuffer >" + head(record, 64) + "\r\n" + tail(record, 64) +
                                        "\r\nPufferlänge >" + std::to_string(record.size()) +
                                        " Bytes\r\nStringlänge >" + std::to_string(expectedLength),
                                    extraText));
  };
  // The length is checked before writing, so a wrong record never reaches the file.
  if (bytes.size() != expectedLength) {
    // Set before the box opens, so the flag is already up while the user reads the message.
    context.cancel = true;
    lengthError();
    return false;
  }
  if (file.write(bytes) == expectedLength) return true;
  context.cancel = true;
  // A short write need not leave an error code; without one there is no system text to show, and
  // the length box is used instead.
  if (file.lastError() != 0) {
    DOS_ERRORBOX(owner, platform::dosErrorCode(file.lastError()), {},
                 withExtra("Schreib-Fehler in Binär-Datei !", extraText));
  } else {
    lengthError();
  }
  return false;
}

std::string BIN_LES(Prompter& owner, Context& context, platform::RecordFile& file, std::size_t recordLength,
                    uint64_t fileSize, bool oemToAnsi) {
  // Filled with blanks so that a one-byte read at the end of the file returns a blank.
  std::string buffer(recordLength, ' ');
  const std::size_t read = file.read(buffer.data(), recordLength);
  if (file.lastError() != 0) {
    DOS_ERRORBOX(owner, platform::dosErrorCode(file.lastError(), true), {}, kReadError);
    return {};
  }
  // Counted before the checks, so a record that is refused below still moves the counter, as it
  // has moved the file position.
  context.byteCounter += static_cast<uint32_t>(read);
  // The checks below see the converted bytes; the offsets they report fit the file because the
  // conversion keeps the length.
  if (oemToAnsi) buffer = platform::oemToAnsi(buffer);
  // A single byte could never pass the CR LF check, so it leaves here.
  if (recordLength == 1) return buffer;

  // At the end of the file 0 bytes are read, which is reported like any other short record. A
  // caller therefore has to know beforehand that another record follows.
  if (read != recordLength) {
    owner.error(kCaption, std::string(kReadError) + "\r\n" + std::to_string(read) + " statt " +
                              std::to_string(recordLength) + " Bytes gelesen\r\n" + kAbort);
    return {};
  }
  // Example: after the second record of 130 bytes the counter stands at 260; a mark at index 10 is
  // reported at 260 - 120 = 140, counted from 0.
  if (const std::size_t mark = buffer.find('\x1A'); mark != std::string::npos) {
    // The mark's offset in the file: the counter stands just behind the buffer.
    const int64_t offset = static_cast<int64_t>(context.byteCounter) - static_cast<int64_t>(read - mark);
    owner.error(kCaption, "Datei-ENDE-Marke 1A innerhalb des Puffers erkannt !\r\nbei Byte " +
                              std::to_string(offset) + " von " + std::to_string(fileSize) + " Bytes\r\n\r\n" +
                              kAbort);
    return {};
  }
  const std::size_t size = buffer.size();
  if (size < 2 || buffer.compare(size - 2, 2, "\r\n") != 0) {
    // The cast to unsigned char keeps bytes above 127 readable: E4 shows as 228, where a signed
    // char would turn into a huge number. The size tests cover buffers too short to hold both
    // bytes.
    const unsigned value1 = size >= 2 ? static_cast<unsigned char>(buffer[size - 2]) : 0;
    const unsigned value2 = size >= 1 ? static_cast<unsigned char>(buffer[size - 1]) : 0;
    // Offset of the first of the two closing bytes, counted from 0: 130 bytes read give 128.
    const int64_t at = static_cast<int64_t>(context.byteCounter) - 2;
    owner.error(kCaption, "Warnung ! Satz-ENDE-Marke 0D0A nicht erkannt !\r\nbei Byte " + std::to_string(at) +
                              " = Satz " + std::to_string(context.byteCounter / 130) +
                              "\r\ngelesener Wert1 ist Dezimal " + std::to_string(value1) + " = Hex " +
                              hex2(value1) + "\r\ngelesener Wert2 ist Dezimal " + std::to_string(value2) +
                              " = Hex " + hex2(value2) + "\r\n>" + head(buffer, 65) + "\r\n" + tail(buffer, 65) +
                              "<\r\n\r\n" + kAbort);
    return {};
  }
  // CR and LF belong to the white space, so a record of blanks with a proper ending is caught
  // here, after the ending was found correct.
  if (onlyWhiteSpace(buffer)) {
    owner.error(kCaption, std::string("Warnung !  Kein Satz-Inhalt !\r\n\r\n") + kAbort);
    return {};
  }
  return buffer;
}

std::optional<std::string> STRING_LES(Prompter& owner, Context& context, platform::RecordFile& file,
                                      std::size_t maxLength, bool oemToAnsi) {
  std::string line;
  // Error and End both return nothing; only the box tells them apart for the user, and the caller
  // simply stops.
  switch (file.readLine(maxLength, line)) {
    case platform::RecordFile::LineStatus::Error:
      DOS_ERRORBOX(owner, platform::dosErrorCode(file.lastError(), true), {}, kReadError);
      return std::nullopt;
    case platform::RecordFile::LineStatus::End:
      return std::nullopt;
    case platform::RecordFile::LineStatus::Line:
      break;
  }
  // Adds the length of the text returned; the CR LF that was taken off is not in it.
  context.byteCounter += static_cast<uint32_t>(line.size());
  // Compared before any conversion and only as a whole line: a mark among other characters is
  // returned as ordinary text.
  if (line == "\x1A") return std::nullopt;
  if (oemToAnsi) line = platform::oemToAnsi(line);
  return line;
}

namespace {

bool firstIs(Prompter& owner, std::string_view record, char letter, std::size_t shownHead, const char* what) {
  // The test for empty must come first, since front() of an empty view is undefined. shownHead
  // only sets where the box breaks the record into two lines.
  if (!record.empty() && record.front() == letter) return true;
  owner.error(kCaption, "Gravierender Fehler !\r\nPuffer:  " + head(record, shownHead) + "\r\n" +
                            tail(record, shownHead) + "\r\n\n" + what);
  return false;
}

}  // namespace

bool LES_V(Prompter& owner, std::string_view record) {
  return firstIs(owner, record, 'V', 69, "Vorlaufsatz kann nicht gelesen werden");
}

bool LES_K(Prompter& owner, std::string_view record) {
  return firstIs(owner, record, 'K', 57, "Kunden-Kontroll-Satz kann nicht gelesen werden");
}

bool WRITE_STREAM(Prompter& owner, std::string_view text, const std::filesystem::path& fileName, bool ansiToOem,
                  bool newFile) {
  int error = 0;
  const std::string bytes = ansiToOem ? platform::ansiToOem(text) : std::string(text);
  // A missing file takes the same way as newFile, so the code below the switch only ever appends
  // to a file that exists.
  if (newFile || !platform::fileExists(fileName)) {
    // A whole new file replaces the old one only once it is written.
    switch (platform::writeWholeFile(platform::findPath(fileName), bytes, error)) {
      case platform::WholeFileWrite::Written:
        return true;
      case platform::WholeFileWrite::NotMade:
        owner.error(kCaption, "Datei konnte nicht erzeugt werden !");
        return false;
      case platform::WholeFileWrite::NotWritten:
        owner.error(kCaption, "Die Anzahl der geschriebenen Bytes ist fehlerhaft !");
        return false;
    }
  }
  const FileHandle file = platform::RecordFile::open(fileName, true, true, error);
  if (!file) {
    owner.error(kCaption, "Datei konnte nicht geöffnet werden !");
    return false;
  }
  // The seek must come before the write, or the text would not land behind the old content; if it
  // fails, nothing is written. Nothing is rolled back here, so a short append leaves the part that
  // was written.
  if (!file->seekToEnd() || file->write(bytes) != bytes.size()) {
    owner.error(kCaption, "Die Anzahl der geschriebenen Bytes ist fehlerhaft !");
    return false;
  }
  return true;
}

std::optional<std::string> readRest(Prompter& owner, platform::RecordFile& file) {
  std::string bytes;
  // The size known now in one read, straight into the result; what the file has grown by since in blocks.
  if (const uint64_t size = file.size(); size > file.position()) {
    bytes.resize(static_cast<std::size_t>(size - file.position()));
    // Cut to what was really read, so a short read leaves no zero bytes at the end.
    bytes.resize(file.read(bytes.data(), bytes.size()));
  }
  char buffer[1 << 16];
  for (std::size_t got = 0; (got = file.read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  // The loop ends on 0 both at the end of the file and at an error, so lastError decides; on an
  // error the bytes already read are dropped.
  if (file.lastError() != 0) {
    DOS_ERRORBOX(owner, platform::dosErrorCode(file.lastError(), true), fileText(file.path()), kReadError);
    return std::nullopt;
  }
  return bytes;
}

std::string READ_STREAM(Prompter& owner, const std::filesystem::path& fileName, std::optional<uint64_t> length,
                        bool oemToAnsi) {
  int error = 0;
  FileHandle file = platform::RecordFile::open(fileName, false, false, error);
  if (!file) {
    DOS_ERRORBOX(owner, openErrorCode(error, fileName), fileText(fileName), "Datei-Öffnungsfehler !");
    return {};
  }
  const uint64_t size = file->size();
  uint64_t wanted = length.value_or(size);
  // Asking for 1000 bytes of a 300-byte file gives 300, which keeps the buffer no larger than the
  // file. The limit applies only when the size could be found.
  if (file->lastError() == 0 && wanted > size) wanted = size;
  std::string bytes(static_cast<std::size_t>(wanted), '\0');
  if (file->lastError() == 0) bytes.resize(file->read(bytes.data(), bytes.size()));
  if (file->lastError() != 0) {
    DOS_ERRORBOX(owner, platform::dosErrorCode(file->lastError(), true), fileText(fileName), kReadError);
    // An empty file gives the same empty text, but without a box, so the result alone does not
    // tell failure from no content.
    return {};
  }
  return oemToAnsi ? platform::oemToAnsi(bytes) : bytes;
}

}  // namespace common
