/*
 * Cuts and joins paths by looking for the last separator or dot. What comes back when there is
 * none depends on the function: PFADNAME and FILENAME give the trimmed input, FILEEXT an empty
 * text and DELEXPRESSION a "!", so a caller has to test for the right one.
 */
#include "common/files/path_names.h"

#include "common/strings/text.h"

namespace common {
namespace {

constexpr std::string_view kSep = "/";

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string withClosingSeparator(std::string_view path) {
  std::string out = alltrim(path);
  if (!out.empty() && !endsWith(out, kSep)) out += kSep;
  return out;
}

}  // namespace

std::string DELPFADLASTSLASH(std::string_view path) {
  std::string out = alltrim(path);
  // The order matters: "a/\" loses both characters, while "a\/" loses only the "/".
  if (endsWith(out, "\\")) out.pop_back();
  if (endsWith(out, "/")) out.pop_back();
  return out;
}

std::string BACKSLASH2PFAD(std::string_view path) { return withClosingSeparator(path); }
std::string SLASH2PFAD(std::string_view path) { return withClosingSeparator(path); }

std::string PFADNAME(std::string_view path) {
  std::string trimmed = alltrim(path);
  std::string_view body = trimmed;
  // Without this the last "/" found would be the closing one. For "/" alone nothing is left to
  // search, so "/" itself comes back, while "/a" gives an empty text.
  if (endsWith(body, kSep)) body.remove_suffix(kSep.size());
  const std::size_t cut = body.rfind(kSep);
  if (cut == std::string_view::npos) return trimmed;
  return std::string(body.substr(0, cut));
}

std::string FILENAME(std::string_view path) {
  const std::size_t cut = path.rfind(kSep);
  if (cut == std::string_view::npos) return alltrim(path);
  return std::string(path.substr(cut + kSep.size()));
}

std::string FILEEXT(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return {};
  return upper(fileName.substr(dot + 1));
}

std::string DELEXPRESSION(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return "!";
  return std::string(fileName.substr(0, dot));
}

std::string DATEINAMENUMLAUTCHANGE(std::string_view text) {
  std::string out = strtran(text, " ", "");
  // "<" and ">" must become "-" and "+" before the removal list below, which holds both, would
  // delete them. "Größe <2>" turns into "Größe-2+", then "Groeße-2+" and at last "Groee-2+".
  out = strtran(out, "<", "-");
  out = strtran(out, ">", "+");
  static constexpr std::string_view kUmlauts[][2] = {{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"},
                                                     {"Ä", "AE"}, {"Ö", "OE"}, {"Ü", "UE"}};
  for (const auto& pair : kUmlauts) out = strtran(out, pair[0], pair[1]);
  static constexpr std::string_view kRemoved[] = {"²", "³", "µ", "€", "<", ">", "|", "!", ".", "'",
                                                  "\\", "ß", "*", "?", "/", ";", ":", ",", "@"};
  for (std::string_view c : kRemoved) out = strtran(out, c, "");
  return out;
}

}  // namespace common
