/*
 * Computes a catalogue of any requested size from running numbers, without random values or stored
 * intermediate lists, so the same size gives the same rows each time. Articles, positions and
 * references are plain indexes that small helpers turn into GTINs, numbers and keys. Each table is
 * generated on its own by recomputing those values, and the links between tables hold only as long
 * as the methods use the same helpers and the same rules for line kinds. Tables are created first
 * and indexed last.
 */
#include "common/demo/generated_catalogue.h"

#include "common/demo/catalogue_tables.h"
#include "common/strings/number_helpers.h"
#include "common/strings/text.h"

namespace common::demo {
namespace {

constexpr const char* kGln = "4399901";
constexpr const char* kManufacturer = "4012345000008";

std::string digits(std::uint64_t value, long width) { return padl(std::to_string(value), width, "0"); }

// The base keeps the value at twelve digits for every 32-bit article index, the length to which
// the check digit is added.
std::string gtinOf(std::uint32_t article) { return PRUEFZIFFER(std::to_string(400000000000ULL + article)); }
std::string numberOf(std::uint32_t article) { return "D" + digits(article, 8); }
std::string referenceOf(std::uint64_t reference) { return "R" + digits(reference, 7); }
// rawMaterialRecords() steps by the same 20; change both together, or articles marked with raw
// material lose their records.
bool hasRawMaterial(std::uint32_t article) { return article % 20 == 0; }

// The words the position and pre-texts are made of; each text takes its own run of them.
constexpr const char* kWords[] = {"Leitung", "liefern", "und", "verlegen", "Abzweigdose", "Aufputz", "Unterputz",
                                  "Kabelkanal", "Schalter", "Steckdose", "einschließlich", "Befestigung",
                                  "Anschluss", "Prüfung", "Dokumentation", "nach", "DIN", "VDE", "Verteiler",
                                  "Schutzrohr", "Klemme", "Feuchtraum", "Installation", "Montage"};
constexpr std::size_t kWordCount = sizeof kWords / sizeof kWords[0];

// About count words from the text's own start.
std::string wordsText(std::uint64_t seed, std::size_t count) {
  std::string text;
  for (std::size_t n = 0; n < count; ++n) {
    if (!text.empty()) text += ' ';
    text += kWords[(seed * 7 + n * (seed % 5 + 1)) % kWordCount];
  }
  return text;
}

// Every third position takes its pre-text from VORTEXT.DBF, one pre-text per 30 positions.
// Keys hold two points, as pre-text numbers do.
std::string preTextKey(std::uint32_t position) {
  // Integer division puts 30 positions on one key: 0 to 29 give "VT.0000.00", and 3030 gives 101,
  // thus "VT.0001.01".
  return "VT." + digits(position / 30 / 100, 4) + "." + digits(position / 30 % 100, 2);
}

// Positions "01.01.00010" onwards: 100 per group, 20 groups per chapter.
std::string positionOf(std::uint32_t position) {
  // Position 2345 becomes "02.04.00460": chapter 1 + 1, group 1 + 23 % 20, number (45 + 1) × 10.
  // Two chapter digits suffice up to position 197999.
  return digits(1 + position / 2000, 2) + "." + digits(1 + position / 100 % 20, 2) + "." +
         digits((position % 100 + 1) * 10, 5);
}

// Holds nothing but the size, and its methods are const, so the tables can be generated in any
// order. The outer loops test the table's status and stop after a failed append.
class Generator {
 public:
  explicit Generator(const GeneratedCatalogueSize& size) : m_size(size) {}

  // The article of line j of position p, spread over the whole table.
  std::uint32_t articleOf(std::uint32_t p, std::uint32_t j) const {
    return static_cast<std::uint32_t>((std::uint64_t(p) * m_size.linesPerPosition + j) * 2654435761ULL %
                                      m_size.articles);
  }
  // The reference of a reference line: two per position.
  std::uint64_t referenceFor(std::uint32_t p, std::uint32_t j) const { return std::uint64_t(p) * 2 + j % 2; }

  void articles(Appender& table) const {
    for (std::uint32_t a = 0; a < m_size.articles + m_size.otherArticles && table.status(); ++a) {
      // Indexes from m_size.articles on are GH01's further articles; no record is generated for
      // them in Z_DATEN, so they must not be marked.
      const bool raw = a < m_size.articles && hasRawMaterial(a);
      // The price products are taken in 64 bits so that large indexes don't wrap. Article 3000
      // gives 111000 % 100000 = 11000, thus PRS 11100 and LPRS 11200; the list price is always 100
      // higher.
      table.add({{"GH_KZ", a < m_size.articles ? "DXL " : "GH01"},
                 {"EAN", gtinOf(a)},
                 {"HSN", "H" + digits(a, 8)},
                 {"GHN", numberOf(a)},
                 {"BZ1", "Artikel " + std::to_string(a)},
                 {"BZ2", "Beschreibung"},
                 {"HNAME", "Hersteller " + std::to_string(a % 250)},
                 {"TYP", "T" + std::to_string(a % 997)},
                 {"MGE", a % 3 == 0 ? "13" : "01"},
                 {"PEH", std::to_string(1 + a % 4)},
                 {"PRS", std::to_string(100 + std::uint64_t(a) * 37 % 100000)},
                 {"PKZ", "1"},
                 {"LPRS", std::to_string(200 + std::uint64_t(a) * 37 % 100000)},
                 {"LPKZ", "1"},
                 {"EPRS", a % 7 == 0 ? std::to_string(90 + std::uint64_t(a) * 37 % 90000) : ""},
                 {"RBS", a % 3 == 0 ? "1000" : ""},
                 {"ERBS", a % 5 == 0 ? "300" : ""},
                 {"RKZ", raw ? "1" : ""},
                 {"KP_Z", raw ? kManufacturer : ""},
                 {"KP_NR", raw ? numberOf(a) : ""}});
    }
  }

  void rawMaterialRecords(Appender& table) const {
    for (std::uint32_t a = 0; a < m_size.articles && table.status(); a += 20) {
      table.add({{"GH_KZ", "DXL "},
                 {"KP_Z", kManufacturer},
                 {"KP_NR", numberOf(a)},
                 {"RA1", "01"},
                 {"RG1", std::to_string(1000 + a % 5000)},
                 {"RB1", "150"},
                 {"RA2", a % 40 == 0 ? "02" : ""},
                 {"RG2", a % 40 == 0 ? "300" : ""},
                 {"RB2", a % 40 == 0 ? "230" : ""}});
    }
  }

  void positions(Appender& table) const {
    for (std::uint32_t p = 0; p < m_size.positions && table.status(); ++p) {
      // The remainder by three decides the pre-text: 0 refers to VORTEXT, 1 carries its own in
      // NOTIZ, 2 has none. The number after "Los" keeps long texts distinct although the word
      // pattern repeats.
      table.add({{"LPOSNR", positionOf(p)},
                 {"ILN", kGln},
                 {"LFDNR", "001"},
                 {"KATALOG", "01"},
                 {"INFO", "Position " + std::to_string(p)},
                 {"KNOTIZ", "Kurztext der Position " + std::to_string(p)},
                 {"PNOTIZ", wordsText(p, 30) + " Los " + std::to_string(p) + ". " + wordsText(p + 11, 15)},
                 {"METAVTNR", p % 3 == 0 ? preTextKey(p) : ""},
                 {"NOTIZ", p % 3 == 1 ? wordsText(p + 3, 12) : ""}});
    }
  }

  void preTexts(Appender& table) const {
    // One row per key of preTextKey(), so the step must equal the 30 positions that share a key.
    for (std::uint32_t p = 0; p < m_size.positions && table.status(); p += 30) {
      table.add({{"VT_ID", preTextKey(p)}, {"VT_KURZ", "Vortext " + std::to_string(p / 30)},
                 {"VT_BEZ", wordsText(p + 5, 25)}});
    }
  }

  // Lines, and with them the construction times of their numbers and the references they name.
  void lines(Appender& table) const {
    for (std::uint32_t p = 0; p < m_size.positions && table.status(); ++p) {
      for (std::uint32_t j = 0; j < m_size.linesPerPosition; ++j) {
        std::string kind = "3";
        std::string number;
        std::string called;
        double quantity = 1 + (p + j) % 10;
        // The line kind repeats every eight lines: four GTINs, two references, copper, one call.
        // times() and references() repeat this split and must follow any change to it.
        switch (j % 8) {
          case 0:
          case 1:
          case 2:
          case 3:
            kind = "1";
            number = gtinOf(articleOf(p, j));
            break;
          case 4:
          case 5:
            kind = "2";
            number = referenceOf(referenceFor(p, j));
            break;
          case 6:
            number = "CU";
            quantity = 0.05;
            break;
          default:
            // Calls the position before. Position 0 has none and calls position 1, or itself when
            // it is the only one, since 1 % 1 is 0.
            called = positionOf(p == 0 ? 1 % m_size.positions : p - 1);
            break;
        }
        table.add({{"LPOSNR", positionOf(p)},
                   {"ILN", kGln},
                   {"LFDNR", "001"},
                   {"KATALOG", "01"},
                   {"LIST_ID", digits(j + 1, 3)},
                   {"SCHALTER", kind},
                   {"NUMMER", number},
                   {"MENGE", quantity},
                   {"LPOSNR_REK", called},
                   {"MENGE_REK", called.empty() ? 0.0 : 1.0}});
      }
    }
  }

  void times(Appender& table) const {
    for (std::uint32_t p = 0; p < m_size.positions && table.status(); ++p) {
      for (std::uint32_t j = 0; j < m_size.linesPerPosition; ++j) {
        std::string number;
        // Copper and call lines get no time. An article or reference hit by several lines gets a
        // row for each of them.
        if (j % 8 < 4)
          number = gtinOf(articleOf(p, j));
        else if (j % 8 < 6)
          number = referenceOf(referenceFor(p, j));
        else
          continue;
        // AE60 is 0.6 times AE100: for p 3 and j 2 the remainder is 5, giving 3.5 and 2.1.
        table.add({{"SCHALTER", j % 8 < 4 ? "1" : "2"},
                   {"NUMMER", number},
                   {"KATALOG", "01"},
                   {"AE100", 1 + (p + j) % 30 / 2.0},
                   {"AE60", 0.6 + (p + j) % 30 * 0.3},
                   {"STCKL", (p + j) % 50 == 0}});
      }
    }
  }

  void references(Appender& table) const {
    for (std::uint32_t p = 0; p < m_size.positions && table.status(); ++p) {
      for (std::uint32_t j = 4; j < 6 && j < m_size.linesPerPosition; ++j) {
        const std::string reference = referenceOf(referenceFor(p, j));
        // Another wholesaler's row first, so that choosing "DXL " walks.
        table.add({{"GH_KZ1", "RIRE"},
                   {"NUMMER", reference},
                   {"KATALOG", "01"},
                   {"GH_KZ", "GH01"},
                   {"SCHALTER", "3"},
                   {"ART_NUM", "N" + reference}});
        table.add({{"GH_KZ1", "RIRE"},
                   {"NUMMER", reference},
                   {"KATALOG", "01"},
                   {"GH_KZ", "DXL "},
                   {"SCHALTER", "3"},
                   {"ART_NUM", numberOf(articleOf(p, j))}});
      }
    }
  }

 private:
  GeneratedCatalogueSize m_size;
};

void rawMaterials(Appender& table) {
  // The first pair fixes the element type, which lets the others be bare braces.
  for (const auto& [kind, basis] : {std::pair{"CU", "150"}, {"AL", "230"}, {"AG", "500"}, {"PB", "90"}}) {
    table.add({{"ROHART", kind}, {"ROHBASIS", basis}});
  }
}

}  // namespace

bool buildGeneratedCatalogue(Prompter& owner, Context& context, const GeneratedCatalogueSize& size) {
  // Zero articles or positions would make the remainders in articleOf() and lines() divide by
  // zero, so they are refused before any table is created. Zero lines per position is accepted and
  // leaves MATERIAL, BAUZEIT and REFERENZ without rows.
  if (size.articles == 0 || size.positions == 0 || !createCatalogueTables(owner, context)) return false;
  const Generator g(size);
  return fillTable(owner, context, "ELDANORM", [&](Appender& t) { g.articles(t); }) &&
         fillTable(owner, context, "Z_DATEN", [&](Appender& t) { g.rawMaterialRecords(t); }) &&
         fillTable(owner, context, "QOR", [&](Appender& t) { g.positions(t); }) &&
         fillTable(owner, context, "VORTEXT", [&](Appender& t) { g.preTexts(t); }) &&
         fillTable(owner, context, "MATERIAL", [&](Appender& t) { g.lines(t); }) &&
         fillTable(owner, context, "BAUZEIT", [&](Appender& t) { g.times(t); }) &&
         fillTable(owner, context, "REFERENZ", [&](Appender& t) { g.references(t); }) &&
         fillTable(owner, context, "ROHSTOFF", rawMaterials) && buildCatalogueIndexes(owner, context);
}

}  // namespace common::demo
