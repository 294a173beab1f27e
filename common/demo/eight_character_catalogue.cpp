/*
 * Turns a few constant arrays of articles, positions and bill lines into the rows of a small
 * catalogue and then writes a project that refers to it. The tables are linked by number alone:
 * the fill functions derive GTINs, wholesaler numbers and line numbers through the same small
 * helpers, so a change to a helper reaches both sides of a link. Tables are created first, then
 * filled, then indexed, and the project comes last; the first failing step ends the run.
 */
#include "common/demo/eight_character_catalogue.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/calc/project_transfer.h"
#include "common/catalog/work_tables.h"
#include "common/demo/catalogue_tables.h"
#include "common/strings/number_helpers.h"
#include "common/tables/table_objects.h"
#include "dbf/table.h"

namespace common::demo {
namespace {

constexpr const char* kGln = "4399901";
constexpr const char* kRunning = "001";
constexpr const char* kCatalogue = "01";
constexpr const char* kManufacturer = "4012345000008";

// The empty strings as defaults let an unused slot be written as {} and still give blank fields,
// never a null pointer.
struct RawSlot {
  const char* code = "";
  const char* weight = "";
  const char* basis = "";
};

// One array entry feeds several tables: texts and prices go to ELDANORM, raw slots to Z_DATEN,
// times to BAUZEIT and the reference to REFERENZ.
struct Article {
  const char* reference;  // catalogue reference number (REFERENZ), "" for an article named by its GTIN
  const char* gtin;       // 12 digits, the check digit is added
  const char* bz1;
  const char* typ;
  const char* unit;
  const char* priceUnit;
  int price;  // GH01's net price in cents; GH02's is 10 % higher
  int listPrice;
  bool gh01;  // GH01 lists it (GH02 lists every article)
  RawSlot raw[4];
  double ae100, ae60;
  const char* metaReference;
};

// The order counts: lines() picks articles by index, so a new one belongs at the end. The last
// four digits of each GTIN stem must stay distinct, because wholesalerNumber() keeps only those.
const Article kArticles[] = {
    {"51000101", "400100100001", "NYM-J 3x1,5 mm²", "NYM-J 3X1,5", "13", "3", 8560, 11900, true,
     {{"01", "43", "150"}, {}, {}, {}}, 2.5, 1.5, ""},
    {"51000201", "400200100002", "NYY-J 5x16 mm²", "NYY-J 5X16 RM", "13", "3", 152000, 189000, false,
     {{"01", "768", "150"}, {"02", "120", "230"}, {"03", "90", "90"}, {"04", "1", "500"}}, 6, 3.6, "M-510002"},
    {"", "400300100003", "Nagelschelle 7-10 mm", "NS 10", "01", "3", 405, 540, true, {}, 0.5, 0.3, ""},
    {"", "400400100004", "Installationsrohr M20", "FBY-EL-F 20", "13", "4", 35000, 42000, true, {}, 1.2, 0.72, ""},
    {"", "401234567890", "Gerätedose", "UP 60", "01", "3", 1234, 1500, true, {}, 2.5, 1.5, ""},
    {"52000101", "400500100005", "Steckdoseneinsatz; Schuko", "SD 16", "01", "1", 450, 600, true, {}, 4, 2.4, ""},
};

std::string gtin(const Article& a) { return PRUEFZIFFER(a.gtin); }
// Drops the first eight of the twelve digits and puts the supplier's prefix before the rest: for
// 400100100001 GH01 gets "N-0001", GH02 "S-0001" and "DXL " falls through to "D0001". ELDANORM,
// Z_DATEN and REFERENZ all take the number from here.
std::string wholesalerNumber(const char* supplier, const Article& a) {
  const std::string code = supplier;
  return std::string(code == "GH01" ? "N-" : code == "GH02" ? "S-" : "D") + std::string(a.gtin).substr(8);
}
// Looks at the first slot only, so an article's raw materials must be entered from slot 0 on
// without a gap before them.
bool hasRaw(const Article& a) { return a.raw[0].code[0] != '\0'; }
// The number of a bill line or construction time: the reference, else the GTIN.
std::string lineNumber(const Article& a) { return a.reference[0] ? std::string(a.reference) : gtin(a); }

struct Position {
  const char* number;
  const char* info;
  const char* unit;
  double minutes, material;
  const char* shortText;
  const char* longText;
  const char* preText;
  const char* wageGroup;
  RawSlot raw[4];
};

const Position kPositions[] = {
    {"01.01.10", "NYM-J 3x1,5 mm² auf Putz verlegen", "13", 2.7, 0.95,
     "Mantelleitung NYM-J 3x1,5 mm² liefern und auf Putz verlegen; mit Nagelschellen",
     "Mantelleitung NYM-J 3x1,5 mm² nach DIN VDE 0250-204 liefern und auf Putz mit Nagelschellen befestigen.\r\n"
     "<B>Verlegung nach DIN VDE 0100-520.</B>",
     "Leitungen und Kabel liefern und fachgerecht verlegen.", "01", {{"CU", "43"}, {}, {}, {}}},
    {"01.01.20", "NYY-J 5x16 mm² verlegen", "13", 6.5, 18.1, "Kabel NYY-J 5x16 mm² liefern und verlegen.",
     "Kabel NYY-J 5x16 mm² RM liefern und auf vorhandener Kabeltrasse verlegen.", "", "11",
     {{"CU", "768"}, {"AL", "120"}, {"PB", "90"}, {"AG", "1"}}},
    {"01.02.10", "Installationsrohr M20 verlegen", "13", 1.32, 0.43, "Installationsrohr M20 verlegen.",
     "Installationsrohr flexibel M20 liefern und auf Putz verlegen, mit Schellen befestigen.", "", "01", {}},
    {"02.01.10", "Steckdose Schutzkontakt UP komplett", "01", 15, 12.34, "",
     "Schutzkontakt-Steckdose unter Putz komplett mit Gerätedose und Einsatz liefern und anschließen.", "", "01", {}},
    {"02.01.20", "Kabelschutz; Rohr kürzen", "01", 3, 0, "Kabel; Rohr kürzen und entgraten.", "", "", "", {}},
    {"02.02.10", "Sonderleistung nach Aufwand", "14", 60, 25,
     "Sonderleistung nach Aufwand: Einbau, Anschluss und Prüfung der vorhandenen Geräte vor Ort",
     "Nach Aufwand.", "", "00", {}},
};

struct Line {
  const char* position;
  const char* kind;  // "1" GTIN, "2" reference, "3" raw material or call
  std::string number;
  double quantity;
};

// Lines of one position must stand together, as fillLines() restarts its numbering whenever the
// position changes. 02.01.20 has only a copper line, and 02.02.10 names a reference that no
// article carries.
std::vector<Line> lines() {
  const Article& nym = kArticles[0];
  const Article& nyy = kArticles[1];
  const Article& clip = kArticles[2];
  const Article& tube = kArticles[3];
  const Article& box = kArticles[4];
  const Article& insert = kArticles[5];
  return {
      {"01.01.10", "2", lineNumber(nym), 1},    {"01.01.10", "1", lineNumber(clip), 4},
      {"01.01.10", "3", "CU", 0.043},           {"01.01.20", "2", lineNumber(nyy), 1},
      {"01.01.20", "1", lineNumber(clip), 2},   {"01.02.10", "1", lineNumber(tube), 1},
      {"01.02.10", "1", lineNumber(clip), 2},   {"02.01.10", "1", lineNumber(box), 2.5},
      {"02.01.10", "2", lineNumber(insert), 1}, {"02.01.20", "3", "CU", 0.01},
      {"02.02.10", "2", "59999999", 1},
  };
}

// Holds chapters and groups alike; the first five characters of each position in kPositions are
// one of the groups here.
void fillGroups(Appender& table) {
  const std::pair<const char*, const char*> groups[] = {{"01", "Kabel und Leitungen"},
                                                        {"01.01", "Mantelleitungen und Kabel"},
                                                        {"01.02", "Installationsrohre"},
                                                        {"02", "Schalter und Steckdosen"},
                                                        {"02.01", "Steckdosen"},
                                                        {"02.02", "Sonderleistungen"}};
  for (const auto& [group, name] : groups) table.add({{"GR", group}, {"BEZ", name}});
}

// ILN, LFDNR and KATALOG are the same constants that fillLines() writes, so a position and its
// lines agree in these fields as well as in LPOSNR.
void fillPositions(Appender& table) {
  for (const Position& p : kPositions) {
    table.add({{"LPOSNR", p.number},     {"ILN", kGln},           {"LFDNR", kRunning},          {"KATALOG", kCatalogue},
               {"JAHR", "26"},           {"MEH", p.unit},         {"AE", p.minutes},            {"MAT", p.material},
               {"INFO", p.info},         {"KNOTIZ", p.shortText}, {"PNOTIZ", p.longText},       {"NOTIZ", p.preText},
               {"LOHNGR", p.wageGroup},  {"LPOSNR_A", p.number},  {"ROHART1", p.raw[0].code},   {"ROHGEW1", p.raw[0].weight},
               {"ROHART2", p.raw[1].code}, {"ROHGEW2", p.raw[1].weight}, {"ROHART3", p.raw[2].code},
               {"ROHGEW3", p.raw[2].weight}, {"ROHART4", p.raw[3].code}, {"ROHGEW4", p.raw[3].weight}});
  }
}

void fillLines(Appender& table) {
  int number = 0;
  std::string position;
  for (const Line& l : lines()) {
    // Compares with the previous line's position before that is overwritten: the three lines of
    // 01.01.10 get 001, 002 and 003, and 01.01.20 starts at 001 again. The empty starting value
    // makes the very first line a change too.
    number = position == l.position ? number + 1 : 1;
    position = l.position;
    // Room for three digits and the terminator; snprintf would cut a longer number, 1000 becoming
    // "100".
    char listId[4];
    std::snprintf(listId, sizeof listId, "%03d", number);
    table.add({{"LPOSNR", l.position}, {"LPOSNR_A", l.position}, {"ILN", kGln},       {"LFDNR", kRunning},
               {"KATALOG", kCatalogue}, {"LIST_ID", listId},     {"SCHALTER", l.kind}, {"NUMMER", l.number},
               {"MENGE", l.quantity}});
  }
}

// Every article and reference number, the copper lines (no time) and the reference that REFERENZ lacks.
void fillTimes(Appender& table) {
  // Kind and number are chosen by the same test as in lineNumber(), so a time carries the same
  // SCHALTER and NUMMER as the bill lines that use the article.
  for (const Article& a : kArticles) {
    table.add({{"SCHALTER", a.reference[0] ? "2" : "1"}, {"NUMMER", lineNumber(a)}, {"KATALOG", kCatalogue},
               {"AE100", a.ae100}, {"AE60", a.ae60}, {"STCKL", false}});
  }
  table.add({{"SCHALTER", "3"}, {"NUMMER", "CU"}, {"KATALOG", kCatalogue}, {"AE100", 0.0}, {"AE60", 0.0}});
  table.add({{"SCHALTER", "2"}, {"NUMMER", "59999999"}, {"KATALOG", kCatalogue}, {"AE100", 5.0}, {"AE60", 3.0}});
}

// GH01 links by its own number, GH02 by GTIN; the heavy cable has a reference of GH02 only.
void fillReferences(Appender& table) {
  for (const Article& a : kArticles) {
    // Articles without a reference are named by GTIN in the bill lines and need no link; the three
    // with one give five rows.
    if (!a.reference[0]) continue;
    for (const char* supplier : {"GH01", "GH02"}) {
      // Building a std::string makes this compare the text; two const char pointers would compare
      // addresses.
      const bool gh02 = supplier == std::string("GH02");
      if (!gh02 && !a.gh01) continue;
      table.add({{"GH_KZ1", "RIRE"}, {"NUMMER", a.reference}, {"KATALOG", kCatalogue}, {"GH_KZ", supplier},
                 {"SCHALTER", gh02 ? "1" : "3"}, {"ART_NUM", gh02 ? gtin(a) : wholesalerNumber(supplier, a)}});
    }
  }
}

// The publisher's articles first (every one, the base a wholesaler's own file is linked by), then GH01's
// and GH02's.
void fillArticles(Appender& table) {
  // The blank in "DXL " belongs to the code and is written to GH_KZ. Six articles for it, five for
  // GH01 and six for GH02 make 17 rows.
  for (const char* supplier : {"DXL ", "GH01", "GH02"}) {
    const bool gh02 = supplier == std::string("GH02");
    for (const Article& a : kArticles) {
      if (supplier == std::string("GH01") && !a.gh01) continue;
      // Works in whole cents and cuts the remainder: 1234 × 11 / 10 gives 1357. The publisher's
      // rows carry the same prices as GH01's, and list prices are raised for GH02 in the same way.
      const auto cents = [gh02](int value) { return std::to_string(gh02 ? value * 11 / 10 : value); };
      // For a cable, KP_Z and KP_NR repeat the manufacturer and wholesaler number under which
      // fillRawMaterialRecords() stores the wholesalers' records; other articles leave RKZ and
      // both key fields blank.
      table.add({{"GH_KZ", supplier},      {"EAN", gtin(a)},      {"HSN", a.typ},          {"GHN", wholesalerNumber(supplier, a)},
                 {"BZ1", a.bz1},           {"TYP", a.typ},        {"HNAME", "Demo-Hersteller"}, {"MGE", a.unit},
                 {"VMG", "100"},           {"PEH", a.priceUnit},  {"PKZ", "1"},            {"LPKZ", "1"},
                 {"PRS", cents(a.price)},  {"LPRS", cents(a.listPrice)}, {"WAEHRUNG", "EUR"},
                 {"RKZ", hasRaw(a) ? "1" : ""}, {"KP_Z", hasRaw(a) ? kManufacturer : ""},
                 {"KP_NR", hasRaw(a) ? wholesalerNumber(supplier, a) : ""}, {"METAREFNR", a.metaReference}});
    }
  }
}

void fillRawMaterialRecords(Appender& table) {
  for (const char* supplier : {"GH01", "GH02"}) {
    for (const Article& a : kArticles) {
      // Must leave out the same articles as fillArticles() does for GH01. Three records result:
      // the light cable for both wholesalers, the heavy one for GH02.
      if (!hasRaw(a) || (supplier == std::string("GH01") && !a.gh01)) continue;
      table.add({{"GH_KZ", supplier},      {"KP_Z", kManufacturer},   {"KP_NR", wholesalerNumber(supplier, a)},
                 {"RA1", a.raw[0].code},   {"RG1", a.raw[0].weight},  {"RB1", a.raw[0].basis},
                 {"RA2", a.raw[1].code},   {"RG2", a.raw[1].weight},  {"RB2", a.raw[1].basis},
                 {"RA3", a.raw[2].code},   {"RG3", a.raw[2].weight},  {"RB3", a.raw[2].basis},
                 {"RA4", a.raw[3].code},   {"RG4", a.raw[3].weight},  {"RB4", a.raw[3].basis}});
    }
  }
}

void fillRawMaterials(Appender& table) {
  // The bases equal those in the articles' raw slots, while the kinds are the letter codes used by
  // the positions and the copper lines.
  const std::pair<const char*, const char*> bases[] = {{"CU", "150"}, {"AL", "230"}, {"PB", "90"}, {"AG", "500"}};
  for (const auto& [kind, basis] : bases) table.add({{"ROHART", kind}, {"ROHBASIS", basis}});
}

void fillSuppliers(Appender& table) {
  table.add({{"KZ", "GH01"}, {"GH", "Elektro-Großhandel Nord"}, {"POS", " 2"}});
  table.add({{"KZ", "GH02"}, {"GH", "Elektrohandel Süd"}, {"POS", " 3"}});
}

// Head rows, every position, one twice, and a number the catalogue does not hold.
bool writeProject(Prompter& owner, const Context& context) {
  // 01.01.10 and 01.02.10 come twice, the second time under the "*T03" head row, so a reader of
  // the project cannot take the position number as unique. The head rows get a quantity of 1 like
  // the others.
  const std::pair<const char*, const char*> rows[] = {
      {"*T01", "Angebot DATANORM-Demo"}, {"*T02", "Neubau Musterstraße 1"}, {"01.01.10", ""}, {"01.01.20", ""},
      {"01.02.10", ""}, {"02.01.10", ""}, {"02.01.20", ""}, {"03.01.10", "fehlt im Katalog"}, {"02.02.10", ""},
      {"*T03", "Nachtrag"}, {"01.01.10", ""}, {"01.02.10", ""}};
  // The table has to exist before it can be opened below.
  if (!catalog::CREATEPROJEKT(owner, context, std::string(kEightCharacterProject))) return false;
  std::unique_ptr<dbf::Table> table;
  dbf::Status status = dbf::Table::open(calc::projectTablePath(context, std::string(kEightCharacterProject)), {}, table);
  for (const auto& [number, info] : rows) {
    // Also catches a failed open, after which the table pointer must not be used; a failed append
    // ends the loop at the next turn.
    if (!status) break;
    status = appendRecord(*table, {{"LPOSNR", number}, {"INFO", info}, {"MENGE", 1.0}});
  }
  // The result of closing counts as well, so an error that shows up only then still makes the
  // function fail. After an earlier error the first status is kept.
  if (status) status = table->close();
  if (!status) owner.error("Fehler", "Das Demo-Projekt konnte nicht geschrieben werden.");
  return static_cast<bool>(status);
}

}  // namespace

// The && chain runs from left to right and stops at the first false, leaving the tables filled so
// far as they are. Indexes are built only after the last table has its rows.
bool buildEightCharacterCatalogue(Prompter& owner, Context& context) {
  if (!createCatalogueTables(owner, context)) return false;
  const auto fill = [&](const char* name, void (*content)(Appender&)) {
    return fillTable(owner, context, name, content);
  };
  return fill("GRUPPEN", fillGroups) && fill("QOR", fillPositions) && fill("MATERIAL", fillLines) &&
         fill("BAUZEIT", fillTimes) && fill("REFERENZ", fillReferences) && fill("ELDANORM", fillArticles) &&
         fill("Z_DATEN", fillRawMaterialRecords) && fill("ROHSTOFF", fillRawMaterials) &&
         fill("GHKZ", fillSuppliers) && buildCatalogueIndexes(owner, context) && writeProject(owner, context);
}

}  // namespace common::demo
