/*
 * Packs the parts of a document into a ZIP archive and replaces the target file in one step.
 * Adding a part only registers its bytes; compression and writing happen in zip_close, so errors
 * can surface at either stage.
 */
#include "common/office/docx_writer.h"

#include <zip.h>

#include <vector>

namespace common {

bool DocxWriter::write(const DocxDocument& document, const std::filesystem::path& file, std::string& error) {
  // The parts' bytes must live until zip_close has written them.
  const std::vector<DocxPart> parts = document.parts();
  int code = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    zip_error_t zipErr;
    zip_error_init_with_code(&zipErr, code);
    error = "Die Datei " + file.string() + " kann nicht angelegt werden: " + zip_error_strerror(&zipErr);
    zip_error_fini(&zipErr);
    return false;
  }
  for (const DocxPart& part : parts) {
    zip_source_t* source = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
    const zip_int64_t index =
        source ? zip_file_add(archive, part.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
      // zip_file_add takes over the source only when it succeeds; after a failure it must be freed
      // here.
      if (source) zip_source_free(source);
      error = "Die Datei " + file.string() + " kann nicht geschrieben werden: " + zip_strerror(archive);
      // The message is taken from the archive first, because discarding the archive frees it.
      zip_discard(archive);
      return false;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
  }
  if (zip_close(archive) != 0) {
    error = "Die Datei " + file.string() + " kann nicht geschrieben werden: " + zip_strerror(archive);
    // A failed zip_close leaves the archive open, so it still has to be released.
    zip_discard(archive);
    return false;
  }
  return true;
}

}  // namespace common
