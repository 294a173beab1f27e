// The DATANORM 4 catalogue import: header and bookkeeping, the file's kind, the record kinds and their
// tables, the emptying on NO, the raw materials' base values, and damaged input.
#include "common/import/catalogue/datanorm4_import.h"

#include "common/settings/registry.h"
#include "tests/common/import/norm_import_fixture.h"

namespace testing_support {
namespace {

using common::Answer;
using common::StringList;
using common::import::K_DATA4X;
using Rows = std::vector<std::vector<std::string>>;

// The header in its ";" form with all eight fields. Since import() uses it for each file, two
// imports under the same name also share the date and count as the same file.
const StringList kHeader{"V", "", "150126", "Katalogdaten", "", "", "04", "EUR"};
// A record passed over that brings small files above the smallest size read.
const StringList kFiller{"K", "N", std::string(90, '-')};

// The text goes into element 6. Several records with one number are joined into a single NOTIZ, in
// file order.
StringList text(const std::string& number, const std::string& line) {
  return {"T", "N", number, "", "1", "", line, "", "", ""};
}
// The price is in hundredths, so "1234" is 12.34. The unit is a code that the table stores one
// higher: "0" becomes PEH 1 and "3" becomes PEH 4.
StringList item(const std::string& number, const std::string& priceKind = "1", const std::string& unit = "0",
                const std::string& price = "1234") {
  return {"A", "N", number, "", "Kabel", "NYM", priceKind, unit, "M", price};
}
// Kind "1" comes back as CU. The fixed "150" is the base value stored beside the weight, and the
// closing "25" arrives in VMG.
StringList weight(const std::string& number, const std::string& kind, const std::string& value) {
  return {"B", "N", number, "", "", "", kind, "150", value, "", "", "", "", "25"};
}
// The number sits in element 3 here, one further than in the other builders. The minutes are given
// in tenths, so "125" is 12.5.
StringList time(const std::string& number, const std::string& kind, const std::string& minutes) {
  return {"C", "N", "", number, "", kind, minutes};
}
// Element 8 is the weight, the one whose length FieldCounts tests. With the fixed values here the
// tables receive a weight of 450 and a base of 150.
StringList surcharge(const std::string& number, const std::string& slot, const std::string& kind) {
  return {"Z", "N", number, slot, "", kind, "150", "", "150", "300"};
}
// The quantity is in thousandths: "2500" is stored as 2.5.
StringList setLine(const std::string& position, const std::string& article, const std::string& quantity) {
  return {"J", "N", position, "", "", "", "", "", article, quantity};
}

class Datanorm4ImportTest : public NormImportTest {
 protected:
  // The base class sets up first, then the supplier is chosen. The part before "<>" is the key
  // that the tests expect in GH_KZ.
  void SetUp() override {
    NormImportTest::SetUp();
    host.supplier = "GH01 <> Elektro-Großhandel Nord";
  }
  // Frames the records with kHeader and kFiller. The first record passed in is therefore record 2
  // of the file, which matters for the reader's choice of file kind and for record numbers in
  // messages.
  bool import(const std::vector<StringList>& records, const std::string& name = "DATANORM.001") {
    std::vector<StringList> file{kHeader};
    file.insert(file.end(), records.begin(), records.end());
    file.push_back(kFiller);
    return K_DATA4X(context, host, write(file, name));
  }
  // Opens the table anew to read one numeric field; records count from 1. A failed open, jump or
  // read is reported with table and field name, and the caller gets 0.
  double number(const std::string& table, const std::string& field, uint32_t record = 1) {
    common::TableObject object = common::OPEN_SERVER(t.prompter, context, context.folders.data / table, true, true);
    double value = 0;
    EXPECT_TRUE(object && object->goTo(record) && object->getNumber(field, value)) << table << " " << field;
    return value;
  }
  // Returns the captions in the order shown, so one comparison checks which boxes appeared, their
  // sequence and that no others came.
  std::vector<std::string> captions() {
    std::vector<std::string> out;
    for (const auto& message : t.prompter.messages()) out.push_back(message.caption);
    return out;
  }
};

TEST_F(Datanorm4ImportTest, HeaderBookingAndRawMaterialBases) {
  // The fixed-column header: date DDMMYY, information text, version "04", currency.
  const std::string fixed = "V 150399" + common::padr("Katalog 2099", 40) + std::string(75, ' ') + "04EUR";
  // The answers to the raw material entry, copper first and then aluminium. Two values are given,
  // yet ROHSTOFF.DBF gets four records, the last two blank.
  host.bases = {"540", ""};
  EXPECT_TRUE(K_DATA4X(context, host, write({{fixed}, text("010210", "Leitung")}, "DATANORM.001")));
  // The date 150399 turns into 20990315: day, month and year are reversed, and the two-digit year
  // 99 counts as 2099.
  EXPECT_EQ(rows("VORLAUF.DBF", {"KATALOG", "DATNAME", "VERSION", "G_DATUM", "WAEHRUNG", "JAHR", "I_TEXT"}),
            (Rows{{"01", "DATANORM.001", "04", "20990315", "EUR", "2099", "Katalog 2099"}}));
  // The number of a text record is stored with dots, 010210 as 01.02.10, and JAHR keeps only the
  // last two digits of the year.
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "LFDNR", "KATALOG", "JAHR"}), (Rows{{"01.02.10", "000", "01", "99"}}));
  EXPECT_EQ(common::GETREG_EINZELWERT(context, "HKCU", "", "Katalog"), "01");
  EXPECT_EQ(host.rawMaterialEntries, 1);
  EXPECT_EQ(rows("ROHSTOFF.DBF", {"ROHART", "ROHBASIS"}), (Rows{{"CU", "540"}, {"AL", ""}, {"", ""}, {"", ""}}));
  EXPECT_EQ(captions(), (std::vector<std::string>{"Einlesen"}));
  // With raw materials stored nothing is asked; a short ";" header is warned about and booked.
  host.reset();
  t.prompter.clear();
  t.prompter.answer(false);  // go on
  EXPECT_TRUE(K_DATA4X(context, host, write({{"V", "", "150126", "Info", "", "", "04"}, item("4711"), kFiller},
                                            "DATANORM.002")));
  EXPECT_EQ(host.rawMaterialEntries, 0);
  EXPECT_EQ(count("ROHSTOFF.DBF"), 4u);
  // The seven-field header leaves two entries: one for the missing currency in field 8 and one for
  // the count falling short of eight.
  EXPECT_NE(host.logText().find("Feld 8 Währung, fehlerhafter Eintrag"), std::string::npos);
  EXPECT_NE(host.logText().find("8 Felder in Satzart V sind Muss-Felder !\r\nes wurden aber nur 7 Felder übergeben."),
            std::string::npos);
  EXPECT_EQ(count("VORLAUF.DBF"), 2u);
}

TEST_F(Datanorm4ImportTest, DamagedFilesEndTheRun) {
  struct Case {
    const char* name;
    std::vector<StringList> records;
    bool endMark;
    std::vector<std::string> captions;
  };
  // All three files make the import return false, but the user sees different things: an error box
  // and the end box, the end box alone, or no box at all.
  const Case cases[] = {
      {"no separator", {item("1"), item("2"), item("3"), {"AX 4711"}, item("5")}, true, {"Fehler", "Einlesen"}},
      {"empty line inside", {item("1"), {}, item("2")}, true, {"Einlesen"}},
      {"no end mark", {item("1"), item("2"), item("3")}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty message list, because the captions are compared as a whole.
    freshFolder(c.name);
    std::vector<StringList> file{kHeader};
    file.insert(file.end(), c.records.begin(), c.records.end());
    file.push_back(kFiller);
    EXPECT_FALSE(K_DATA4X(context, host, write(file, "DATANORM.001", {.endMark = c.endMark})));
    EXPECT_EQ(captions(), c.captions);
  }
  freshFolder("no separator again");
  // The header counts as record 1 and the three articles as 2 to 4, so the line without separators
  // is reported as record 5.
  K_DATA4X(context, host, write({kHeader, item("1"), item("2"), item("3"), {"AX 4711"}, kFiller}, "DATANORM.001"));
  EXPECT_EQ(t.prompter.messages().front().text, "Es sind keine Trennzeichen im Satz 5\r\nAbbruch !");
  EXPECT_EQ(count("ELDANORM.DBF"), 3u);  // what was written stays
}

TEST_F(Datanorm4ImportTest, PositionFile) {
  // The second record is a "T": a position file, also for the "A" records after it.
  EXPECT_TRUE(import({text("010210", "Erste Zeile"), text("010210", "Zweite Zeile"), item("010210", "1", "2", "1250"),
                      weight("010210", "1", "150"), time("010210", "1", "120"), weight("020000", "1", "150"),
                      surcharge("010210", "", "AL"), surcharge("010210", "", "MS"), surcharge("010210", "", "PB")}));
  // Text and data of one number stay in separate records: the texts under 01.02.10, the "A", "B",
  // "C" and "Z" values under 010210. The weight for 020000 finds no record and opens its own. AL
  // takes the second raw material slot after CU, so MS and PB find no place and leave no trace.
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "NOTIZ", "INFO", "MEH", "ROHART1", "ROHGEW1", "ROHBASIS1", "ROHART2",
                             "ROHGEW2"}),
            (Rows{{"01.02.10", "Erste Zeile\r\nZweite Zeile\r\n", "", "", "", "", "", "", ""},
                  {"010210", "", "Kabel", "13", "CU", "1500", "150", "AL", "450"},
                  {"020000", "", "", "", "CU", "15", "150", "", ""}}));
  // The copper weight takes its divisor from the "A" record of the same number (price unit 2 + 1: per 100).
  freshFolder("weights");
  EXPECT_TRUE(import({text("010210", "Text"), item("010210", "1", "2"), weight("010210", "1", "150")}));
  // Index 1 is the data record, as the text record comes first. The weight 150 becomes 1500 here,
  // against 15 where no price unit applies.
  EXPECT_EQ(rows("QOR.DBF", {"ROHGEW1", "ROHART1"})[1], (std::vector<std::string>{"1500", "CU"}));
  // The price unit acts on the weight only: MAT is 12.34, not a hundredth of it.
  EXPECT_DOUBLE_EQ(number("QOR.DBF", "MAT", 2), 12.34);
  // No "C" record was read, so the time stays 0.
  EXPECT_DOUBLE_EQ(number("QOR.DBF", "AE", 2), 0);
  // An article of another number in ELDANORM.DBF does not change the divisor.
  freshFolder("unrelated article");
  ASSERT_TRUE(common::demo::fillTable(t.prompter, context, "ELDANORM", [](common::demo::Appender& table) {
    table.add({{"GH_KZ", "GH01"}, {"GHN", "9999"}, {"PEH", "4"}});
  }));
  // The weight comes before any "A" record and for a different number, so neither the article in
  // the file nor the one stored beforehand may supply a divisor.
  EXPECT_TRUE(import({text("010210", "Text"), weight("020000", "1", "150"), item("010210", "1", "0"),
                      time("010210", "1", "120")}));
  EXPECT_EQ(rows("QOR.DBF", {"ROHGEW1"})[1], (std::vector<std::string>{"15"}));
  // The text is record 1 and the weight opened record 2, so the "A" and "C" values of 010210 share
  // record 3.
  EXPECT_DOUBLE_EQ(number("QOR.DBF", "AE", 3), 20);
}

TEST_F(Datanorm4ImportTest, ArticleFile) {
  EXPECT_TRUE(import({item("4711", "2", "3", "1234"), weight("4711", "1", "150"), surcharge("4711", "2", "AL"),
                      item("4712", "1", "0", "1234"), surcharge("4712", "2", "MS"), surcharge("4712", "1", "CU"),
                      {"K", "N", "passed over"}}));
  // The price kind picks the columns: "2" fills PKZ and PRS, "1" fills LPKZ and LPRS, and the
  // other pair stays blank. Only 4711 has a "B" record, hence the single VMG.
  EXPECT_EQ(rows("ELDANORM.DBF", {"GH_KZ", "GHN", "BZ1", "TYP", "PKZ", "PRS", "LPKZ", "LPRS", "PEH", "MGE", "VMG",
                                  "GEW", "VPA", "KP_Z", "KP_NR", "RKZ"}),
            (Rows{{"GH01", "4711", "Kabel", "NYM", "4", "1234", "", "", "4", "13", "25", "0", "0", "0000000000000",
                   "4711", "1"},
                  {"GH01", "4712", "Kabel", "NYM", "", "", "1", "1234", "1", "13", "", "0", "0", "0000000000000",
                   "4712", "1"}}));
  // The slot in the "Z" record decides between RA1 and RA2, not the order of arrival. 4711 names
  // slot 2 only, so slot 1 stays blank; 4712 sends slot 2 before slot 1 and both land in one
  // record. The metals are stored as codes: CU 01, AL 02, MS 00.
  EXPECT_EQ(rows("Z_DATEN.DBF", {"GH_KZ", "KP_Z", "KP_NR", "RA1", "RG1", "RB1", "RA2", "RG2", "RB2"}),
            (Rows{{"GH01", "0000000000000", "4711", "", "", "", "02", "450", "150"},
                  {"GH01", "0000000000000", "4712", "01", "450", "150", "00", "450", "150"}}));
  // The "K" record at the end is passed over without a question, so the end box is the only one.
  EXPECT_TRUE(captions() == std::vector<std::string>{"Einlesen"});
}

TEST_F(Datanorm4ImportTest, ANumberFindsOnlyTheWholeNumber) {
  // The longer number goes first on purpose. A search for 4711 that accepted a matching beginning
  // would stop at 47110 and merge the two.
  EXPECT_TRUE(import({item("47110"), surcharge("47110", "1", "CU"), item("4711"), surcharge("4711", "1", "CU")}));
  EXPECT_EQ(rows("ELDANORM.DBF", {"GHN"}), (Rows{{"47110"}, {"4711"}}));
  EXPECT_EQ(rows("Z_DATEN.DBF", {"KP_NR"}), (Rows{{"47110"}, {"4711"}}));
  freshFolder("times");
  // The same order for the times, where a match on the beginning would overwrite the first record
  // instead of appending a second.
  EXPECT_TRUE(import({time("47110", "1", "125"), time("4711", "1", "125")}));
  EXPECT_EQ(rows("BAUZEIT.DBF", {"NUMMER"}), (Rows{{"47110"}, {"4711"}}));
}

TEST_F(Datanorm4ImportTest, APriceUnitBeyondEveryNumberIsReadWithoutFault) {
  // The unit has 21 digits, more than a 64-bit integer can hold. The import must still succeed and
  // store the article with its price.
  EXPECT_TRUE(import({item("4711", "1", "1" + std::string(20, '0'))}));
  EXPECT_EQ(rows("ELDANORM.DBF", {"GHN", "LPRS"}), (Rows{{"4711", "1234"}}));
}

TEST_F(Datanorm4ImportTest, TimeFile) {
  // 4711 appears twice with different time kinds. The third record overwrites the first, so only
  // two rows remain and 4712 stays record 2.
  EXPECT_TRUE(import({time("4711", "1", "125"), time("4712", "2", "125"), time("4711", "2", "125")}));
  EXPECT_EQ(rows("BAUZEIT.DBF", {"SCHALTER", "NUMMER", "KATALOG"}), (Rows{{"3", "4711", "01"}, {"3", "4712", "01"}}));
  // Kind "2" gives minutes of the hour: 125 is 12.5 in AE60, and 12.5 / 0.6 gives 20.83 in AE100.
  EXPECT_DOUBLE_EQ(number("BAUZEIT.DBF", "AE100", 2), 20.83);
  EXPECT_DOUBLE_EQ(number("BAUZEIT.DBF", "AE60", 2), 12.5);
  EXPECT_DOUBLE_EQ(number("BAUZEIT.DBF", "AE60", 1), 12.5);  // overwritten by the third record
  freshFolder("per 100");
  EXPECT_TRUE(import({time("4711", "1", "125")}));
  // Kind "1" gives hundredths of the hour: 125 is 12.5 in AE100, and 12.5 * 0.6 gives 7.5 in AE60.
  EXPECT_DOUBLE_EQ(number("BAUZEIT.DBF", "AE100"), 12.5);
  EXPECT_DOUBLE_EQ(number("BAUZEIT.DBF", "AE60"), 7.5);
}

TEST_F(Datanorm4ImportTest, SetFile) {
  // The name DATASETS.001 is what lets "J" records through; under the default name the same record
  // brings a question, as the end of this test shows.
  EXPECT_TRUE(import({setLine("010210", "4711", "2500"), setLine("010210", "4712", "0"),
                      setLine("010220", "4711", "1000"), {"K", "N"}},
                     "DATASETS.001"));
  // 4711 is used by two positions but gets one reference, while MATERIAL.DBF below keeps a row for
  // each set line.
  EXPECT_EQ(rows("REFERENZ.DBF", {"GH_KZ1", "NUMMER", "KATALOG", "GH_KZ", "SCHALTER", "ART_NUM"}),
            (Rows{{"RIRE", "4711", "01", "GH01", "3", "4711"}, {"RIRE", "4712", "01", "GH01", "3", "4712"}}));
  EXPECT_EQ(rows("MATERIAL.DBF", {"LPOSNR", "KATALOG", "LFDNR", "ILN", "SCHALTER", "NUMMER"}),
            (Rows{{"010210", "01", "000", "GH01", "2", "4711"},
                  {"010210", "01", "000", "GH01", "2", "4712"},
                  {"010220", "01", "000", "GH01", "2", "4711"}}));
  EXPECT_DOUBLE_EQ(number("MATERIAL.DBF", "MENGE"), 2.5);
  // The line with quantity 0 is logged and stored all the same; it is the second MATERIAL row
  // above.
  EXPECT_NE(host.logText().find("4712, Satzart J, Verknüpfung mit Menge 0\r\n"), std::string::npos);
  // The two counts match the tables: three rows in MATERIAL.DBF and two in REFERENZ.DBF.
  EXPECT_NE(host.logText().find("Es wurden 3 M-Sätze\r\nEs wurden 2 C-Sätze\r\neingelesen."), std::string::npos);
  // Outside a set file a "J" is an unknown kind; No reads on.
  freshFolder("not a set file");
  t.prompter.answer(false);
  EXPECT_TRUE(import({setLine("010210", "4711", "2500")}));
  const auto& question = t.prompter.messages().front();
  // Only the first 25 characters are compared, which ends right after "Satz" and leaves the rest
  // of the caption open.
  EXPECT_EQ(question.caption.substr(0, 25), "Satzartenfehler ! in Satz");
  EXPECT_NE(question.text.find("Diese Satzart ist in der DATANORM 4.x unbekannt."), std::string::npos);
  EXPECT_EQ(count("MATERIAL.DBF"), 0u);
}

TEST_F(Datanorm4ImportTest, FieldCounts) {
  struct Case {
    StringList record;
    bool fieldAbort;
    std::string warning;
  };
  StringList longItem = item("4711");
  // The article has ten fields; 14 is one more than the 13 allowed.
  longItem.resize(14, "x");
  // Too many fields are reported only with fieldAbort on, which is why longItem appears twice. The
  // missing field and the overlong weight are reported with it off.
  const Case cases[] = {
      {{"A", "N", "4711", "", "Kabel", "NYM", "1", "0", "M"}, false,
       "Die 10 Felder in Satzart A sind Muss-Felder !\r\nes wurden aber nur 9 Felder übergeben."},
      {longItem, true, "Es sind in Satzart A max.13 Felder möglich !\r\nes wurden aber 14 Felder übergeben."},
      {longItem, false, ""},
      {{"Z", "N", "4711", "1", "", "CU", "150", "", "1234567", "100"}, false,
       "Feldlänge des Rohstoffgewichtes stimmt nicht !\r\nIn LP 4711 wurden statt 6 in diesem Feld 7 Zeichen "
       "übergeben."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    freshFolder("counts");
    host.fieldAbort = c.fieldAbort;
    t.prompter.answer(false);  // go on
    // A plain article goes first, so that the file's kind is settled before the record under test.
    EXPECT_TRUE(import({item("4711"), c.record}));
    // A run without warnings still leaves one entry in the log. A warning is therefore present
    // only if there are at least two, and then it comes first.
    EXPECT_EQ(host.log.size() > 1 ? host.log.front().text : std::string(), c.warning);
  }
}

TEST_F(Datanorm4ImportTest, ARecordClosedBySeparatorHasNoFieldAfterIt) {
  // Adds an empty last element, so the written line ends in one more separator.
  const auto closed = [](StringList record) {
    record.push_back("");
    return record;
  };
  // With fieldAbort on, a surplus field would be reported, so the single log entry below shows
  // that none was counted.
  host.fieldAbort = true;
  EXPECT_TRUE(import({closed(text("010210", "Zeile")), closed(item("010210")), closed(surcharge("010210", "1", "CU"))}));
  EXPECT_EQ(host.log.size(), 1u) << host.logText();
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "NOTIZ", "ROHART1"}),
            (Rows{{"01.02.10", "Zeile\r\n", ""}, {"010210", "", "CU"}}));
  freshFolder("set file");
  EXPECT_TRUE(import({closed(setLine("010210", "4711", "2500"))}, "DATASETS.001"));
  EXPECT_EQ(count("MATERIAL.DBF"), 1u);
  // The quantity is the last real field of a "J" record, directly before the closing separator,
  // and must still be read as 2.5.
  EXPECT_DOUBLE_EQ(number("MATERIAL.DBF", "MENGE"), 2.5);
  // Only one empty element goes: an empty last field before the closing ";" still counts.
  freshFolder("two closing separators");
  host.fieldAbort = true;
  t.prompter.answer(false);
  // Ten fields and two empty elements make twelve. One is dropped, and the eleven left exceed the
  // limit of ten.
  StringList twice = closed(closed(surcharge("010210", "1", "CU")));
  EXPECT_TRUE(import({text("010210", "Zeile"), twice}));
  EXPECT_EQ(host.log.size() > 1 ? host.log.front().text : std::string(),
            "Es sind in Satzart Z max.10 Felder möglich !\r\nes wurden aber 11 Felder übergeben.");
}

TEST_F(Datanorm4ImportTest, SameFileNo) {
  // Books the file as record 1 of VORLAUF.DBF and puts one row each into ELDANORM.DBF and
  // BAUZEIT.DBF, the state that the refused runs below must leave alone.
  ASSERT_TRUE(import({item("4711"), time("4711", "1", "125")}));
  // While another program holds BAUZEIT.DBF the run ends before the question: nothing emptied, the booking
  // kept, the table layer's box and the end box of the file error.
  {
    // The scope ends the hold, since the later imports need this table for themselves.
    common::TableObject held =
        common::OPEN_SERVER(t.prompter, context, context.folders.data / "BAUZEIT.DBF", false);
    ASSERT_TRUE(held);
    t.prompter.clear();
    t.prompter.answer(Answer::No);
    EXPECT_FALSE(import({item("4712")}));
    EXPECT_EQ(captions(), (std::vector<std::string>{"Fehler", "Einlesen"}));
    EXPECT_NE(t.prompter.messages().front().text.find("BAUZEIT"), std::string::npos);
    EXPECT_EQ(count("VORLAUF.DBF"), 1u);
    EXPECT_EQ(count("ELDANORM.DBF"), 1u);
  }
  // So also when a work index of the run cannot be built.
  blockIndex("IREFIN");
  t.prompter.clear();
  t.prompter.answer(Answer::No);
  EXPECT_FALSE(import({item("4712")}));
  EXPECT_EQ(count("VORLAUF.DBF"), 1u);
  EXPECT_EQ(count("ELDANORM.DBF"), 1u);
  // Clears the blocked name, so the next run can build its index again.
  std::filesystem::remove_all(context.folders.data / "IREFIN.CDX");
  // NO on a match with record 1: the seven tables emptied.
  t.prompter.answer(Answer::No);
  EXPECT_TRUE(import({item("4712")}));
  EXPECT_EQ(rows("ELDANORM.DBF", {"GHN"}), (Rows{{"4712"}}));
  // The time came from the first import and the new file has none, so zero rows show that the
  // table was emptied.
  EXPECT_EQ(count("BAUZEIT.DBF"), 0u);
  EXPECT_EQ(count("ROHSTOFF.DBF"), 4u);  // written again after the emptying
  // A match with record 2: only that booking goes.
  ASSERT_TRUE(import({item("4713")}, "DATANORM.002"));
  t.prompter.answer(Answer::No);
  EXPECT_TRUE(import({item("4714")}, "DATANORM.002"));
  // The old booking of DATANORM.002 was removed and the new run booked it again, hence two rows
  // and not three.
  EXPECT_EQ(rows("VORLAUF.DBF", {"DATNAME"}), (Rows{{"DATANORM.001"}, {"DATANORM.002"}}));
  // 4712, 4713 and 4714: the articles of the replaced booking stay in the table.
  EXPECT_EQ(count("ELDANORM.DBF"), 3u);
}

}  // namespace
}  // namespace testing_support

namespace testing_support {
namespace {

// The fixture files of a position, an article, a time and a set file.
TEST_F(Datanorm4ImportTest, FixtureFiles) {
  // The four files go into the same folder one after the other, so their order matters: later
  // steps meet the bookings and raw materials left by earlier ones.
  const std::filesystem::path fixtures = kNormFixtures / "datanorm4";
  EXPECT_TRUE(K_DATA4X(context, host, fixtures / "positions/DATANORM.001"));
  // Each position again gives a text record and a data record, so the numbers of the data records
  // are 2 and 4 in the checks below. Two copper entries for one position fill both slots and are
  // not added up.
  EXPECT_EQ(rows("QOR.DBF", {"LPOSNR", "NOTIZ", "INFO", "ROHART1", "ROHGEW1", "ROHART2", "ROHGEW2"}),
            (Rows{{"01.01.10",
                   "Mantelleitung NYM-J 3x1,5 mm² auf Putz verlegen\r\neinschließlich Befestigung\r\n"
                   "Nagelschellen liefern\r\n",
                   "", "", "", "", ""},
                  {"010110", "", "NYM-J 3x1,5 verlegen", "CU", "430", "CU", "43"},
                  {"02.01.10", "Ausschalter unter Putz einbauen\r\n", "", "", "", "", ""},
                  {"020110", "", "Ausschalter UP", "", "", "", ""}}));
  EXPECT_DOUBLE_EQ(number("QOR.DBF", "AE", 2), 45);
  EXPECT_DOUBLE_EQ(number("QOR.DBF", "MAT", 4), 17.82);
  EXPECT_DOUBLE_EQ(number("QOR.DBF", "AE", 4), 12.4);

  t.prompter.answer(Answer::Yes);  // same name and date as the position file: import in addition
  EXPECT_TRUE(K_DATA4X(context, host, fixtures / "articles/DATANORM.001"));
  EXPECT_EQ(rows("ELDANORM.DBF", {"GHN", "BZ1", "PRS", "LPRS", "PEH", "VMG", "RKZ"}),
            (Rows{{"N-00001", "NYM-J 3x1,5 mm²", "7704", "", "3", "100", "1"},
                  {"N-00003", "Aus-/Wechselschalter UP", "", "2250", "1", "", ""},
                  {"N-00007", "Nagelschelle 7-10 mm", "405", "", "3", "", ""}}));
  EXPECT_EQ(rows("Z_DATEN.DBF", {"KP_NR", "RA1", "RG1", "RB1"}), (Rows{{"N-00001", "01", "4300", "150"}}));

  // The time file shares the name DATANORM.001 too, so the question comes once more. The set file
  // after it has its own name and needs no answer.
  t.prompter.answer(Answer::Yes);
  EXPECT_TRUE(K_DATA4X(context, host, fixtures / "times/DATANORM.001"));
  EXPECT_EQ(rows("BAUZEIT.DBF", {"NUMMER"}), (Rows{{"100001"}, {"100002"}, {"200001"}}));
  EXPECT_DOUBLE_EQ(number("BAUZEIT.DBF", "AE100", 1), 2.5);
  EXPECT_DOUBLE_EQ(number("BAUZEIT.DBF", "AE60", 3), 0.6);

  EXPECT_TRUE(K_DATA4X(context, host, fixtures / "sets/DATASETS.001"));
  EXPECT_EQ(rows("MATERIAL.DBF", {"LPOSNR", "NUMMER"}),
            (Rows{{"02.01.00020", "100001"}, {"02.01.00020", "200001"}, {"02.01.00030", "100001"}}));
  EXPECT_DOUBLE_EQ(number("MATERIAL.DBF", "MENGE"), 12);
  EXPECT_EQ(count("REFERENZ.DBF"), 2u);
  EXPECT_EQ(host.rawMaterialEntries, 1);  // ROHSTOFF.DBF was empty before the first file only
}

}  // namespace
}  // namespace testing_support
