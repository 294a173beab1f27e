/*
 * Turns a ZIP archive into a list of named parts in memory and hands it to
 * DocxDocument::fromParts, which decides whether the parts make a Word document. The path variant
 * only loads the file into a string and passes it on, so the archive checks are made in one place.
 * An entry is unpacked only after its name, encryption and declared size have been tested. A
 * failure ends the whole read with a reason, so the caller gets a complete document or none.
 */
#include "common/office/docx_reader.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <vector>

#include "common/office/docx_format.h"

namespace common {
namespace {

// zip_discard closes without writing changes back, and also frees the source the archive owns.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// The text belongs to the zip_error_t, so it is copied into a string before zip_error_fini
// releases it.
std::string zipError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

std::optional<DocxDocument> DocxReader::read(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "Die Datei " + file.string() + " kann nicht gelesen werden.";
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure; testing for a negative size first keeps the cast from turning it
  // into a huge number.
  if (size < 0 || static_cast<std::size_t>(size) > docx::kMaxTotalSize) {
    error = "Die Datei " + file.string() + " ist zu groß.";
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) {
    error = "Die Datei " + file.string() + " kann nicht gelesen werden.";
    return std::nullopt;
  }
  return readBytes(bytes, error);
}

std::optional<DocxDocument> DocxReader::readBytes(std::string_view bytes, std::string& error) {
  zip_error_t zipErr;
  zip_error_init(&zipErr);
  // With the free flag 0 libzip neither copies nor frees the bytes, so they must outlive the
  // archive; here both end within this call.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipErr);
  if (!source) {
    error = "Word-Datei: " + std::string(zip_error_strerror(&zipErr));
    zip_error_fini(&zipErr);
    return std::nullopt;
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &zipErr));
  if (!archive) {
    // A failed open leaves the source with the caller; after a successful one the archive owns it
    // and it must not be freed here.
    zip_source_free(source);
    error = "Word-Datei ist kein gültiges ZIP-Archiv: " + std::string(zip_error_strerror(&zipErr));
    zip_error_fini(&zipErr);
    return std::nullopt;
  }
  zip_error_fini(&zipErr);

  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0 || static_cast<std::size_t>(count) > docx::kMaxEntries) {
    error = "Word-Datei hat zu viele Einträge.";
    return std::nullopt;
  }
  std::vector<DocxPart> parts;
  std::size_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
      error = "Word-Datei: ein Eintrag ist nicht lesbar.";
      return std::nullopt;
    }
    const std::string name = stat.name;
    if (name.empty() || name.back() == '/') continue;  // folder entries
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
      error = "Word-Datei ist verschlüsselt.";
      return std::nullopt;
    }
    // The sizes are the unpacked ones, so a small, highly compressed entry is refused before
    // memory is reserved for it. With 200 MiB already read, an entry of 60 MiB gives 260 MiB and
    // exceeds the 256 MiB limit.
    if (stat.size > docx::kMaxEntrySize || total + stat.size > docx::kMaxTotalSize) {
      error = "Word-Datei ist zu groß.";
      return std::nullopt;
    }
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
    if (!entry) {
      error = "Word-Datei: " + name + ": " + zipError(zip_error_code_zip(zip_get_error(archive.get())));
      return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(stat.size), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
      const zip_int64_t got = zip_fread(entry.get(), content.data() + done, content.size() - done);
      // Zero is an early end and a negative value an error; both leave done short of the size,
      // which the test after the loop reports.
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    // One more read reaches the end of the entry, where the checksum is tested.
    char extra = 0;
    // A result of 1 means the entry holds more than its declared size, a negative one that reading
    // or the checksum failed.
    if (done != content.size() || zip_fread(entry.get(), &extra, 1) != 0) {
      error = "Word-Datei: " + name + " ist beschädigt.";
      return std::nullopt;
    }
    total += content.size();
    parts.push_back({name, std::move(content)});
  }

  std::string reason;
  std::optional<DocxDocument> document = DocxDocument::fromParts(std::move(parts), reason);
  if (!document) error = "Word-Datei ist kein Word-Dokument: " + reason;
  return document;
}

}  // namespace common
