/*
 * Builds a document paragraph by paragraph from typing calls. TYPETEXT collects runs in the open
 * paragraph, and endParagraph hands that paragraph to the document while its tab stops and spacing
 * stay for the next. Text of an inserted RTF file takes the same path, so it gets the current
 * formatting. SAVEAS first ends a paragraph that still holds text, then lets DocxWriter write the
 * result.
 */
#include "common/office/vba_word.h"

#include <cerrno>
#include <cmath>
#include <cstdint>

#include "common/office/docx_writer.h"
#include "common/office/rtf_text.h"
#include "platform/file_handle.h"
#include "platform/file_lookup.h"

namespace common {
namespace {

// Checked before the buffer is allocated, since the whole file is held in memory.
constexpr std::uintmax_t kMaxInsertedFile = 16u << 20;

}  // namespace

VBA_WORD::VBA_WORD(WordOutput output) : m_output(std::move(output)) { m_output.document.setLanguage("de-DE"); }

void VBA_WORD::SEITENANSICHT(int viewType) {
  if (viewType == kPrintLayoutView) m_output.document.setPrintLayoutView();
}

void VBA_WORD::SEITENZAHL() { m_output.document.addPageNumberFooter(); }

bool VBA_WORD::INSERTFILE(Prompter& owner, const std::filesystem::path& file) {
  if (!platform::fileExists(file)) return true;
  std::string error;
  std::optional<std::string> text;
  // The file lies in the shared data folder: a link planted at its name is not read through.
  platform::FileHandle in;
  std::int64_t size = -1;
  if (!in.open(file, platform::FileAccess::ReadOnly)) {
    error = in.error() == ELOOP ? "die Datei ist ein symbolischer Link und wird nicht gelesen"
                                : "die Datei ist nicht lesbar";
  } else if (size = in.size(); size < 0 || static_cast<std::uintmax_t>(size) > kMaxInsertedFile) {
    error = "die Datei ist zu groß oder nicht lesbar";
  } else {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A short read counts as a failure, for example when the file shrank after its size was taken.
    if (in.readAt(0, bytes.data(), bytes.size()) != size) {
      error = "die Datei ist nicht lesbar";
    } else {
      text = rtfPlainText(bytes, error);
    }
  }
  if (!text) {
    owner.information("Word-Information",
                      "Die Datei\r\n" + file.string() + "\r\nkann nicht eingefügt werden: " + error + ".");
    return false;
  }
  TYPETEXT(*text);
  return true;
}

// Cuts the text at each CR. "a\r\nb" adds "a", ends the paragraph, skips the LF and leaves "b" in
// the open paragraph, where the next call continues. A lone LF or a TAB stays inside the run's
// text.
void VBA_WORD::TYPETEXT(std::string_view text) {
  std::size_t start = 0;
  const auto add = [&](std::size_t end) {
    if (end == start) return;
    std::vector<DocxRun>& runs = m_paragraph.runs;
    const std::string_view piece = text.substr(start, end - start);
    // Text with the same formatting extends the last run, so many small calls do not produce many
    // runs.
    if (!runs.empty() && runs.back().bold == m_format.bold && runs.back().italic == m_format.italic &&
        runs.back().underline == m_format.underline) {
      runs.back().text += piece;
    } else {
      runs.push_back({std::string(piece), m_format.bold, m_format.italic, m_format.underline});
    }
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') continue;
    add(i);
    endParagraph();
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  add(text.size());
}

void VBA_WORD::FONTSTYLE(FontStyle style, bool value) {
  switch (style) {
    case FontStyle::Bold: m_format.bold = value; break;
    case FontStyle::Italic: m_format.italic = value; break;
    case FontStyle::Underline: m_format.underline = value; break;
    case FontStyle::Normal: m_format.bold = m_format.italic = m_format.underline = false; break;
  }
}

void VBA_WORD::TABSTOPSADD(double position, int alignment, int /*leader: always blank*/) {
  // A point has 20 twips; the position is rounded to the nearest whole twip.
  const long twips = std::lround(CENTIMETERSTOPOINTS(position) * 20);
  m_paragraph.tabs.push_back({twips, alignment == kTabDecimal});
}

void VBA_WORD::TABSTOPSCLEARALL() { m_paragraph.tabs.clear(); }

void VBA_WORD::ALLESMARKIEREN() {
  // The paragraph must be ended before the flag is set, because endParagraph clears it.
  if (!m_paragraph.runs.empty()) endParagraph();
  m_wholeStory = true;
}

void VBA_WORD::ABSATZ() {
  if (m_wholeStory) {
    m_output.document.setSingleSpacing();
  }
  // Set in both cases, so paragraphs typed later keep the single spacing even when the whole
  // document was selected.
  m_paragraph.singleSpacing = true;
}

bool VBA_WORD::SAVEAS(const std::filesystem::path& file) {
  // DocxWriter replaces an existing file, so the refusal to overwrite has to be made here, before
  // anything is changed.
  if (platform::fileExists(file)) return false;
  if (!m_paragraph.runs.empty()) endParagraph();
  std::string error;
  return DocxWriter::write(m_output.document, file, error);
}

// Clears only the runs, which keeps tab stops and spacing for the next paragraph. A paragraph
// without runs is passed on too, so consecutive line ends in typed text give blank paragraphs.
// Typing past a paragraph end also drops the selection of the whole document.
void VBA_WORD::endParagraph() {
  m_output.document.typeParagraph(m_paragraph);
  m_paragraph.runs.clear();
  m_wholeStory = false;
}

}  // namespace common
