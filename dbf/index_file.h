// One open index file (.CDX with one tag named like the file, or .NTX): the keys of all records of a table
// in ascending order, equal keys allowed, no condition. The table drives it through this interface: as an
// IndexObserver it is told of every append and change, and as the controlling order it moves a cursor in
// key order. Implementations: dbf/cdx_index.h and dbf/ntx_index.h; dbf/index_files.h opens and creates them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dbf/driver.h"
#include "dbf/index_hooks.h"
#include "dbf/status.h"

namespace dbf {

enum class SeekMode {
  Exact,    // the first key equal to the searched key, padded with blanks to the key length
  Partial,  // the first key that begins with the searched key
  Soft,     // the first key not below the searched key (found is true only for a Partial match)
};

// Called during a build every ceil(n/100) records with the records done so far; false stops the build.
using BuildProgress = std::function<bool(uint32_t done, uint32_t total)>;

class IndexFile : public IndexObserver {
 public:
  ~IndexFile() override = default;

  virtual const std::filesystem::path& path() const = 0;
  virtual const std::string& tagName() const = 0;
  virtual const std::string& expression() const = 0;
  virtual std::size_t keyLength() const = 0;

  // The key of a record image: the fields of the expression at full width, raw bytes of the code page.
  virtual std::string keyOf(std::string_view recordImage) const = 0;
  // Whether two record images have the same key.
  virtual bool sameKey(std::string_view oldImage, std::string_view newImage) const {
    return keyOf(oldImage) == keyOf(newImage);
  }

  // Cursor moves in key order. recno is set to 0 past either end.
  virtual Status first(uint32_t& recno) = 0;
  virtual Status last(uint32_t& recno) = 0;
  virtual Status next(uint32_t& recno) = 0;
  virtual Status prev(uint32_t& recno) = 0;
  // Places the cursor on the entry of record recno whose record image is given (after a goTo).
  virtual Status positionAt(uint32_t recno, std::string_view recordImage) = 0;
  // Places the cursor by key; recno 0 when no key qualifies (end of the order).
  virtual Status seek(std::string_view key, SeekMode mode, uint32_t& recno, bool& found) = 0;
  // The key of the entry the cursor stands on (empty past the ends). Another program may have changed its
  // record since: then the record's own key differs.
  virtual const std::string& currentKey() const = 0;

  // A read scope: from beginRead to the matching endRead the file stays under its shared lock and its change
  // counter is checked only at the start, so cursor moves and seeks in between need no system call for pages
  // already read. Other programs' changes wait until the scope ends. A change made inside the scope takes
  // the exclusive lock for its own duration and then goes back to the shared one. Scopes nest; endRead
  // without beginRead does nothing. On failure (Locked, I/O) no scope is open.
  virtual Status beginRead() = 0;
  virtual void endRead() = 0;
};

}  // namespace dbf
