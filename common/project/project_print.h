// DRUCKWORD of the project window: the open project as a readable document, to a text file for the word
// processor (the data folder's "Projekt/" + project name + ".TXT", Windows-1252, CR LF) or to a Word
// document (".DOCX" there, made from the program folder's "Start.DOTX"): the heading, per line its
// number, quantity and prices, its texts and by option its shares, bill of material and calculation, then
// the project sums and the statistic. One run serves both targets; Word adds fonts and tab stops.
//
// Reads the project table (record order, left on record 1), the catalogue H_Server (its record restored),
// the pre-texts VT_Server, LOHNMONT.DBF and, when 113 or 115 is ticked, the bill-of-material tables
// (OPENDATABASES). GUI thread only.
#pragma once

#include <string_view>

#include "common/context.h"
#include "common/files/open_file_check.h"
#include "common/office/vba_word.h"
#include "common/project/output_sink.h"
#include "common/project/output_writer.h"
#include "common/project/print_options.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::project {

// Where the print goes: the text goes to both targets, the formatting only to Word.
class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  virtual bool word() const = 0;
  // False when the text was not written whole (then the cancel flag is set).
  virtual bool write(std::string_view text) = 0;
  virtual void style(VBA_WORD::FontStyle /*style*/, bool /*on*/) {}
  // Tab stops of the paragraph typed next: {centimetres, Word's alignment}.
  virtual void tabStops(std::initializer_list<std::pair<double, int>> /*stops*/) {}
  virtual void clearTabStops() {}
};

// The text file through a sink.
class TextPrintTarget final : public PrintTarget {
 public:
  explicit TextPrintTarget(OutputSink& sink) : m_sink(sink) {}
  bool word() const override { return false; }
  bool write(std::string_view text) override { return m_sink.write(text); }

 private:
  OutputSink& m_sink;
};

// The Word document through VBA_WORD.
class WordPrintTarget final : public PrintTarget {
 public:
  explicit WordPrintTarget(VBA_WORD& word) : m_word(word) {}
  bool word() const override { return true; }
  bool write(std::string_view text) override {
    m_word.TYPETEXT(text);
    return true;
  }
  void style(VBA_WORD::FontStyle style, bool on) override { m_word.FONTSTYLE(style, on); }
  void tabStops(std::initializer_list<std::pair<double, int>> stops) override {
    for (const auto& [position, alignment] : stops) m_word.TABSTOPSADD(position, alignment, 0);
  }
  void clearTabStops() override { m_word.TABSTOPSCLEARALL(); }

 private:
  VBA_WORD& m_word;
};

// The heading of the print (without the text file's separator or Word's extra CR LF).
std::string printHeading(const Context& context, const OutputOptions& options, const OutputRun& run);

// The run over the project lines and, unless cancelled, the sums and the statistic. The cancel flag is
// cleared at the start and tested before every record; a failed write sets it. False when cancelled.
bool writeProjectPrint(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
                       const OutputRun& run, PrintTarget& target);

// The whole print. Text file: checked with DATEI_OFFEN (held open elsewhere: nothing written), created
// (failure: "Druckausgabe-Datei konnte nicht erzeugt werden !"), written, closed, and opened through
// CALLEXPLORER unless cancelled. Word: the template opened with OPENWORD (declined: nothing happens), the
// Word parameters applied, page numbers, HEADER.RTF and FOOT.RTF of the data folder inserted when ticked
// (one that cannot be read: its box, nothing saved), single spacing, and the document saved as the
// project's ".DOCX" (saveOutputDocument) unless cancelled, then opened with TextProg or the desktop's program.
void DRUCKWORD(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
               const OutputRun& run, bool word, OpenFileProbe& probe);

// PSHHEAD / PSHFOOT: the data folder's "HEADER.RTF" or "FOOT.RTF" handed to the desktop (CALLEXPLORER) for
// editing; a missing file does nothing.
void openPrintBlock(Prompter& owner, Context& context, std::string_view fileName);

}  // namespace common::project
