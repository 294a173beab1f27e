// An ImportHost for tests: options set by the test, every log line and display field recorded, questions
// (TB) asked through the given prompter, which answers from its queue.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/import/run/import_host.h"
#include "common/prompter.h"

namespace testing_support {

struct LogLine {
  std::string text;
  int kind;
};

class ScriptedImportHost final : public common::import::ImportHost {
 public:
  explicit ScriptedImportHost(common::Prompter& prompter) : m_prompter(prompter) {}

  common::import::ImportMode mode() const override { return importMode; }
  std::string supplierText() const override { return supplier; }
  bool ansiFile() const override { return ansi; }
  void setAnsiFile(bool ticked) override { ansi = ticked; }
  bool characterCheck() const override { return characters; }
  bool datanormFieldAbort() const override { return fieldAbort; }
  bool linkByVuzeCode() const override { return vuzeLink; }
  std::string vuzeCode() const override { return vuze; }

  void setRecordText(const std::string& text) override { recordText = text; }
  void setLineNumber(long number) override { lineNumber = number; }
  void setRecordCount(long count) override { recordCount = count; }
  void setWritten(long count) override { written = count; }
  void setElapsed(const std::string& hhmmss) override { elapsed = hhmmss; }
  void setProgress(int percent) override { progress.push_back(percent); }
  void processEvents() override {
    if (++eventRounds == cancelAtRound) cancel();
  }
  void setRunning(bool on) override {
    running = on;
    if (!on) stopped();
  }

  void SCHREIBPROT(const std::string& text, int kind = 1) override {
    log.push_back({text, kind});
    if (kind != 2) ++errors;
  }
  bool TB(long line, const std::string& text) override {
    SCHREIBPROT(text);
    return !m_prompter.question("Fehler in Satz " + std::to_string(line),
                                text + "\r\n\r\nSoll der Einlesevorgang abgebrochen werden ?");
  }
  void ZEICHENPRUEF(const std::string&, long) override {}
  bool PRUEFZV2000(const common::StringList&) override {
    ++headerChecks;
    return true;
  }
  bool PRUEFEV2000(const common::StringList&) override {
    ++headerChecks;
    return true;
  }
  bool PRUEFZVK96(const std::string&, const std::string&) override {
    ++headerChecks;
    return true;
  }
  bool PRUEFEVK96(const std::string&, const std::string&) override {
    ++headerChecks;
    return true;
  }

  // The manual raw-material entry answers with bases (kinds as preset) when given, else leaves the preset.
  void enterRawMaterialBases(std::array<common::RawMaterialBasis, 4>& list) override {
    ++rawMaterialEntries;
    for (std::size_t row = 0; row < bases.size() && row < list.size(); ++row) list[row].basis = bases[row];
  }
  // Options and records back to their start.
  void reset() {
    ScriptedImportHost fresh(m_prompter);
    importMode = fresh.importMode;
    supplier = fresh.supplier;
    ansi = fresh.ansi;
    characters = fresh.characters;
    fieldAbort = fresh.fieldAbort;
    bases.clear();
    rawMaterialEntries = 0;
    vuzeLink = fresh.vuzeLink;
    vuze = fresh.vuze;
    elapsed.clear();
    cancelAtRound = 0;
    cancel = [] {};
    stopped = [] {};
    recordText.clear();
    lineNumber = recordCount = written = eventRounds = errors = headerChecks = 0;
    running = false;
    progress.clear();
    log.clear();
  }

  // The log lines so far, joined for searching.
  std::string logText() const {
    std::string all;
    for (const LogLine& line : log) all += line.text + "\n";
    return all;
  }

  // Options.
  common::import::ImportMode importMode = common::import::ImportMode::Positions;
  bool fieldAbort = false;          // box 119
  std::vector<std::string> bases;  // the manual raw-material entry's answer
  int rawMaterialEntries = 0;
  std::string supplier = "GH01 <> Elektro-Großhandel Nord";
  bool ansi = false;
  bool characters = false;  // box 118
  bool vuzeLink = false;     // box 111
  std::string vuze;          // edit 112
  // The Cancel button is pressed at this event round (0: never); cancel() then sets the flag.
  long cancelAtRound = 0;
  std::function<void()> cancel = [] {};
  // Called when the running mark goes off: the run closes its tables next.
  std::function<void()> stopped = [] {};

  // Recorded.
  std::string recordText, elapsed;
  long lineNumber = 0, recordCount = 0, written = 0, eventRounds = 0, errors = 0, headerChecks = 0;
  bool running = false;
  std::vector<int> progress;
  std::vector<LogLine> log;

 private:
  common::Prompter& m_prompter;
};

}  // namespace testing_support
