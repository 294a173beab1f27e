/*
 * Builds a GAEB 2000 file as text in three steps: headerLines opens the nested blocks,
 * positionLines is called once for each position in order, and closingLines ends what is still
 * open. Blocks is the state handed from position to position: it holds the current depth, the last
 * block number and the numbers of the open areas, so the same object has to go through all the
 * calls. Block numbers run on from blocks.lastBlock, which is 0 unless the caller sets it, while
 * the header itself uses numbers up to billBlockNumber + 4.
 */
#include "common/norm/gaeb2000_writer.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "common/norm/gaeb2000_format.h"
#include "common/norm/gaeb_text.h"
#include "common/strings/text.h"

namespace common::norm::gaeb2000 {

namespace {

// Block and key lines.
class Lines : public gaeb::IndentedLines<Lines> {
 public:
  using IndentedLines::IndentedLines;
  // The value goes in as it is, so key(2, "Wae", "EUR") gives two blanks and "[Wae]EUR[end]". Text
  // that needs RTF escapes has to be escaped before the call.
  Lines& key(int depth, std::string_view key, std::string_view value) { return at(depth, {"[", key, "]", value, kEnd}); }
  Lines& begin(int depth, std::string_view name, std::uint32_t number = 0) {
    return mark(depth, "#begin[", name, number);
  }
  Lines& end(int depth, std::string_view name, std::uint32_t number = 0) { return mark(depth, "#end[", name, number); }

 private:
  Lines& mark(int depth, std::string_view opening, std::string_view name, std::uint32_t number) {
    // Number 0 stands for a block without a number: "#begin[GAEB]", but "#begin[AG]5" for number
    // 5.
    const std::string digits = number > 0 ? std::to_string(number) : std::string();
    return at(depth, {opening, name, "]", digits});
  }
};

bool isSpecial(char c) { return c == '\\' || c == '{' || c == '}' || c == '\r'; }

// The offset of the first "\", "{", "}" or CR from at on (text.size() when there is none), looked for eight
// bytes at a time.
std::size_t nextSpecial(std::string_view text, std::size_t at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  const auto holds = [](std::uint64_t word, char c) {
    // A byte equal to c becomes 0 in x. Subtracting 1 from it borrows and sets its high bit, and
    // "& ~x" drops bytes whose high bit was already set in x. The borrow can also mark a byte
    // above a real match, so the result only tells that there is a match, not where.
    const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
    return (x - kOnes) & ~x & kHighs;  // not 0 exactly when a byte of word is c
  };
  // Reads whole words only while eight bytes are left. On a match it stops at the start of that
  // word, and the byte loop below finds the exact place; the same loop covers the last bytes of
  // the text.
  for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if ((holds(word, '\\') | holds(word, '{') | holds(word, '}') | holds(word, '\r')) != 0) break;
  }
  while (at < text.size() && !isSpecial(text[at])) ++at;
  return at;
}

// What the lines of a position usually take.
constexpr std::size_t kPositionReserved = 2048;

std::string orNotStated(const std::string& name) { return name.empty() ? "k.A." : name; }

// Takes two block numbers, number for the party and number + 1 for its address: 5 and 6 for "AG",
// 7 and 8 for "AN".
void party(Lines& lines, std::string_view block, std::uint32_t number, const std::string& name) {
  lines.begin(2, block, number);
  lines.begin(3, "Adresse", number + 1);
  lines.key(4, "Name1", orNotStated(name));
  lines.key(4, "PLZ", kPostcode);
  lines.end(3, "Adresse", number + 1);
  lines.end(2, block, number).gap();
}

void level(Lines& lines, std::uint32_t number, std::string_view type, std::string_view label, const std::string& length) {
  lines.begin(4, "LVGlied", number);
  lines.key(5, "Typ", type);
  // The "Position" level is passed an empty label and so gets no "Bez" line.
  if (!label.empty()) lines.key(5, "Bez", label);
  lines.key(5, "Laenge", length);
  lines.end(4, "LVGlied", number).gap();
}

// Begins an LV area at depth, its keys one deeper.
void beginArea(Lines& lines, int& depth, std::uint32_t number, const std::string& ordinal, const std::string& name) {
  lines.begin(depth, "LVBereich", number);
  // Changes the caller's depth, so whatever follows is nested in the area. The end line has to be
  // written one level back, which is why the callers use --d.
  ++depth;
  lines.key(depth, "OZ", ordinal).key(depth, "Bez", name).gap();
}

std::string rtf(std::string_view text) {
  std::string group(kRtfHead);
  group += rtfText(text);
  group += "} ";
  // The closing "[end]" is added here because the callers write the text with at(), not with
  // key().
  group += kEnd;
  return group;
}

}  // namespace

int billBlockNumber(int phase) {
  // Tests the same phases as GaebHeader::withContractor(). The two must agree, or the LV number no
  // longer follows the party blocks that headerLines writes.
  return (phase == 84 || phase == 86 ? kLastBlockWithContractor : kLastBlockWithoutContractor) + 1;
}

std::string headerLines(const gaeb::GaebHeader& header) {
  Lines lines(header.suppressBlanks);
  lines.begin(0, "GAEB").gap();
  lines.begin(1, "GAEBInfo", 1);
  lines.key(2, "Version", "1.2").key(2, "VersMon", "3").key(2, "VersJahr", "2002");
  lines.key(2, "Datum", header.date).key(2, "Uhrzeit", left(header.time, 5));
  lines.key(2, "ProgSystem", "QOR-Ravavezur").key(2, "ProgName", "GAEB2000-EXPORT").key(2, "Zeichensatz", "ANSI");
  lines.end(1, "GAEBInfo", 1).gap();

  lines.begin(1, "PrjInfo", 2);
  lines.key(2, "Name", left(header.projectName, 8)).key(2, "Bez", header.information);
  lines.key(2, "Wae", header.currency).key(2, "WaeBez", header.currencyLabel());
  if (!header.projectDescription.empty()) {
    lines.begin(2, "ZusText").key(3, "Text", "Projekt-Beschreibung:").end(2, "ZusText");
    lines.begin(2, "ZusText");
    // key() adds the "[end]" itself, so the group is put together here; rtf() would write it a
    // second time.
    lines.key(3, "TextRTF", std::string(kRtfHead) + rtfText(header.projectDescription) + "} ");
    lines.end(2, "ZusText");
  }
  lines.end(1, "PrjInfo", 2).gap();

  lines.begin(1, "Vergabe", 3);
  lines.key(2, "DP", std::to_string(header.phase)).gap();
  lines.begin(2, "VergabeInfo", 4).key(3, "Wae", header.currency).key(3, "WaeBez", header.currencyLabel());
  lines.end(2, "VergabeInfo", 4).gap();
  party(lines, "AG", 5, header.originName);
  if (header.withContractor()) party(lines, "AN", 7, header.recipientName);

  // For DA86 the LV block is 9, its information block 10 and the three levels 11 to 13.
  const int bill = billBlockNumber(header.phase);
  lines.begin(2, "LV", bill).gap();
  lines.begin(3, "LVInfo", bill + 1);
  lines.key(4, "Name", "QORDaten").key(4, "Bez", header.information).key(4, "Datum", header.date);
  lines.key(4, "KurzLang", "1").key(4, "BezZeit", "Minuten").gap();
  level(lines, bill + 2, "LVStufe", "Titel", header.outlineLength(1));
  level(lines, bill + 3, "LVStufe", "Untertitel", header.outlineLength(2));
  level(lines, bill + 4, "Position", "", header.outlineLength(3));
  if (header.phase == 86) {
    lines.key(4, "AnzEPAnteile", "2").key(4, "BezEPAnteil1", "Material").key(4, "BezEPAnteil2", "Lohn");
    lines.key(4, "BezZeit", "Minuten").key(4, "USt", gaeb::KOMMA2PUNKT(header.vat));
  }
  lines.end(3, "LVInfo", bill + 1).gap();
  return lines.text();
}

std::string rtfText(std::string_view text) {
  // One pass: the escapes, and "\par " for every CR LF.
  std::string rtf;
  rtf.reserve(text.size() + text.size() / 8);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = nextSpecial(text, at);
    // Copies the run before the special character in one piece. Bytes of multi-byte UTF-8
    // characters are 0x80 or higher and never match, so no character is split.
    rtf.append(text.data() + at, next - at);
    if (next == text.size()) break;
    at = next + 1;
    const char c = text[next];
    if (c != '\r') {
      rtf += '\\';
      rtf += c;
    } else if (at < text.size() && text[at] == '\n') {
      // The blank ends the RTF control word; without it the next letters would be read as part of
      // its name. "a{b", CR LF, "c" becomes "a\{b\par c".
      rtf += "\\par ";
      ++at;
    } else {
      // A CR without LF stays in the text, and so does a lone LF, which is never searched for.
      rtf += c;
    }
  }
  return rtf;
}

std::string positionLines(const gaeb::GaebItem& item, Blocks& blocks, bool noAreas, bool suppressBlanks) {
  Lines lines(suppressBlanks, kPositionReserved);
  int d = blocks.depth;
  std::uint32_t v = blocks.lastBlock;
  if (!noAreas) {
    // The inner area has to end first, and both end lines need the old block numbers, which are
    // overwritten just below. A new chapter must come with newGroup set, or it would be closed
    // while its group is still open.
    if (item.previous && item.newGroup) lines.end(--d, "LVBereich", blocks.groupBlock).gap();
    if (item.previous && item.newChapter) lines.end(--d, "LVBereich", blocks.chapterBlock).gap();
    // With depth 3 and lastBlock 11, a first position opens chapter 12 at depth 3 and group 13 at
    // depth 4. The position is then 14 at depth 5 and its description 15; the next one in the same
    // group gets 16 and 17.
    if (item.newChapter) {
      blocks.chapterBlock = ++v;
      beginArea(lines, d, v, item.chapterPart, item.chapterName);
    }
    if (item.newGroup) {
      blocks.groupBlock = ++v;
      beginArea(lines, d, v, item.chapterPart + item.groupPart, item.groupName);
    }
  }
  const bool priced = item.phase == 84 || item.phase == 86;
  const std::uint32_t p = v + 1;
  lines.begin(d, "Position", p);
  lines.key(d + 1, "OZ", item.ordinal);
  if (priced) lines.key(d + 1, "EPAufgl", "J");
  lines.key(d + 1, "Menge", item.quantity).key(d + 1, "ME", item.unit);
  if (priced) {
    lines.key(d + 1, "EP", item.unitPrice).key(d + 1, "EPAnteil1", item.materialPart);
    lines.key(d + 1, "EPAnteil2", item.wagePart).key(d + 1, "GB", item.total).key(d + 1, "Zeit", item.time);
  }
  lines.gap();
  lines.begin(d + 1, "Beschreibung", p + 1);
  if (!item.standardNumber.empty()) {
    lines.key(d + 2, "TLKNr", item.standardNumber).key(d + 2, "StLNr", item.standardNumber);
  }
  lines.at(d + 1, "[Kurztext]").at(d + 1, rtf(item.shortText));
  lines.at(d + 2, "[Langtext]").at(d + 2, rtf(item.longText));
  lines.end(d + 1, "Beschreibung", p + 1).gap();
  lines.end(d, "Position", p).gap();
  blocks.depth = d;
  blocks.lastBlock = p + 1;
  // std::move selects the text() that gives the buffer away; without it the text would be copied.
  return std::move(lines).text();
}

std::string closingLines(const Blocks& blocks, std::uint32_t billBlock, bool suppressBlanks) {
  Lines lines(suppressBlanks);
  int d = blocks.depth;
  // Stays 0 when no position was written or the areas were left out. Otherwise a group and a
  // chapter are open, and d goes back two levels, from 5 to 3.
  if (blocks.chapterBlock != 0) {
    lines.end(--d, "LVBereich", blocks.groupBlock).gap();
    lines.end(--d, "LVBereich", blocks.chapterBlock).gap();
  }
  // Depths and numbers mirror the begin lines of headerLines, so billBlock must be the
  // billBlockNumber of the same phase.
  lines.end(2, "LV", billBlock).gap();
  lines.end(1, "Vergabe", 3).gap();
  lines.end(0, "GAEB");
  return lines.text();
}

}  // namespace common::norm::gaeb2000
