// Every table the creators write, read back by another DBF reader (python3-dbfread): the same fields, the
// record length the structure implies, and no ANSI mark; and opened by the program's own open.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/catalog/dat_create.h"
#include "common/catalog/data_service_tables.h"
#include "common/catalog/work_tables.h"
#include "common/tables/table_objects.h"
#include "tests/common/catalog/catalog_fixture.h"
#include "tests/common/catalog/golden_structures.h"
#include "tests/support/command_output.h"

namespace {

using namespace common::catalog;
using namespace catalog_test;

// Prints one line per table file: relative path, version byte, record length, field list in compact form.
const char* const kReader = R"(
import os, sys, dbfread
root = sys.argv[1]
for folder, _, files in sorted(os.walk(root)):
    for name in sorted(files):
        if not name.upper().endswith('.DBF'):
            continue
        path = os.path.join(folder, name)
        table = dbfread.DBF(path, load=False)
        with open(path, 'rb') as f:
            version = f.read(1)[0]
        fields = ', '.join(f.name + ' ' + f.type + str(f.length) + ('.' + str(f.decimal_count) if f.decimal_count else '')
                           for f in table.fields)
        print(os.path.relpath(path, root) + '|' + str(version) + '|' + str(table.header.recordlen) + '|' +
              str(len(list(table))) + '|' + fields)
)";

using CreatedTables = CatalogTest;

// Runs the creators first and notes for each file, by its path below the test folder, which golden
// list it must match. Then one run of the Python reader over the whole folder is compared with
// that map, and at the end every file is opened through OPEN_SERVER.
TEST_F(CreatedTables, AnotherReaderSeesTheGoldenStructures) {
  // Differs from the default of 2 in golden(), so a creator that ignored the setting would show:
  // EL_PREIS, written N11.S in the golden list, must come out as N11.3.
  settings.decimals = 3;
  std::map<std::string, std::string> expected;  // relative path -> golden table
  for (const char* name : {"VORLAUF", "QOR", "VORTEXT", "MATERIAL", "BAUZEIT", "REFERENZ", "ROHSTOFF", "GRUPPEN",
                           "ARTGRUP", "ELDANORM", "Z_DATEN", "HERSTEAN", "GHKZ", "VEINTRAG", "DDS", "LOHNMONT",
                           "LOHNSTD", "HISTORY", "METNOT"}) {
    ASSERT_TRUE(DAT_CREATE(prompter, context, settings, data() / name, false));
    expected["DATEN_2526/" + std::string(name) + ".DBF"] = name;
  }
  fs::create_directories(struktur());
  for (const char* name : {"ZUGRIFF", "GHNAME", "ZUPARAM"}) {
    ASSERT_TRUE(DAT_CREATECONNECT(prompter, context, struktur() / (std::string(name) + ".DBF")));
    expected["DATEN_2526/Struktur/" + std::string(name) + ".DBF"] = name;
  }
  // Fills the ZUPARAM table that the loop above has just made, so it has to come after it; its
  // nine records are counted below.
  ASSERT_TRUE(ZUPARAM(prompter, context));
  // The flag picks the file, STRUK_L for true and STRUK_K for false; both share the one golden
  // list STRUK.
  ASSERT_TRUE(CREATESTRUKTUR(prompter, context, true));
  ASSERT_TRUE(CREATESTRUKTUR(prompter, context, false));
  expected["DATEN_2526/Struktur/STRUK_L.DBF"] = "STRUK";
  expected["DATEN_2526/Struktur/STRUK_K.DBF"] = "STRUK";
  ASSERT_TRUE(CREATEPROJEKT(prompter, context, "Bau_1"));
  // An empty name ends up as Unbenannt.DBF.
  ASSERT_TRUE(CREATEDRUCK(prompter, context, ""));
  expected["DATEN_2526/Projekt/Bau_1.DBF"] = "PROJEKT";
  expected["DATEN_2526/Projekt/Unbenannt.DBF"] = "PROJEKT";
  ASSERT_TRUE(CREATETEMP(prompter, context, settings));
  ASSERT_TRUE(CREATESUCH(prompter, context));
  ASSERT_TRUE(CREATEVERGL(prompter, context));
  expected["temp/P_TEMP.DBF"] = "P_TEMP";
  expected["temp/S_TEMP.DBF"] = "S_TEMP";
  expected["temp/VERGLEICH.DBF"] = "VERGLEICH";

  const fs::path script = dir / "reader.py";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before Python reads it.
  std::ofstream(script) << kReader;
  std::istringstream lines(testing_support::commandOutput("/usr/bin/python3 " + script.string() + " " + dir.path().string()));
  std::map<std::string, std::string> seen;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream parts(line);
    std::string path, version, length, count, fields;
    std::getline(parts, path, '|');
    std::getline(parts, version, '|');
    std::getline(parts, length, '|');
    std::getline(parts, count, '|');
    // Without a delimiter this takes the rest of the line, so the commas of the field list do no
    // harm.
    std::getline(parts, fields);
    seen[path] = fields;
    // Has to stand before the look-ups with [], which would add an unknown path to the map and so
    // spoil the size check after the loop.
    ASSERT_TRUE(expected.count(path)) << "unexpected table " << path;
    const dbf::Structure golden = catalog_test::golden(expected[path], 3);
    EXPECT_EQ(fields, compact(golden)) << path;
    // The reader takes the length from the file header. For VERGLEICH it must be 1 + 15 + 1 = 17.
    EXPECT_EQ(std::stoi(length), recordLength(golden)) << path;
    // dBASE III / FoxPro 2.x, without the ANSI mark (0x07, 0x87).
    const int versionByte = std::stoi(version);
    // 0x03 marks a table without a memo file, 0xF5 a FoxPro table with one.
    EXPECT_TRUE(versionByte == 0x03 || versionByte == 0xF5) << path << " " << versionByte;
    const std::string name = expected[path];
    // GHKZ is born with its first supplier and ZUPARAM has been filled with its packages; the
    // other tables must be empty.
    EXPECT_EQ(count, name == "GHKZ" ? "1" : name == "ZUPARAM" ? "9" : "0") << path;
  }
  // The loop has shown that each path seen was expected; equal sizes now show that no expected
  // file is missing.
  EXPECT_EQ(seen.size(), expected.size());

  // The program's own open, which refuses tables marked ANSI, takes every one of them.
  ASSERT_TRUE(prompter.messages().empty());
  // Open and close happen within one round, so no table is still held when the next one is tried.
  for (const auto& [path, table] : expected) {
    common::TableObject opened = common::OPEN_SERVER(prompter, context, dir / path);
    EXPECT_TRUE(common::SERVER_OK(opened)) << path;
    common::CLOSE_SERVER(prompter, opened);
  }
  EXPECT_TRUE(prompter.messages().empty());
}

}  // namespace
