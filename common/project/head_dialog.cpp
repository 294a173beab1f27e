/*
 * Turns a project head into display text and edited text back into a head, with wrapWords breaking
 * the lines for both directions. Indexes 0 to 5 are fixed fields and text lines start at index 6;
 * the reading and the writing side both depend on that split. HOL99TEXT stands beside this path:
 * it seeks one catalogue position, joins its pre-text and long text and wraps them the same way.
 * It alone works on tables and on the shared context.
 */
#include "common/project/head_dialog.h"

#include "common/domain/pre_text_table.h"
#include "common/domain/text_markup.h"
#include "common/project/catalogue_use.h"
#include "common/settings/registry.h"
#include "common/strings/string_list.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"
#include "platform/file_lookup.h"

namespace common::project {
namespace {

constexpr std::size_t kFixedElements = 6;
constexpr std::size_t kShownWidth = 70;
constexpr std::size_t kStoredWidth = 100;

// One paragraph into lines; an empty paragraph gives one empty line.
void wrapParagraph(std::string_view paragraph, std::size_t width, std::vector<std::string>& lines) {
  std::string line;
  std::size_t lineLength = 0;
  for (std::string word : STRING2ARRAY(paragraph, " ", false, true)) {
    std::size_t wordLength = len(word);
    // The blank that would join the word counts too: at width 70, a line of 65 takes a word of 4
    // (65 + 1 + 4 = 70), while a word of 5 starts a new line.
    if (lineLength > 0 && lineLength + 1 + wordLength > width) {
      lines.push_back(std::move(line));
      // A moved-from string has no guaranteed content, so it is cleared before reuse.
      line.clear();
      lineLength = 0;
    }
    // Any begun line was already pushed above, so the pieces start on a fresh line. At width 70 a
    // word of 150 gives two full lines and a rest of 10; a word of exactly 140 gives one full line
    // and a rest of 70, so the rest is never empty. The width must be at least 1 for this loop to
    // end.
    while (wordLength > width) {
      lines.push_back(left(word, static_cast<long>(width)));
      word = substr(word, static_cast<long>(width) + 1);
      wordLength -= width;
    }
    if (lineLength > 0) {
      line += ' ';
      ++lineLength;
    }
    line += word;
    lineLength += wordLength;
  }
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> wrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  // CR LF is reduced to LF first so that one search finds both kinds of break. The result needs a
  // name because the paragraphs below are views into it.
  const std::string plain = strtran(text, "\r\n", "\n");
  std::size_t start = 0;
  while (true) {
    const std::size_t end = plain.find('\n', start);
    const std::string_view paragraph =
        std::string_view(plain).substr(start, end == std::string::npos ? std::string::npos : end - start);
    wrapParagraph(paragraph, width, lines);
    if (end == std::string::npos) break;
    // After a trailing break start equals the length, which substr still accepts, so "a\n" gives
    // "a" and an empty line.
    start = end + 1;
  }
  return lines;
}

void completeHead(ProjectHead& head, const std::string& number, const Date& today) {
  const ProjectHead defaults = {{today.text(), "0"}, {"QOR-Viewer", "0"}, {"ANSI", "0"},
                                {number, "0"},       {"", "0"},           {"1", "0"}};
  if (head.empty() || !number.empty()) {
    head.insert(head.end(), defaults.begin(), defaults.end());
  } else if (head.size() < kFixedElements) {
    // The missing elements come from the same positions of the defaults: a head of four gets only
    // the empty title and the "1".
    head.insert(head.end(), defaults.begin() + static_cast<long>(head.size()), defaults.end());
  }
}

bool isTemplateNumber(std::string_view number) { return startsWith(number, "99"); }

std::string joinedHeadText(const ProjectHead& head) {
  std::string joined;
  // Stored lines are joined by blanks, so their breaks at 100 vanish before the text is wrapped
  // anew at 70.
  for (std::size_t k = kFixedElements; k < head.size(); ++k) joined += head[k].text + " ";
  std::string text;
  for (const std::string& line : wrapWords(DELTAGS(joined, true), kShownWidth)) {
    if (!line.empty()) text += rtrim(line) + "\r\n";
  }
  return text;
}

ProjectHead savedHead(const ProjectHead& kept, const std::string& pickedDate, std::string_view text,
                      const std::string& number, const std::string& title, bool deleteAll) {
  if (deleteAll) return {};
  ProjectHead head;
  if (kept.size() < kFixedElements) {
    head = {{pickedDate, "0"}, {"QOR-Viewer", "0"}, {"ANSI", "0"}, {"", "0"}, {"", "0"}, {"1", "0"}};
  } else {
    // Only the fixed elements are carried over; the old text lines are dropped and rebuilt from
    // text.
    head.assign(kept.begin(), kept.begin() + kFixedElements);
  }
  // CR LF must go before the single LF, otherwise each pair would leave its CR in the text.
  std::string plain = strtran(strtran(alltrim(text), ";", " "), "\r\n", " ");
  plain = strtran(plain, "\n", " ");
  if (!plain.empty()) {
    for (const std::string& line : wrapWords(plain, kStoredWidth)) {
      if (!alltrim(line).empty()) head.push_back({alltrim(line), "1"});
    }
    // Text that consists of blanks or breaks alone may add no line; without this check the flag of
    // the sixth fixed element would be changed instead.
    if (head.size() > kFixedElements) head.back().flag = "0";
  }
  head[3].text = number;
  head[4].text = title;
  return head;
}

std::string HOL99TEXT(Prompter& owner, Context& context, const std::string& number) {
  CatalogueUse catalogue(owner, context);
  dbf::Table* table = catalogue.table();
  if (!table || !seekKey(table, number)) return {};
  // Declared at this level because preTexts may point into it until the function returns.
  TableObject ownPreTexts;
  dbf::Table* preTexts = context.tables.VT_Server.get();
  if (!SERVER_OK(context.tables.VT_Server)) {
    ownPreTexts = OPEN_SERVER(owner, context, context.folders.data / "VORTEXT.DBF");
    if (ownPreTexts && !openIndex(owner, *ownPreTexts, "INVOR", true)) ownPreTexts.reset();
    preTexts = ownPreTexts.get();
  }
  if (!preTexts) return {};
  // This sets the shared switch in the context, and the value stays after the call: true when the
  // pre-text table has records and the registry value is not "TRUE".
  context.switches.preText =
      preTexts->recordCount() > 0 && GETREG_EINZELWERT(context, "HKCU", "", "QORVText") != "TRUE";
  const std::string preText = VORTEXTSUCHE(*table, preTexts, context.switches.preText, true);
  const std::string longText = alltrim(DELTAGS(fieldText(*table, "PNOTIZ"), true));
  // Must be tested before the two are joined, as the CR LF between them would turn two empty texts
  // into two blank lines. With only the long text "A" the result is an empty line followed by "A".
  if (preText.empty() && longText.empty()) return {};
  std::string wrapped;
  for (const std::string& line : wrapWords(preText + "\r\n" + longText, kShownWidth)) wrapped += alltrim(line) + "\r\n";
  return wrapped;
}

}  // namespace common::project
