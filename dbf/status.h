// The result of a table-layer operation: ok, or a failure with its kind, the file concerned and a short
// technical description. common/ turns failures into the German messages the user sees.
#pragma once

#include <string>
#include <utility>

namespace dbf {

enum class StatusKind {
  Ok,
  NotFound,     // the file does not exist
  Corrupt,      // the file exists but its contents break the format
  Locked,       // another holder has the table, record or file locked or open exclusively
  IoError,      // the operating system refused a read, write, open or create
  Invalid,      // the caller asked for something impossible (unknown field, value too wide, bad name)
};

class Status {
 public:
  Status() = default;
  static Status ok() { return Status(); }
  static Status error(StatusKind kind, std::string file, std::string message, int osError = 0) {
    Status s;
    s.m_kind = kind;
    s.m_file = std::move(file);
    s.m_message = std::move(message);
    s.m_osError = osError;
    return s;
  }

  bool isOk() const { return m_kind == StatusKind::Ok; }
  explicit operator bool() const { return isOk(); }
  StatusKind kind() const { return m_kind; }
  const std::string& file() const { return m_file; }
  const std::string& message() const { return m_message; }
  // errno of the failed system call, 0 when the failure was not one.
  int osError() const { return m_osError; }
  std::string toString() const;

 private:
  StatusKind m_kind = StatusKind::Ok;
  std::string m_file;
  std::string m_message;
  int m_osError = 0;
};

}  // namespace dbf
