/*
 * Builds a small, self-consistent electrical catalogue in the data folder from constant tables of
 * products, suppliers and positions. buildDemoCatalogue creates the empty tables, runs one fill
 * function per table and then builds the indexes. The article numbers, GTINs, prices and bill line
 * numbers are not stored but derived from the product list by small helpers, so the records of
 * different tables refer to each other by the same values. The order of the product list matters,
 * because the bill lines pick products by their index.
 */
#include "common/demo/demo_catalogue.h"

#include <array>
#include <cmath>
#include <string>

#include "common/demo/catalogue_tables.h"
#include "common/strings/number_helpers.h"
#include "common/tables/table_objects.h"

namespace common::demo {
namespace {

// fillPositions and fillLines both write kGln, kRunning and kCatalogue, so a position and its bill
// lines carry the same identity. The construction times and references repeat kCatalogue.
constexpr const char* kGln = "4399901";
constexpr const char* kRunning = "001";
constexpr const char* kCatalogue = "01";
constexpr const char* kManufacturer = "4012345000008";  // KP_Z of the raw-material records

// The texts go unchanged into one RA, RG and RB group of Z_DATEN. The basis repeats the value that
// fillRawMaterials writes for the same metal, such as 150 for copper, so both places have to
// change together.
struct RawSlot {
  const char* code;  // "01" CU, "02" AL, "03" PB, "04" AG
  const char* weight;
  const char* basis;
};

// One article as the publisher lists it. fillArticles turns it into one record per supplier, with
// prices scaled by the supplier's percentage. The last five digits of gtin become the running part
// of the wholesaler's number, so they must differ between products.
struct Product {
  const char* reference;  // catalogue reference (REFERENZ); "" for an article named by its GTIN
  const char* gtin;       // 12 digits, the check digit is added
  const char* description;
  const char* description2;
  const char* type;
  const char* unit;       // MGE
  const char* packaging;  // VMG
  const char* priceUnit;  // PEH
  int price;              // PRS of DXL in cents
  int listPrice;          // LPRS
  int ownPrice;           // EPRS, 0 for blank
  // 1000 is 10 percent. Unlike the prices, the discounts are written unscaled and are the same for
  // every supplier; 0 becomes a blank field.
  int discount;           // RBS in hundredths of a percent
  int ownDiscount;        // ERBS
  bool url;
  bool longText;
  // Filled from the front: hasRawMaterial looks at the first slot only, so a metal placed behind
  // an empty first slot would be ignored.
  std::array<RawSlot, 4> raw;  // empty codes: no raw material
  double ae100;
  double ae60;
  // Set for the switch, whose ae60 of 7 is not 60 percent of its ae100 of 10. For the other
  // products ae60 is exactly that share, as in 2.5 and 1.5 for the first cable.
  bool changedTimes;
};

constexpr RawSlot kNone{"", "", ""};

const Product kProducts[] = {
    {"100001",
     "401234500001",
     "NYM-J 3x1,5 mm²",
     "Mantelleitung grau",
     "NYM-J 3X1,5",
     "13",
     "100",
     "3",
     8560,
     11900,
     0,
     0,
     0,
     false,
     true,
     {{{"01", "4300", "150"}, kNone, kNone, kNone}},
     2.5,
     1.5,
     false},
    {"100002",
     "401234500002",
     "NYY-J 5x16 mm²",
     "Kabel schwarz",
     "NYY-J 5X16 RM",
     "13",
     "50",
     "3",
     152000,
     189000,
     0,
     1000,
     0,
     true,
     true,
     {{{"01", "76800", "150"}, {"02", "1200", "230"}, {"03", "900", "90"}, {"04", "10", "500"}}},
     6,
     3.6,
     false},
    {"",
     "401234500003",
     "Aus-/Wechselschalter UP",
     "Wippe separat",
     "5TA2155",
     "01",
     "10",
     "1",
     2000,
     2500,
     1234,
     1000,
     500,
     true,
     true,
     {kNone, kNone, kNone, kNone},
     10,
     7,
     true},
    {"200001",
     "401234500004",
     "Wippe reinweiß",
     "für Aus-/Wechselschalter",
     "5TG6251",
     "01",
     "10",
     "1",
     350,
     480,
     0,
     1500,
     0,
     false,
     false,
     {kNone, kNone, kNone, kNone},
     1,
     0.6,
     false},
    {"",
     "401234500005",
     "Geräteverbindungsdose",
     "tief, 60 mm",
     "GD 60",
     "01",
     "25",
     "2",
     4590,
     5400,
     0,
     0,
     0,
     true,
     false,
     {kNone, kNone, kNone, kNone},
     8,
     4.8,
     false},
    {"",
     "401234500006",
     "Installationsrohr M20",
     "flexibel, grau",
     "FBY-EL-F 20",
     "13",
     "50",
     "4",
     35000,
     42000,
     0,
     0,
     300,
     false,
     false,
     {kNone, kNone, kNone, kNone},
     1.2,
     0.72,
     false},
    {"",
     "401234500007",
     "Nagelschelle 7-10 mm",
     "weiß",
     "NS 10",
     "01",
     "100",
     "3",
     450,
     600,
     0,
     0,
     0,
     false,
     false,
     {kNone, kNone, kNone, kNone},
     0.5,
     0.3,
     false},
};

// The code of the publisher is padded with a blank to four characters, and fillReferences compares
// against that exact text. Changing it here alone would give the publisher reference records too.
struct Supplier {
  const char* code;
  const char* numberPrefix;  // of the wholesaler's article numbers GHN
  int percent;               // prices relative to the publisher's
};

const Supplier kSuppliers[] = {{"DXL ", "D", 100}, {"GH01", "N-", 90}, {"GH02", "S-", 110}};

// Bill lines, construction times, references, articles and article URLs all take the GTIN from
// here, so they agree on the form with the check digit.
std::string gtinOf(const Product& product) { return PRUEFZIFFER(product.gtin); }

// The wholesaler's article number: its prefix and the GTIN's running part.
std::string wholesalerNumber(const Supplier& supplier, const Product& product) {
  // Drops the first seven of the 12 digits: 401234500001 leaves 00001, which gives D00001, N-00001
  // and S-00001 for the three suppliers. A gtin shorter than seven characters would make substr
  // throw.
  return supplier.numberPrefix + std::string(product.gtin).substr(7);
}

// Scales a price and rounds it to the nearest whole cent: 1234 at 90 percent is 1110.6 and becomes
// "1111", at 110 percent 1357.4 becomes "1357". A price of 0 means not given and yields a blank
// text instead of "0".
std::string cents(int value, int percent) {
  return value == 0 ? "" : std::to_string(static_cast<long>(std::lround(value * percent / 100.0)));
}

bool hasRawMaterial(const Product& product) { return product.raw[0].code[0] != '\0'; }

// The line number of a bill-of-material line's catalogue data: reference or GTIN.
std::string lineNumber(const Product& product) {
  // The kind stored beside this number has to match the choice made here: "2" for a reference, "1"
  // for a GTIN. fillTimes derives the kind by the same test, while lines() spells it out by hand.
  return product.reference[0] != '\0' ? std::string(product.reference) : gtinOf(product);
}

// One record of QOR. A position brings its own preText, or the key of a shared text from
// fillPreTexts, or neither; no entry has both. The first five characters of its number name a
// group that fillGroups writes.
struct Position {
  const char* number;
  const char* info;
  const char* unit;
  // Sum of ae60 times quantity over the bill lines that are not deleted. 01.01.00010 has 1.5 + 4 x
  // 0.3 = 2.70, and 02.01.00020 has 7 + 0.6 + 4.8 + 12 x 1.5 + 48 x 0.3 = 44.80. For 01.01.00020
  // the lines give 3.6 + 2 x 0.3 = 4.2 against the stored 6.5. A change to a product's times or to
  // a bill quantity must be carried over here.
  double minutes;   // AE, book value
  double material;  // MAT, book value
  const char* shortText;
  const char* longText;
  const char* preText;     // NOTIZ
  const char* preTextKey;  // METAVTNR
  const char* rawKind;     // ROHART1
  // A hundredth of the weight text in the product's first raw slot: 43 against 4300 and 768
  // against 76800. The copper line of 01.01.00010 carries a thousandth of this figure, 0.043.
  const char* rawWeight;
  const char* wageGroup;   // LOHNGR
};

// The book values agree with what the bill evaluation gives for the default wholesaler, except those of
// 01.01.00020, which differ on purpose so that the position window shows its difference marker.
const Position kPositions[] = {
    {"01.01.00010", "NYM-J 3x1,5 mm² auf Putz verlegen", "13", 2.70, 0.95,
     "Mantelleitung NYM-J 3x1,5 mm² liefern und auf Putz verlegen.",
     "Mantelleitung NYM-J 3x1,5 mm² nach DIN VDE 0250-204 liefern und auf Putz mit Nagelschellen befestigen, "
     "einschließlich Befestigungsmaterial.",
     "", "01.01.1", "CU", "43", "11"},
    {"01.01.00020", "NYY-J 5x16 mm² verlegen", "13", 6.5, 18.10, "Kabel NYY-J 5x16 mm² liefern und verlegen.",
     "Kabel NYY-J 5x16 mm² RM liefern und auf vorhandener Kabeltrasse verlegen.", "", "01.01.1", "CU", "768", "11"},
    {"01.02.00010", "Installationsrohr M20 verlegen", "13", 1.32, 0.43, "Installationsrohr M20 verlegen.",
     "Installationsrohr flexibel M20 liefern und auf Putz verlegen, mit Schellen befestigen.", "", "", "", "", "11"},
    {"02.01.00010", "Ausschalter UP einbauen", "01", 12.40, 17.82, "Ausschalter unter Putz einbauen.",
     "Aus-/Wechselschalter unter Putz mit Wippe reinweiß in vorhandene Gerätedose einbauen und anschließen.",
     "Schalterprogramm reinweiß.", "", "", "", "12"},
    {"02.01.00020", "Ausschaltung komplett", "01", 44.80, 29.22, "Ausschaltung komplett herstellen.",
     "Ausschaltung komplett mit Schalter, Dose und 12 m Zuleitung NYM-J 3x1,5 mm² herstellen.",
     "Komplettleistungen: Zuleitung bis 12 m enthalten.", "", "", "", "12"},
};

// One record of MATERIAL. The number is a std::string because it is computed from a product,
// except on the kind 3 line, which names the metal itself.
struct Line {
  const char* position;
  const char* listId;
  const char* kind;
  std::string number;
  double quantity;
  const char* called;
  double callQuantity;
  const char* note;
  bool deleted;
};

// Products are picked by index, so reordering kProducts would silently put other articles into the
// bills. The lines taken over from 01.01.00010 hold its quantities times 12, which makes 12 of
// cable and 4 x 12 = 48 clips; its copper line is not taken over.
std::vector<Line> lines() {
  const Product& nym = kProducts[0];
  const Product& nyy = kProducts[1];
  const Product& sw = kProducts[2];
  const Product& rocker = kProducts[3];
  const Product& box = kProducts[4];
  const Product& tube = kProducts[5];
  const Product& clip = kProducts[6];
  return {
      {"01.01.00010", "001", "2", lineNumber(nym), 1, "", 0, "", false},
      {"01.01.00010", "002", "1", lineNumber(clip), 4, "", 0, "", false},
      {"01.01.00010", "003", "3", "CU", 0.043, "", 0, "Kupferanteil", false},
      {"01.01.00020", "001", "2", lineNumber(nyy), 1, "", 0, "", false},
      {"01.01.00020", "002", "1", lineNumber(clip), 2, "", 0, "", false},
      {"01.02.00010", "001", "1", lineNumber(tube), 1, "", 0, "", false},
      {"01.02.00010", "002", "1", lineNumber(clip), 2, "", 0, "", false},
      {"02.01.00010", "001", "1", lineNumber(sw), 1, "", 0, "", false},
      {"02.01.00010", "002", "2", lineNumber(rocker), 1, "", 0, "", false},
      {"02.01.00010", "003", "1", lineNumber(box), 1, "", 0, "", false},
      // The lines taken over from called positions stand in the bill, marked with the called position:
      // the switch once (call quantity stored), 12 m of cable (call quantity still to be settled).
      {"02.01.00020", "001", "1", lineNumber(sw), 1, "02.01.00010", 1, "Schalter einbauen", false},
      {"02.01.00020", "002", "2", lineNumber(rocker), 1, "02.01.00010", 1, "Schalter einbauen", false},
      {"02.01.00020", "003", "1", lineNumber(box), 1, "0", 0, "", false},
      {"02.01.00020", "004", "1", lineNumber(sw), 5, "", 0, "", true},
      {"02.01.00020", "005", "2", lineNumber(nym), 12, "01.01.00010", 0, "", false},
      {"02.01.00020", "006", "1", lineNumber(clip), 48, "01.01.00010", 0, "", false},
  };
}

void fillGroups(Appender& table) {
  const std::pair<const char*, const char*> groups[] = {{"01", "Kabel und Leitungen"},
                                                        {"01.01", "Mantelleitungen und Kabel"},
                                                        {"01.02", "Installationsrohre"},
                                                        {"02", "Schalter und Steckdosen"},
                                                        {"02.01", "Schalterprogramm"}};
  // Chapters and groups share one table and differ only in the length of the key, "01" against
  // "01.01".
  for (const auto& [group, name] : groups) table.add({{"GR", group}, {"BEZ", name}});
}

void fillPreTexts(Appender& table) {
  table.add({{"VT_ID", "01.01.1"},
             {"VT_KURZ", "Mantelleitungen und Kabel"},
             {"VT_BEZ",
              "Leitungen und Kabel liefern und fachgerecht verlegen, "
              "einschließlich Befestigung und Anschluss.\r\n"}});
  // No position refers to this key. Its text holds markup, which the first pre-text does not.
  table.add({{"VT_ID", "01.01.9"},
             {"VT_KURZ", "Hinweis Verlegung"},
             {"VT_BEZ", "<B>Verlegung nach DIN VDE 0100-520.</B>\r\n"}});
}

void fillPositions(Appender& table) {
  for (const Position& p : kPositions) {
    table.add({{"LPOSNR", p.number},
               {"ILN", kGln},
               {"LFDNR", kRunning},
               {"KATALOG", kCatalogue},
               {"JAHR", "26"},
               {"MEH", p.unit},
               {"AE", p.minutes},
               {"MAT", p.material},
               {"INFO", p.info},
               {"KNOTIZ", p.shortText},
               {"PNOTIZ", p.longText},
               {"NOTIZ", p.preText},
               {"METAVTNR", p.preTextKey},
               {"ROHART1", p.rawKind},
               {"ROHGEW1", p.rawWeight},
               {"ROHKORR1", ""},
               {"LOHNGR", p.wageGroup},
               {"LPOSNR_A", p.number}});
  }
}

void fillLines(Appender& table) {
  for (const Line& l : lines()) {
    table.add({{"LPOSNR", l.position},
               {"LPOSNR_A", l.position},
               {"ILN", kGln},
               {"LFDNR", kRunning},
               {"KATALOG", kCatalogue},
               {"LIST_ID", l.listId},
               {"SCHALTER", l.kind},
               {"NUMMER", l.number},
               {"MENGE", l.quantity},
               {"LPOSNR_REK", l.called},
               {"MENGE_REK", l.callQuantity},
               {"KNOTIZ", l.note}});
    // Must follow the add of the same line at once, since it marks the last record. The record
    // stays in the table with its deletion mark, so readers of the bill meet a deleted line
    // between valid ones.
    if (l.deleted) table.deleteLast();
  }
}

void fillTimes(Appender& table) {
  for (const Product& p : kProducts) {
    // One record per product and none per supplier: the times belong to the reference or GTIN,
    // whoever sells the article.
    table.add({{"SCHALTER", p.reference[0] ? "2" : "1"},
               {"NUMMER", lineNumber(p)},
               {"KATALOG", kCatalogue},
               {"AE100", p.ae100},
               {"AE60", p.ae60},
               {"STCKL", p.changedTimes}});
  }
}

void fillReferences(Appender& table) {
  for (const Product& p : kProducts) {
    // An article without a catalogue reference is named by its GTIN in the bill and needs no
    // translation. Three products times two wholesalers leave six records.
    if (p.reference[0] == '\0') continue;
    for (const Supplier& s : kSuppliers) {
      if (std::string(s.code) == "DXL ") continue;
      // GH02 lists the thin cable by its GTIN, everything else by its own number.
      const bool byGtin = std::string(s.code) == "GH02" && std::string(p.reference) == "100001";
      // SCHALTER tells what ART_NUM holds: "1" a GTIN, "3" the wholesaler's own number. Reference
      // 100001 leads to N-00001 at GH01 but to the GTIN at GH02, while 100002 leads to S-00002
      // there.
      table.add({{"GH_KZ1", "RIRE"},
                 {"NUMMER", p.reference},
                 {"KATALOG", kCatalogue},
                 {"GH_KZ", s.code},
                 {"SCHALTER", byGtin ? "1" : "3"},
                 {"ART_NUM", byGtin ? gtinOf(p) : wholesalerNumber(s, p)},
                 {"ALTERNATE", ""}});
    }
  }
}

void fillArticles(Appender& table) {
  for (const Supplier& s : kSuppliers) {
    for (const Product& p : kProducts) {
      // Serves as GHN and, for an article with raw material, also as KP_NR. fillRawMaterialRecords
      // computes the same number, so GH_KZ, KP_Z and KP_NR together lead from the article to its
      // Z_DATEN record.
      const std::string number = wholesalerNumber(s, p);
      table.add({{"GH_KZ", s.code},
                 {"EAN", gtinOf(p)},
                 {"HSN", p.type},
                 {"GHN", number},
                 {"BZ1", p.description},
                 {"BZ2", p.description2},
                 {"TYP", p.type},
                 {"HNAME", "Demo-Hersteller"},
                 {"MGE", p.unit},
                 {"VMG", p.packaging},
                 {"PEH", p.priceUnit},
                 {"PRS", cents(p.price, s.percent)},
                 {"LPRS", cents(p.listPrice, s.percent)},
                 {"EPRS", cents(p.ownPrice, s.percent)},
                 {"RBS", p.discount ? std::to_string(p.discount) : ""},
                 {"ERBS", p.ownDiscount ? std::to_string(p.ownDiscount) : ""},
                 {"RKZ", hasRawMaterial(p) ? "1" : ""},
                 {"KP_Z", hasRawMaterial(p) ? kManufacturer : ""},
                 {"KP_NR", hasRawMaterial(p) ? number : ""},
                 {"WAEHRUNG", "EUR"},
                 {"URL", p.url ? "https://example.org/artikel/" + gtinOf(p) : ""},
                 {"INFOLANG", p.longText ? std::string(p.description) + ", " + p.description2 : ""}});
    }
  }
}

void fillRawMaterialRecords(Appender& table) {
  for (const Supplier& s : kSuppliers) {
    for (const Product& p : kProducts) {
      // The same test leaves the KP fields of the article blank, so no article points to a missing
      // record. Two cables times three suppliers give six records.
      if (!hasRawMaterial(p)) continue;
      // All four slots are written even when only the first is used; kNone supplies blank texts
      // for the rest.
      table.add({{"GH_KZ", s.code},
                 {"KP_Z", kManufacturer},
                 {"KP_NR", wholesalerNumber(s, p)},
                 {"RA1", p.raw[0].code},
                 {"RG1", p.raw[0].weight},
                 {"RB1", p.raw[0].basis},
                 {"RA2", p.raw[1].code},
                 {"RG2", p.raw[1].weight},
                 {"RB2", p.raw[1].basis},
                 {"RA3", p.raw[2].code},
                 {"RG3", p.raw[2].weight},
                 {"RB3", p.raw[2].basis},
                 {"RA4", p.raw[3].code},
                 {"RG4", p.raw[3].weight},
                 {"RB4", p.raw[3].basis}});
    }
  }
}

void fillRawMaterials(Appender& table) {
  const std::pair<const char*, const char*> bases[] = {{"CU", "150"}, {"AL", "230"}, {"AG", "500"}, {"PB", "90"}};
  // Metals are keyed by letters here, while the slots of Z_DATEN use the number codes, such as
  // "CU" for "01".
  for (const auto& [kind, basis] : bases) table.add({{"ROHART", kind}, {"ROHBASIS", basis}});
}

void fillSuppliers(Appender& table) {
  // Only the two wholesalers are added, because creating GHKZ already wrote the record of DXL.
  table.add({{"KZ", "GH01"}, {"GH", "Elektro-Großhandel Nord"}, {"POS", " 2"}});
  table.add({{"KZ", "GH02"}, {"GH", "Elektrohandel Süd"}, {"POS", " 3"}});
}

}  // namespace

// False after the first step that fails; the later steps are skipped and the folder keeps what was
// written up to then. A repeated call starts again from empty tables.
bool buildDemoCatalogue(Prompter& owner, Context& context) {
  if (!createCatalogueTables(owner, context)) return false;
  const auto fill = [&](const char* name, void (*content)(Appender&)) {
    return fillTable(owner, context, name, content);
  };
  // The index build comes last so that the keys cover the records just added; the index files made
  // by createCatalogueTables were built over empty tables.
  return fill("GRUPPEN", fillGroups) && fill("VORTEXT", fillPreTexts) && fill("QOR", fillPositions) &&
         fill("MATERIAL", fillLines) && fill("BAUZEIT", fillTimes) && fill("REFERENZ", fillReferences) &&
         fill("ELDANORM", fillArticles) && fill("Z_DATEN", fillRawMaterialRecords) &&
         fill("ROHSTOFF", fillRawMaterials) && fill("GHKZ", fillSuppliers) && buildCatalogueIndexes(owner, context);
}

}  // namespace common::demo
