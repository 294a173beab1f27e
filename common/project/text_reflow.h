// The re-flow of pre-texts and position texts for the project outputs (TEXTFORM of the project window):
// the text is flowed into one paragraph (hyphens at line ends joined, blanks reduced) and, at a width above
// 0, cut into lines of that width. Not the text editor's re-wrap (common/texts/text_form.h): the rules
// differ. Texts are UTF-8; a line break is CR LF; widths count characters. Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace common::project {

// width 0: the flowed text plus CR LF ("" for an empty text). width > 0: lines of at most width
// characters; a full line with a blank breaks at its last blank (LF alone when lineFeedOnly, else CR LF),
// a full line without one is cut hard; hard cuts and the last line end with CR LF.
std::string TEXTFORM(std::string_view text, int width, bool lineFeedOnly = false);

}  // namespace common::project
