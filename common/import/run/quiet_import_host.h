// An ImportHost for runs without a dialog (demo data, benchmarks, fuzzing): the file's own options, no
// display, no log, no end box, and every record error answered "go on".
#pragma once

#include <string>

#include "common/import/run/import_host.h"

namespace common::import {

class QuietImportHost final : public ImportHost {
 public:
  explicit QuietImportHost(std::string supplierText = "DXL ") : m_supplier(std::move(supplierText)) {}

  ImportMode mode() const override { return ImportMode::Positions; }
  std::string supplierText() const override { return m_supplier; }
  bool ansiFile() const override { return m_ansi; }
  void setAnsiFile(bool ticked) override { m_ansi = ticked; }
  bool characterCheck() const override { return false; }
  bool datanormFieldAbort() const override { return false; }
  bool linkByVuzeCode() const override { return false; }
  std::string vuzeCode() const override { return ""; }
  void setRecordText(const std::string&) override {}
  bool showsRecordText() const override { return false; }
  void setLineNumber(long) override {}
  void setRecordCount(long) override {}
  void setWritten(long count) override { m_written = count; }
  void setElapsed(const std::string&) override {}
  void setProgress(int) override {}
  void processEvents() override {}
  void setRunning(bool) override {}
  bool endBox() const override { return false; }
  void SCHREIBPROT(const std::string&, int) override {}
  bool TB(long, const std::string&) override { return true; }
  void ZEICHENPRUEF(const std::string&, long) override {}
  bool PRUEFZV2000(const StringList&) override { return true; }
  bool PRUEFEV2000(const StringList&) override { return true; }
  bool PRUEFZVK96(const std::string&, const std::string&) override { return true; }
  bool PRUEFEVK96(const std::string&, const std::string&) override { return true; }

  // The last count of field 150 "geschrieben".
  long written() const { return m_written; }

 private:
  std::string m_supplier;
  bool m_ansi = false;
  long m_written = 0;
};

}  // namespace common::import
