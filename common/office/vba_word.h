// VBA_WORD: the Word automation class of the project print, over the suite's own .docx writer. The
// selection is the state of the document being built: the open paragraph (its text so far and its tab
// stops and spacing, which the next paragraph keeps) and the formatting of the text typed next. Typed
// text goes to the typing point of the document (before a template's own text). Window, view-pane and
// cursor members of Word have no counterpart without a running Word and are not offered. GUI thread.
#pragma once

#include <filesystem>
#include <string_view>

#include "common/office/docx_document.h"
#include "common/office/word_setup.h"
#include "common/prompter.h"

namespace common {

class VBA_WORD {
 public:
  enum class FontStyle { Bold, Italic, Underline, Normal };
  // Word's tab alignments.
  static constexpr int kTabLeft = 0;
  static constexpr int kTabDecimal = 3;
  static constexpr int kPrintLayoutView = 3;

  // The document of OPENWORD; its text is German (decimal tabs align on the comma).
  explicit VBA_WORD(WordOutput output);

  WordOutput& output() { return m_output; }

  // The document opens in the print-layout view for view type 3; other view types change nothing.
  void SEITENANSICHT(int viewType);
  // Page numbers at the right of the footer of every page.
  void SEITENZAHL();
  // The plain text of an RTF file typed at the selection; a missing file inserts nothing. A file that is no
  // readable RTF, or a symbolic link at its name (never read through), shows "Word-Information" naming it
  // and gives false; nothing is inserted then.
  bool INSERTFILE(Prompter& owner, const std::filesystem::path& file);
  // Types the text: CR LF (or a lone CR) ends the paragraph, a lone LF is a line break, TAB a tab.
  void TYPETEXT(std::string_view text);
  // Bold, italic or underline of the text typed next; Normal clears all three whatever the value.
  void FONTSTYLE(FontStyle style, bool value);
  // A tab stop of the open paragraph at position centimetres, left (0) or decimal (3); the leader is blank.
  void TABSTOPSADD(double position, int alignment, int leader = 0);
  void TABSTOPSCLEARALL();
  // Selects the whole document (the open paragraph ended when it holds text), so ABSATZ formats all of it.
  void ALLESMARKIEREN();
  // Single line spacing and no space before or after: the whole document when selected, else the open
  // paragraph and those typed after it.
  void ABSATZ();
  // False when the file exists (it stays as it was) or cannot be written; else the document is written there.
  bool SAVEAS(const std::filesystem::path& file);

 private:
  void endParagraph();

  WordOutput m_output;
  DocxParagraph m_paragraph;
  DocxRun m_format;  // the formatting of the text typed next (its text unused)
  bool m_wholeStory = false;
};

}  // namespace common
