// The seam between a table and its open index files. A table keeps a list of IndexObserver and tells each
// about every record it appends or changes; an index file reads the table through RecordSource to build
// itself and to compute keys. Record images are the raw bytes of one record (delete flag first) in the
// table's code page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/field.h"
#include "dbf/status.h"

namespace dbf {

class RecordSource {
 public:
  virtual ~RecordSource() = default;
  virtual uint32_t recordCount() const = 0;
  virtual const Structure& structure() const = 0;
  // Byte offset of each field inside a record image (the delete flag is at 0, the first field at 1).
  virtual std::size_t fieldOffset(std::size_t fieldIndex) const = 0;
  // Reads the raw image of record recno (1-based) into image.
  virtual Status readRecord(uint32_t recno, std::string& image) const = 0;
  // Reads the images of records first .. first + count - 1 one after the other into images, for index
  // builds. The default reads them one by one; a table on disk overrides it to read many with one call.
  virtual Status readRecords(uint32_t first, uint32_t count, std::string& images) const {
    images.clear();
    std::string image;
    for (uint32_t r = first; r - first < count; ++r) {
      Status s = readRecord(r, image);
      if (!s) return s;
      images += image;
    }
    return Status::ok();
  }
};

class IndexObserver {
 public:
  virtual ~IndexObserver() = default;
  // Record recno was appended with this image.
  virtual Status recordAppended(uint32_t recno, std::string_view image) = 0;
  // Record recno changed from oldImage to newImage (field writes; the delete flag is part of the image).
  virtual Status recordChanged(uint32_t recno, std::string_view oldImage, std::string_view newImage) = 0;
  // The same change in two steps around the write of a record that others may read meanwhile: keyAdded with
  // the new image before the record is written, keyRemoved with the old one after, so that a reader finds
  // the record by its key whichever image it sees. Called only when the key changes; in between the record
  // has two entries.
  virtual Status keyAdded(uint32_t recno, std::string_view newImage) = 0;
  virtual Status keyRemoved(uint32_t recno, std::string_view oldImage) = 0;
  // The table was packed or zapped: every key is stale and the index must be rebuilt.
  virtual Status tableRebuilt() = 0;
  // The table is about to write records whose keys follow through the calls above, and has done so: a
  // process that dies in between leaves the index marked as behind its table. complete false: some keys may
  // be missing (a write failed), so the mark stays. After a failed beginChanges no endChanges follows.
  virtual Status beginChanges() { return Status::ok(); }
  virtual Status endChanges(bool /*complete*/) { return Status::ok(); }
};

}  // namespace dbf
