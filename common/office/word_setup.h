// The set-up of the Word output: opening the document the output writes into (OPENWORD), applying the
// user's Word parameters to it (MSWORDDATEINEU), and the centimetre/point conversions. There is no Word to
// drive: the document is a .docx written by the suite's own writer (common/office/docx_writer.h), made
// from a .dotx/.docx template or blank. GUI thread (it asks the user).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/context.h"
#include "common/office/docx_document.h"
#include "common/prompter.h"

namespace common {

inline constexpr double kPointsPerCentimetre = 28.34645;

// centimetres x 28.34645 (2.54 gives 71.999983).
double CENTIMETERSTOPOINTS(double centimetres);
// points / 28.34645.
double POINTSTOCENTIMETERS(double points);

// The document of the Word output and the save format the Word parameters name. Every format is written as
// DOCX; the format text is kept for the output's choice of template.
struct WordOutput {
  DocxDocument document;
  std::string saveFormat = "DOCX";
};

// The document to write into. An empty file name gives a new blank document. A file that is not there
// (found without regard to case) asks "Microsoft-Word" whether to make it new: No gives nothing, Yes a new
// blank document. An existing file (.docx or .dotx; a template is opened, its content becomes the new
// document's) that cannot be read shows "Word-Information" / "Das Objekt 'Dokument' konnte nicht gestartet
// werden !" and gives nothing.
std::optional<WordOutput> OPENWORD(Prompter& owner, const std::filesystem::path& file);

// Applies the eight Word parameters (context.settings.word; an empty one takes its fallback) in their order:
// save format ("RTF"), font ("ARIAL") and size in points (12) as the document's default font, the top,
// bottom, left and right margins in millimetres (15, 15, 20, 15) and the default tab stop in millimetres
// (40). A save format other than DOCX is told once per run (an information box "Microsoft-Word"): the
// document is written as DOCX all the same.
void MSWORDDATEINEU(Context& context, WordOutput& word);

}  // namespace common
