// NORM_WND's project step: the project box and its choice, the template import and the quick-entry button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <fstream>

#include "common/catalog/work_tables.h"
#include "converter/project/project_text_wnd.h"
#include "converter/window/norm_wnd.h"
#include "tests/converter/converter_fixture.h"

namespace {

using namespace converter_test;

// The fixture sets NORM_WND up on the test's own data and temporary folders. project() writes
// project tables to disk, PROJEKTLIST() reads them into the box, and choose() picks one; the tests
// then look at the captions, the hint line, the labels and state().APROJEKT.
struct NormProject : ConverterTest {
  NormProject() {
    context.folders.data = data.string() + "/";
    context.folders.temp = temp.string() + "/";
    w = std::make_unique<converter::NORM_WND>(nullptr, context, [] { return false; }, startTime);
    EXPECT_TRUE(w->SETUP());
    // Messages from SETUP are dropped, so the tests count only what they cause themselves.
    t.prompter.clear();
  }
  ~NormProject() override {
    // Set before done(), so that it is in force while the window closes.
    context.switches.closeWithoutQuestion = true;
    w->done(2);
  }
  // A wrong name is reported and null is returned, but the callers use the pointer at once, so the
  // name must exist in the form.
  template <class T = QWidget>
  T* child(const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Only the number of rows matters, so they stay blank. The table is closed when the function
  // ends; left open it would block the later choice, as ATableHeldElsewhereChangesNothing shows.
  void project(const std::string& name, int rows) {
    ASSERT_TRUE(common::catalog::CREATEDRUCK(t.prompter, context, name));
    std::unique_ptr<dbf::Table> table;
    ASSERT_TRUE(dbf::Table::open(data / "Projekt" / (name + ".DBF"), {}, table));
    for (int k = 0; k < rows; ++k) table->appendBlank();
  }
  // The handler is called directly after the index is set. An unknown name gives index -1, which
  // means no choice.
  void choose(const char* name) {
    auto* box = child<QComboBox>("CMB1");
    box->setCurrentIndex(box->findText(QString::fromLatin1(name)));
    w->LISTBOXSELECT();
  }
  std::vector<std::string> captions() { return converter_test::captions(t.prompter); }
  QString hint() { return child<QLabel>("TXT10")->text(); }

  std::unique_ptr<converter::NORM_WND> w;
};

TEST_F(NormProject, TheBoxListsTheProjectsAndAChoiceOffersThePagesOnlyForRows) {
  // No project exists yet: the list reports failure with one message, but the project button stays
  // usable.
  EXPECT_FALSE(w->PROJEKTLIST());
  EXPECT_EQ(captions(), std::vector<std::string>{"Projektdaten"});
  EXPECT_TRUE(child<QPushButton>("PUSHPROJEKT")->isEnabled());

  project("Neubau", 3);
  project("Leer", 0);
  t.prompter.clear();
  ASSERT_TRUE(w->PROJEKTLIST());
  auto* box = child<QComboBox>("CMB1");
  ASSERT_EQ(box->count(), 2);
  // Ordered by name, not by creation, since Neubau was written first.
  EXPECT_EQ(box->itemText(0), QStringLiteral("Leer"));
  EXPECT_EQ(box->itemText(1), QStringLiteral("Neubau"));
  EXPECT_TRUE(box->currentText().isEmpty());

  // An old entry serves as a marker: the refused project without rows must leave it, the accepted
  // one must clear it.
  w->state().APROJEKT = {{"alt", "0"}};
  choose("Leer");
  EXPECT_EQ(captions(), std::vector<std::string>{"Problem"});
  EXPECT_EQ(hint(), QStringLiteral("Projekt wählen oder neu anlegen"));
  EXPECT_TRUE(child<QLabel>("FI3")->isHidden());
  EXPECT_FALSE(w->state().APROJEKT.empty());

  choose("Neubau");
  // The label shows the row count of the chosen table.
  EXPECT_EQ(child<QLabel>("TXT2")->text(), QStringLiteral("3"));
  EXPECT_EQ(hint(), QStringLiteral("Dateiversion wählen > ggf. Stückliste ja/nein"));
  EXPECT_TRUE(child<QLabel>("FI2")->isHidden());
  EXPECT_FALSE(child<QLabel>("FI3")->isHidden());
  EXPECT_TRUE(w->state().APROJEKT.empty());

  // Taking the choice back restores the first hint and swaps FI2 and FI3 again.
  box->setCurrentIndex(-1);
  w->LISTBOXSELECT();
  EXPECT_EQ(hint(), QStringLiteral("Projekt wählen oder neu anlegen"));
  EXPECT_FALSE(child<QLabel>("FI2")->isHidden());
  EXPECT_TRUE(child<QLabel>("FI3")->isHidden());
}

TEST_F(NormProject, ATableHeldElsewhereChangesNothing) {
  project("Neubau", 3);
  ASSERT_TRUE(w->PROJEKTLIST());
  // Opened after PROJEKTLIST(), so that only the choice meets the held file. While holder lives,
  // the window cannot open the table itself.
  std::unique_ptr<dbf::Table> holder;
  ASSERT_TRUE(dbf::Table::open(data / "Projekt" / "Neubau.DBF", {}, holder));
  w->state().APROJEKT = {{"alt", "0"}};
  const QString before = hint();
  t.prompter.clear();
  choose("Neubau");
  EXPECT_EQ(t.prompter.messages().size(), 1u);
  // After the single message the hint, the row count and APROJEKT are all as they were.
  EXPECT_EQ(hint(), before);
  EXPECT_TRUE(child<QLabel>("TXT2")->text().isEmpty());
  EXPECT_FALSE(w->state().APROJEKT.empty());
}

TEST_F(NormProject, ATemplateBecomesProjektXAndIsChosen) {
  const fs::path file = t.dir / "Vorlage.prj";
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the import reads it.
  std::ofstream(file, std::ios::binary) << "LPOSNR;MENGE;INFO\r\nV;01.02.2024;QOR-Viewer;ANSI;4711;Neubau;1\r\n"
                                           "T;Zeile;1\r\n01.01;2;Kabel\r\n";
  auto* button = child<QPushButton>("PSHTEMPPROJ");
  // Enabled by hand, so that the later check shows the import itself disabled it.
  button->setEnabled(true);
  t.prompter.answerFiles(common::ChosenFiles{{file}});
  w->PSHTEMPPROJ();
  ASSERT_EQ(t.prompter.fileRequests().size(), 1u);
  EXPECT_EQ(t.prompter.fileRequests()[0].folder, data / "Projekt");
  // The text after << is evaluated only when the check fails, so messages()[0] is not touched on
  // an empty list.
  EXPECT_TRUE(t.prompter.messages().empty()) << t.prompter.messages()[0].text;
  EXPECT_EQ(child<QComboBox>("CMB1")->currentText(), QStringLiteral("ProjektX"));
  // Six fields follow the V and the T line adds one text: 6 + 1 = 7. The position row 01.01 does
  // not count here.
  EXPECT_EQ(w->state().APROJEKT.size(), 7u);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(hint(), QStringLiteral("Dateiversion wählen > ggf. Stückliste ja/nein"));
  auto* text = w->findChild<converter::ProjectTextWindow*>();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isVisible());
  EXPECT_EQ(text->windowTitle(), QStringLiteral("ProjektX > 4711 Titel: Neubau"));
  text->close();

  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> captions;
    bool enabledAfter;
  } cases[] = {
      {"Vorlage.txt", "LPOSNR\r\n1\r\n", {"Fehler"}, true},
      {"Leer.PRJ", "LPOSNR\r\n", {"Projekt-Datei"}, true},
  };
  // Two refusals with different captions: Vorlage.txt has a data row but another extension,
  // Leer.PRJ has the extension in capitals but nothing below its heading row. Both leave the
  // button enabled for another try.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(t.dir / c.name, std::ios::binary) << c.bytes;
    button->setEnabled(true);
    t.prompter.clear();
    t.prompter.answerFiles(common::ChosenFiles{{t.dir / c.name}});
    w->PSHTEMPPROJ();
    EXPECT_EQ(captions(), c.captions);
    EXPECT_EQ(button->isEnabled(), c.enabledAfter);
  }
}

TEST_F(NormProject, ProjekterfassungWithoutProjectsOpensNoWindow) {
  w->PUSHPROJEKT();
  // The same message comes twice from this one call, and no modal window is left open after it.
  EXPECT_EQ(captions(), (std::vector<std::string>{"Projektdaten", "Projektdaten"}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
