/*
 * Provides the document a print starts from and applies the user's Word parameters to it. OPENWORD
 * yields a blank document or one read from a template, and MSWORDDATEINEU then sets font, margins
 * and tab distance on it. Parameters arrive as text, and a blank one is replaced by a built-in
 * default.
 */
#include "common/office/word_setup.h"

#include "common/strings/number_text.h"
#include "common/office/docx_reader.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"

namespace common {
namespace {

// A value of blanks only counts as missing; any other is returned without its outer blanks.
std::string textOr(const std::string& value, std::string_view fallback) {
  const std::string trimmed = alltrim(value);
  return trimmed.empty() ? std::string(fallback) : trimmed;
}

// Only a blank value takes the fallback; an entered "0" stays 0.
double numberOr(const std::string& value, double fallback) {
  const std::string trimmed = alltrim(value);
  return trimmed.empty() ? fallback : val(trimmed);
}

// Millimetres of the parameters, in points.
double millimetresOr(const std::string& value, double fallbackCentimetres) {
  // The two inputs differ in unit: the parameter is in millimetres, the fallback in centimetres. A
  // parameter of "15" becomes 1.5 cm, the same as a fallback of 1.5.
  const std::string trimmed = alltrim(value);
  return CENTIMETERSTOPOINTS(trimmed.empty() ? fallbackCentimetres : val(trimmed) / 10);
}

}  // namespace

double CENTIMETERSTOPOINTS(double centimetres) { return centimetres * kPointsPerCentimetre; }

double POINTSTOCENTIMETERS(double points) { return points / kPointsPerCentimetre; }

// An empty path asks for a blank document without any question. Nothing is returned when the user
// declines a new document or an existing file cannot be read, so the caller must be ready to stop.
std::optional<WordOutput> OPENWORD(Prompter& owner, const std::filesystem::path& file) {
  if (file.empty()) return WordOutput{DocxDocument::blank()};
  const std::filesystem::path found = platform::findPath(file);
  if (!platform::fileExists(found)) {
    if (!owner.question("Microsoft-Word", "die Datei\r\n" + file.string() + "\r\nkonnte nicht gefunden werden.\r\n" +
                                              "\r\nSoll diese Datei neu angelegt werden ?")) {
      return std::nullopt;
    }
    // The new document exists only in memory; no file is created at this point.
    return WordOutput{DocxDocument::blank()};
  }
  std::string error;
  std::optional<DocxDocument> document = DocxReader::read(found, error);
  if (!document) {
    owner.information("Word-Information", "Das Objekt 'Dokument' konnte nicht gestartet werden !");
    return std::nullopt;
  }
  return WordOutput{std::move(*document)};
}

void MSWORDDATEINEU(Context& context, WordOutput& word) {
  const WordParameters& p = context.settings.word;
  word.saveFormat = textOr(p.format, "RTF");
  // The comparison ignores case, so "docx" passes silently. A blank parameter becomes "RTF" and
  // therefore brings the message too; the switch in the context limits it to one showing.
  if (upper(word.saveFormat) != "DOCX" && !context.switches.wordFormatToldOnce) {
    context.switches.wordFormatToldOnce = true;
    context.prompter().information("Microsoft-Word", "Das Datei-Format \"" + word.saveFormat +
                                                         "\" der Word-Parameter kann nicht geschrieben werden.\r\n"
                                                         "Word-Dokumente werden als DOCX-Datei gespeichert.");
  }
  word.document.setDefaultFont(textOr(p.font, "ARIAL"), numberOr(p.fontSize, 12));
  word.document.setPageMargins(millimetresOr(p.top, 1.5), millimetresOr(p.bottom, 1.5), millimetresOr(p.left, 2),
                               millimetresOr(p.right, 1.5));
  word.document.setDefaultTabStop(millimetresOr(p.tabs, 4));
}

}  // namespace common
