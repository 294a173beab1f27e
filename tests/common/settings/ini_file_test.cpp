/*
 * Checks INIFILE, which reads and writes INI files by the rules of the Windows profile functions,
 * against real files in a temporary folder. The tests plant exact bytes or let the class write
 * them, then compare both the values returned and the bytes on disk, so encoding, line ends and
 * the spelling of keys are covered too. Values are looked up afresh after each write, and the
 * writing methods return the object so that calls can be chained. Failures are not reported by the
 * class; they show up as the missing value or as an unchanged file.
 */
#include "common/settings/ini_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/program_profile.h"
#include "common/strings/text.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

using common::INIFILE;

using testing_support::fileText;

// Binary mode keeps CR LF and single bytes as given. The temporary stream is closed at the end of
// the statement, so the file is complete when the next line reads it.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The current folder belongs to the whole process, so the destructor restores it even when an
// assertion leaves the block early. The temporary folder must still exist while an object of this
// class is alive.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder) : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(m_old); }

 private:
  std::filesystem::path m_old;
};

// A bare name gets ".INI" and the current folder. A name with a folder is left as it stands, even
// where the dot is in the folder and the file name has no extension, as in "ver.sion/PARAM".
TEST(IniFile, NamesTheFileLikeTheProfileFunctions) {
  testing_support::TempDir dir;
  {
    CurrentFolder here(dir.path());
    EXPECT_EQ(INIFILE("QORPARAM").FULLPATH(), std::filesystem::current_path() / "QORPARAM.INI");
    INIFILE("QORPARAM").WRITESTRING("A", "B", "1");
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "QORPARAM.INI"));
  EXPECT_EQ(INIFILE((dir / "ver.sion/PARAM").string()).FULLPATH(), dir / "ver.sion/PARAM");
  EXPECT_EQ(INIFILE((dir / "STDPARAM.DAT").string()).FULLPATH(), dir / "STDPARAM.DAT");
}

TEST(IniFile, AMissingKeyOrFileReadsAsTheProgramsMissingValue) {
  testing_support::TempDir dir;
  writeBytes(dir / "STDPARAM.DAT", "[LOHN]\r\nLOHN1=45,74\r\n");
  // Both missing values are tried because the two program profiles checked below differ in exactly
  // this.
  for (const std::string missing : {" ", ""}) {
    const INIFILE file((dir / "STDPARAM.DAT").string(), missing);
    EXPECT_EQ(file.GETSTRING("LOHN", "LOHN1"), "45,74");
    EXPECT_EQ(file.GETSTRING("LOHN", "MWST"), missing);
    EXPECT_EQ(INIFILE((dir / "FEHLT.DAT").string(), missing).GETSTRING("LOHN", "LOHN1"), missing);
    // The closing backslash is added to the missing value too, so a missing path is not empty: " "
    // becomes " \" and "" becomes "\".
    EXPECT_EQ(file.GETPATH("LOHN", "PFAD"), missing + "\\");
  }
  EXPECT_EQ(common::converterProfile().iniMissingValue, "");
  EXPECT_EQ(common::viewerProfile().iniMissingValue, " ");
}

TEST(IniFile, ReadsDataFolderFilesInWindows1252) {
  testing_support::TempDir dir;
  // Written by Windows: lower-case file name, CR LF, Windows-1252 bytes.
  writeBytes(dir / "stdparam.dat", "[Parameter]\r\nPK1=42,50\r\nlohn1 = 55,00 \r\nNotiz=Gr\xF6\xDF" "e\r\n");
  // The name given here is in upper case while the file on disk is in lower case; the reads below
  // succeed only if the existing file is found regardless of case.
  const INIFILE stdparam((dir / "STDPARAM.DAT").string());
  EXPECT_EQ(stdparam.GETSTRING("PARAMETER", "PK1"), "42,50");
  EXPECT_EQ(stdparam.GETSTRING("parameter", "LOHN1"), "55,00");
  EXPECT_EQ(stdparam.GETSTRING("PARAMETER", "Notiz"), "Größe");
  EXPECT_EQ(stdparam.GETSTRING("PARAMETER", "ZU1"), " ");
  EXPECT_EQ(stdparam.GETSTRING("NOSECTION", "PK1"), " ");
  EXPECT_EQ(INIFILE((dir / "MISSING.DAT").string()).GETSTRING("DATEN", "UPDATE"), " ");

  INIFILE dversion((dir / "DVersion.DAT").string());
  dversion.WRITESTRING("DATEN", "UPDATE", "21/05/03").WRITESTRING("DATEN", "Bearbeiter", "Müller");
  // A new file gets CR LF and one byte per character: the "ü" of the value is stored as FC.
  EXPECT_EQ(fileText(dir / "DVersion.DAT"), "[DATEN]\r\nUPDATE=21/05/03\r\nBearbeiter=M\xFCller\r\n");
  EXPECT_EQ(dversion.GETSTRING("daten", "update"), "21/05/03");

  // Writing into the Windows file keeps its spelling and its other lines.
  INIFILE(stdparam).WRITESTRING("PARAMETER", "LOHN1", "56,00");
  // Only the changed line differs: the key keeps its lower case although "LOHN1" was written, and
  // the blanks around its equals sign are gone. The literal is split before "e" because "e" is a
  // hexadecimal digit and would otherwise become part of the escape.
  EXPECT_EQ(fileText(dir / "stdparam.dat"), "[Parameter]\r\nPK1=42,50\r\nlohn1=56,00\r\nNotiz=Gr\xF6\xDF" "e\r\n");
  // The two files are stdparam.dat and DVersion.DAT; a third would mean that a write had created a
  // copy in another case.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no second STDPARAM.DAT";
}

TEST(IniFile, LogicalsNumbersSectionsAndPaths) {
  testing_support::TempDir dir;
  INIFILE ini((dir / "T.INI").string());
  const struct {
    const char* value;
    bool logic;
  } logicCases[] = {{"yes", true}, {"Y", true}, {"ein", true}, {"Ja", true}, {"ON", true}, {"1", true},
                    {"nein", false}, {"FALSE", false}, {"", false}, {"ja nein", false}};
  for (const auto& c : logicCases) {
    // Each case overwrites the same key, so a value left from the case before would be noticed.
    // "ja nein" shows that the whole value has to match, not its beginning.
    ini.WRITESTRING("L", "K", c.value);
    EXPECT_EQ(ini.GETLOGIC("L", "K"), c.logic) << c.value;
  }
  EXPECT_FALSE(ini.GETLOGIC("L", "Missing"));
  ini.WRITELOGIC("L", "W", true);
  EXPECT_EQ(ini.GETSTRING("L", "W"), "TRUE");
  EXPECT_TRUE(ini.GETLOGIC("L", "W"));

  // Numbers are read as unsigned 32-bit values: -1 comes back as 4294967295, which is 2^32 - 1,
  // and 3000000000 still fits. "12abc" yields its leading digits.
  ini.WRITEINT("N", "Small", -1).WRITESTRING("N", "Big", "3000000000").WRITESTRING("N", "Text", "12abc");
  EXPECT_EQ(ini.GETINT("N", "Big"), 3000000000u);
  EXPECT_EQ(ini.GETINT("N", "Small"), 4294967295u);
  EXPECT_EQ(ini.GETINT("N", "Text"), 12u);
  EXPECT_EQ(ini.GETINT("N", "Missing"), 0u);
  EXPECT_EQ(INIFILE((dir / "NONE.INI").string()).GETINT("N", "Big"), 0u);

  ini.WRITESTRING("S", "B", "2").WRITESTRING("S", "A", "1");
  // Keys come back in the order of the file, B before A, and the section name is matched without
  // regard to case.
  EXPECT_EQ(ini.GETSECTION("s"), (std::vector<std::string>{"B", "A"}));
  EXPECT_TRUE(ini.GETSECTION("Missing").empty());

  // Paths are put in upper case and end in one backslash: it is added to the first value and not
  // doubled on the second.
  ini.WRITESTRING("P", "Lower", "c:\\qor\\daten").WRITESTRING("P", "Ends", "c:\\qor\\");
  EXPECT_EQ(ini.GETPATH("P", "Lower"), "C:\\QOR\\DATEN\\");
  EXPECT_EQ(ini.GETPATH("P", "Ends"), "C:\\QOR\\");
  EXPECT_EQ(ini.GETPATH("P", "Missing"), " \\");

  // The proper form also capitalises after a hyphen. The upper and proper variants convert when
  // reading as well, so "Köln" is recovered from a value that was written in upper case.
  ini.WRITESTRINGPROPER("C", "Name", "hANS meier-schulze").WRITESTRINGUPPER("C", "Ort", "köln");
  EXPECT_EQ(ini.GETSTRING("C", "Name"), "Hans Meier-Schulze");
  EXPECT_EQ(ini.GETSTRINGUPPER("C", "Name"), "HANS MEIER-SCHULZE");
  EXPECT_EQ(ini.GETSTRINGPROPER("C", "Ort"), "Köln");
}

TEST(IniFile, OemTextsAndDeletions) {
  testing_support::TempDir dir;
  INIFILE ini((dir / "O.INI").string());
  ini.WRITESTRINGOEM("X", "Text", "Ärger").WRITESTRING("X", "Keep", "1");
  // The OEM method stores "Ä" as 8E, unlike the Windows-1252 bytes of the plain methods. A text
  // has to be read with the method that matches its writing.
  EXPECT_EQ(fileText(dir / "O.INI"), "[X]\r\nText=\x8Erger\r\nKeep=1\r\n");
  EXPECT_EQ(ini.GETSTRINGOEM("X", "Text"), "Ärger");

  // The bytes are kept to show that deleting a key that is not there does not rewrite or reformat
  // the file.
  const std::string before = fileText(dir / "O.INI");
  EXPECT_EQ(&ini.DELETEENTRY("X", "Missing"), &ini);
  EXPECT_EQ(fileText(dir / "O.INI"), before);
  ini.DELETEENTRY("x", "text");
  EXPECT_EQ(ini.GETSTRING("X", "Text"), " ");
  EXPECT_EQ(ini.GETSTRING("X", "Keep"), "1");
  ini.DELETESECTION("X");
  EXPECT_TRUE(ini.GETSECTION("X").empty());

  // A value longer than the read buffer comes back cut to 4095 characters.
  ini.WRITESTRING("L", "Long", std::string(5000, 'x'));
  EXPECT_EQ(ini.GETSTRING("L", "Long").size(), 4095u);
  // A write into a folder that does not exist is lost without a word.
  INIFILE((dir / "no/such/folder/X.INI").string()).WRITESTRING("A", "B", "C");
  EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

// One link leads to an existing file and the other to a name that does not exist yet, so both
// reading through a link and creating a file through it would be noticed. A linked file counts as
// missing.
TEST(IniFile, ALinkPlantedInTheDataFolderIsNeitherReadNorWrittenThrough) {
  testing_support::TempDir dir;
  const auto data = dir / "daten", home = dir / "home";
  std::filesystem::create_directories(data);
  std::filesystem::create_directories(home);
  const std::string own = "[A]\r\nB=geheim\r\n";
  writeBytes(home / "eigen.ini", own);
  std::filesystem::create_symlink(home / "eigen.ini", data / "STDPARAM.DAT");
  std::filesystem::create_symlink(home / "neu.ini", data / "DVersion.DAT");
  for (const char* name : {"STDPARAM.DAT", "DVersion.DAT"}) {
    SCOPED_TRACE(name);
    INIFILE file((data / name).string(), "");
    EXPECT_FALSE(file.exists());
    EXPECT_EQ(file.GETSTRING("A", "B"), "");
    file.WRITESTRING("A", "C", "1").DELETEENTRY("A", "B").DELETESECTION("A");
    // The link itself must survive the writes; replacing it by a regular file would leave the
    // target alone but still change the data folder.
    EXPECT_TRUE(std::filesystem::is_symlink(data / name));
  }
  EXPECT_EQ(fileText(home / "eigen.ini"), own);
  // symlink_status does not follow links, so this also rules out that a link was created under
  // that name.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(home / "neu.ini")));
}

}  // namespace
