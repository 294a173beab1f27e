// The text pane of the main window on the demo catalogue: the shown position with its priced bill.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>

#include <fstream>

#include "common/strings/number_text.h"
#include "tests/support/command_output.h"
#include "tests/basic/main_window/kap_view_fixture.h"

namespace {

using namespace basic_test;

TEST_F(KapView, APositionWithItsPricedBillIsShownAndPhotographed) {
  choose("01.01 ");
  ASSERT_EQ(current(), "01.01.00010");
  const std::string text = pane();
  EXPECT_NE(text.find("\nStückliste (DXL) bestehend aus:\n"), std::string::npos) << text;
  EXPECT_NE(text.find("------kalkulierte Werte-------"), std::string::npos) << text;
  EXPECT_NE(text.find("  ohne MWST.\n------------------------------\n"), std::string::npos) << text;
  dbf::Table& bill = *context.tables.P_Server;
  ASSERT_EQ(bill.recordCount(), 3u);
  // The expected total is added up from the bill table's own rows, numbered from 1, so the pane is
  // compared with P_TEMP rather than with a fixed amount.
  double material = 0;
  for (std::uint32_t recno = 1; recno <= 3; ++recno) {
    ASSERT_TRUE(bill.goTo(recno));
    material += common::fieldNumber(bill, "EL_PREIS");
  }
  EXPECT_NE(text.find("\nMaterial " + common::numberText(material, 2) + " EUR +(20%) = "), std::string::npos) << text;
  EXPECT_NE(text.find("\nRohstoff CU( TN 150) * Gewicht "), std::string::npos) << text;
  // The quantity is right-aligned to eight characters, and the article number is padded to 18
  // before the description starts.
  EXPECT_NE(text.find("\n    1,00 GH01N-00001       NYM-J 3x1,5"), std::string::npos) << text;
  // front() is evaluated only when the check fails, and then the list holds at least one caption.
  EXPECT_EQ(t.prompter.messages().size(), 0u) << captions(t.prompter).front();
  for (const char* on : {"CHK1", "CHK2", "CHK3", "CHK4", "PSHCLIP", "PSHCSV"}) {
    EXPECT_TRUE(child<QWidget>(on)->isEnabled()) << on;
  }
  w->show();
  QApplication::processEvents();
  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(w->grab().save(folder + "/basic_kap_wnd_position.png"));

  // The button copies the pane's whole text unchanged, so the clipboard must equal the string read
  // at the start.
  child<QPushButton>("PSHCLIP")->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
}

TEST_F(KapView, OptionsRenderAgainAndTheSearchTermIsMarked) {
  show("01.01.00010");
  child<QCheckBox>("CHK2")->click();
  const std::string shortText = common::rtrim(common::fieldText(*context.tables.H_Server, "KNOTIZ"));
  EXPECT_EQ(pane().substr(0, pane().find('\n')), "01.01.00010 [ " + shortText + " ]");
  // The click clears CHK3: the bill leaves the pane, the calculated values stay, and CHK4 and
  // PSHCSV go disabled with the bill.
  child<QCheckBox>("CHK3")->click();
  EXPECT_EQ(pane().find("Stückliste ("), std::string::npos);
  EXPECT_NE(pane().find("------kalkulierte Werte-------"), std::string::npos);
  EXPECT_FALSE(child<QWidget>("CHK4")->isEnabled());
  EXPECT_FALSE(child<QWidget>("PSHCSV")->isEnabled());

  auto* mle = child<QPlainTextEdit>("MLE1");
  // With false the lower-case term finds and selects "NYM-J"; with true the same term selects
  // nothing.
  w->UPDATE("nym-j", false);
  EXPECT_EQ(mle->textCursor().selectedText(), "NYM-J");
  w->UPDATE("nym-j", true);
  EXPECT_EQ(mle->textCursor().selectedText(), "");
}

// Replaces the probe that looks for processes holding a file; one entry in holders is enough to
// stop the CSV export.
struct FakeProbe final : common::OpenFileProbe {
  bool open = false;
  platform::OpenFileSearch search(const fs::path& file) override {
    platform::OpenFileSearch result;
    if (open) result.holders.push_back({4711, "soffice.bin", file});
    return result;
  }
  void tone(int, int) override {}
};

struct KapCsv : KapView {
  // w comes from the base class and probe is constructed before this body runs, so both exist when
  // they are joined.
  KapCsv() { w->setOpenFileProbe(probe); }
  std::string fileText(const fs::path& file) {
    // Binary mode keeps carriage returns and line feeds as written, which the line-end checks rely
    // on.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  FakeProbe probe;
};

TEST_F(KapCsv, TheBillOfTheShownPositionIsWrittenAndOpened) {
  show("01.01.00010");
  child<QPushButton>("PSHCSV")->click();
  const fs::path file = temp / "Leistungsposition_01.01.00010.CSV";
  ASSERT_TRUE(fs::exists(file));
  // A successful export disables the button; a refused one leaves it enabled for another try.
  EXPECT_FALSE(child<QWidget>("PSHCSV")->isEnabled());
  ASSERT_EQ(launcher.locals.size(), 1u);
  EXPECT_EQ(launcher.locals[0], file);
  const std::string text = fileText(file);
  EXPECT_TRUE(text.starts_with("Menge;Art.Nummer;Bezeichnung1;Bezeichnung2;Preis/PEH;Preis/Menge;AE/PEH;AE/Menge\r\n"));
  EXPECT_TRUE(text.ends_with("\r\n\r\n"));
  EXPECT_NE(text.find("\r\n    1,00;GH01N-00001       ;"), std::string::npos) << text;
  // A real CSV reader counts the columns: the header and the three bill rows give 8 each, the
  // closing blank line gives 0.
  const std::string fields = testing_support::commandOutput(
      "/usr/bin/python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], encoding='cp1252', newline=''), "
      "delimiter=';')); print(' '.join(str(len(r)) for r in rows))\" " + file.string());
  EXPECT_EQ(fields, "8 8 8 8 0\n");
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(KapCsv, AnOpenFileAnEmptyBillAndANumberWithASlash) {
  show("01.01.00010");
  probe.open = true;
  child<QPushButton>("PSHCSV")->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_TRUE(t.prompter.messages()[0].caption.starts_with("Hinweis auf eine bereits geöffnete Datei"));
  EXPECT_FALSE(fs::exists(temp / "Leistungsposition_01.01.00010.CSV"));
  EXPECT_TRUE(child<QWidget>("PSHCSV")->isEnabled());

  probe.open = false;
  // zap empties the bill without another rendering, so the export meets a table with no rows and
  // writes not even the header.
  ASSERT_TRUE(context.tables.P_Server->zap());
  w->PSHCSV();
  EXPECT_EQ(fs::file_size(temp / "Leistungsposition_01.01.00010.CSV"), 0u) << "an empty bill, an empty file";

  dbf::Table& catalogue = *context.tables.H_Server;
  ASSERT_TRUE(catalogue.lockRecord());
  // The file name is taken from LPOSNR. Both kinds of slash become underscores, so 01/01\00010
  // gives 01_01_00010, while the dots of an ordinary number stay.
  ASSERT_TRUE(catalogue.putString("LPOSNR", "01/01\\00010"));
  ASSERT_TRUE(catalogue.unlock());
  w->PSHCSV();
  EXPECT_TRUE(fs::exists(temp / "Leistungsposition_01_01_00010.CSV"));
}

}  // namespace
