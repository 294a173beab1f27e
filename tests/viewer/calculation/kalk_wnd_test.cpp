/*
 * Checks the window that calculates an own selling price from working minutes, material costs and
 * two surcharge variants. A position window, played here by a stub, owns it: the calculation
 * registers there by name, receives new figures through KALKUPDATE, and reports back when the 1 %
 * rule changes or it closes. SETUP takes the figures as text with a decimal comma, and each typed
 * change recalculates the results. Rates typed by the user count at once but replace the stored
 * variant only after a confirmed question. The finished calculation can be transferred into a
 * project table.
 */
#include "viewer/calculation/kalk_wnd.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include "common/catalog/structures.h"
#include "common/catalog/work_tables.h"
#include "common/settings/registry.h"
#include "common/tables/table_fields.h"
#include "tests/support/position_tables.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "tests/support_qt/position_owner_stub.h"

namespace {

using testing_support::PositionOwnerStub;

class KalkWndTest : public ::testing::Test {
 protected:
  // The settings hold two variants, each with a personnel cost, an hourly rate and a material
  // surcharge. They are in place before a window is opened, since the expected results are worked
  // out from these numbers.
  KalkWndTest() {
    testing_support::makeFolders(context, t.dir.path());
    context.setWaiter(waiter);
    common::GlobalSettings& s = context.settings;
    s.PK1 = "14,40";
    s.LOHN1 = "45,74";
    s.PK2 = "16,00";
    s.LOHN2 = "50,00";
    s.ZU1 = "20";
    s.ZU2 = "25";
    s.BZFAKT = "1,000";
    s.RohBezug = false;
    testing_support::openCatalogue(context, {.number = "01.02.0030", .ae = 30, .mat = 100});
  }

  QString text(const char* name) {
    // Labels are tried first and trimmed, because their text may be padded. An edit's text is
    // returned unchanged, so tests see what the user would see.
    if (auto* label = w->findChild<QLabel*>(name)) return label->text().trimmed();
    return w->findChild<QLineEdit*>(name)->text();
  }
  QLineEdit* line(const char* name) { return w->findChild<QLineEdit*>(name); }
  QPushButton* button(const char* name) { return w->findChild<QPushButton*>(name); }
  QCheckBox* box(const char* name) { return w->findChild<QCheckBox*>(name); }
  void type(const char* name, const QString& value) {
    // Real key strokes are sent, so the window reacts after each character as it does to a user.
    // The old text is cleared first, or the keys would add to it.
    line(name)->clear();
    QTest::keyClicks(line(name), value);
  }
  // Reads the saved value, which tells a setting that was really stored from one changed only in
  // memory.
  std::string stored(const char* name) { return common::GETREG_EINZELWERT(context, "HKCU", "", name); }

  // The worked example: 30 minutes, bill 100,00, base amount 5,00, raw-material share 10,00.
  void open(const char* minutes = "30", const char* rawShare = "10,00") {
    w = std::make_unique<viewer::KALK_WND>(&owner, context);
    ASSERT_TRUE(w->SETUP(minutes, "100,00", "5,00", rawShare));
  }

  testing_support::TestContext t;
  testing_support::RecordingWaiter waiter;
  common::Context& context = t.context;
  // The owner is declared before the window, so the window, which holds a pointer to it, is
  // destroyed first.
  PositionOwnerStub owner;
  std::unique_ptr<viewer::KALK_WND> w;
};

TEST_F(KalkWndTest, TheWorkedExampleWithAndWithoutSurchargeOnTheRawShare) {
  open();
  // The window has registered with its owner under this name, which SENDCHILD uses later to reach
  // it.
  EXPECT_TRUE(owner.GETCHILD("Kalk_wnd"));
  EXPECT_EQ(w->windowTitle(), "eigene Kalkulation - bei Personalkosten von 14,40 EUR");
  EXPECT_EQ(text("TXT3"), "StundenVSatz1");
  EXPECT_EQ(text("TXT4"), "Zuschlag 1");
  EXPECT_EQ(text("SLE1"), "45,74");
  EXPECT_EQ(text("SLE2"), "20");
  EXPECT_EQ(text("SLE3"), "1,00");
  EXPECT_EQ(text("TXT101"), "30,00");
  EXPECT_EQ(text("TXT111"), "TEST1");
  EXPECT_TRUE(box("CHK1")->isEnabled());
  EXPECT_FALSE(box("CHK1")->isChecked());
  EXPECT_FALSE(box("CHK2")->isChecked()) << "the 1 % rule as the setting says";
  EXPECT_FALSE(button("PSHLOHN")->isEnabled());
  EXPECT_FALSE(button("PSHMAT")->isEnabled());

  // The quantity multiplies only the total: 148,87 x 2 = 297,74. The other figures remain per
  // unit.
  type("SLE3", "2");
  // Wage: 30 x 45,74 / 60 = 22,87. Material with surcharge on everything: (100 + 5) x 1,20 =
  // 126,00. With the box on, the raw share of 10 is left out of the surcharge: 95 x 1,20 + 10 =
  // 124,00. Margins: 22,87 - 30 x 14,40 / 60 = 15,67 on the wage and 126 - 100 = 26,00 on the
  // material, together 41,67, which is 27,99 % of 148,87.
  struct Figures {
    const char* name;
    const char* off;
    const char* on;
  } figures[] = {
      {"TXT104", "22,87", "22,87"},   {"TXT105", "126,00", "124,00"}, {"TXT103", "148,87", "146,87"},
      {"TXT106", "297,74", "293,74"}, {"TXT107", "15,67", "15,67"},   {"TXT108", "26,00", "24,00"},
      {"TXT109", "41,67", "39,67"},   {"TXT110", "27,99", "27,01"},
  };
  for (const Figures& f : figures) EXPECT_EQ(text(f.name), f.off) << f.name;
  box("CHK1")->click();
  EXPECT_TRUE(context.settings.RohBerech);
  EXPECT_EQ(stored("RohBerech"), "TRUE");
  for (const Figures& f : figures) EXPECT_EQ(text(f.name), f.on) << f.name;
  EXPECT_TRUE(t.prompter.messages().empty());
}

TEST_F(KalkWndTest, MinutesAsADurationAndAZeroSum) {
  // The time is given as hours, minutes and seconds: 12 minutes and 30 seconds are 12,5 minutes.
  open("00:12:30");
  EXPECT_EQ(text("TXT101"), "12,50");
  EXPECT_EQ(text("TXT104"), "9,53") << "12,5 x 45,74 / 60";
  // This button switches only the display between decimal minutes and the duration.
  button("PSHZEIT")->click();
  EXPECT_EQ(text("TXT101"), "00:12:30");
  // At 60 per hour a minute costs 1,00, so the result must equal the decimal minutes. Reading the
  // displayed 00:12:30 as a number would give something else.
  type("SLE1", "60");
  EXPECT_EQ(text("TXT104"), "12,50") << "computed with the decimal minutes";
  button("PSHZEIT")->click();
  EXPECT_EQ(text("TXT101"), "12,50");

  // A hundred hours and more keep all their hour digits.
  w->KALKUPDATE("100:00:00", "100,00", "5,00", "10,00");
  EXPECT_EQ(text("TXT101"), "6000,00");
  // The update has also dropped the typed rate of 60 and returned to the stored 45,74.
  EXPECT_EQ(text("TXT104"), "4574,00") << "6000 x 45,74 / 60";
  // 1000 hours and 30 minutes are 1000 x 60 + 30 = 60030 minutes.
  w->KALKUPDATE("1000:30:00", "100,00", "5,00", "10,00");
  EXPECT_EQ(text("TXT101"), "60030,00");

  w = std::make_unique<viewer::KALK_WND>(&owner, context);
  // The setting is on, yet the box has to stay unchecked, because "abc" counts as no raw-material
  // share.
  context.settings.RohBerech = true;
  w->SETUP("0", "0", "0", "abc");
  EXPECT_EQ(text("TXT103"), "0,00");
  // A percentage of a total of 0 cannot be calculated, so the window shows question marks.
  EXPECT_EQ(text("TXT110"), "??");
  EXPECT_FALSE(box("CHK1")->isEnabled()) << "no raw-material share";
  EXPECT_FALSE(box("CHK1")->isChecked());
}

// Goes through both variants of wage and surcharge and the ways to store a typed rate. The steps
// depend on each other: which variant a typed rate replaces is the one that was active before
// typing.
TEST_F(KalkWndTest, VariantsAndStoringATypedRate) {
  open();
  button("PSHLOHN2")->click();
  EXPECT_EQ(text("TXT3"), "StundenVSatz2");
  EXPECT_EQ(text("SLE1"), "50,00");
  EXPECT_EQ(w->windowTitle(), "eigene Kalkulation - bei Personalkosten von 16,00 EUR");
  EXPECT_TRUE(context.settings.ToggleLohn);
  EXPECT_EQ(stored("ToggleLohn"), "TRUE");
  button("PSHMAT2")->click();
  EXPECT_EQ(text("TXT4"), "Zuschlag 2");
  EXPECT_EQ(text("SLE2"), "25");
  EXPECT_EQ(stored("ToggleMat"), "TRUE");

  // Typing makes the rate the user's own, marked by a 0 in the label instead of the variant
  // number.
  type("SLE1", "abc");
  EXPECT_EQ(text("TXT3"), "StundenVSatz0");
  EXPECT_EQ(text("TXT104"), "0,00") << "no number counts 0 in the calculation";
  ASSERT_TRUE(button("PSHLOHN")->isEnabled());
  button("PSHLOHN")->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].caption, "Achtung ! Lohn-Änderung");
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Der Stundenlohn >abc< ist keine Zahl und wird nicht gespeichert.\r\n"
            "Geben Sie ihn mit Dezimalkomma ein, z. B. 45,74.");
  EXPECT_EQ(context.settings.LOHN2, "50,00");
  EXPECT_TRUE(button("PSHLOHN")->isEnabled()) << "the user may correct it";

  // A rate typed over variant 2 replaces variant 2, named with its value.
  type("SLE1", "52.10");
  // The answer is queued before the click, because the question is asked and answered within it.
  // Clearing first leaves just this question to check.
  t.prompter.clear();
  t.prompter.answer(true);
  button("PSHLOHN")->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Der im System aktuell verwendete Stundenlohn beträgt 50,00 EUR\r\n"
            "Soll dieser Stundenlohn durch den neu erfassten Stundenlohn 52,10 EUR ersetzt werden ?");
  // The typed 52.10 has a point as decimal separator and is stored with a comma.
  EXPECT_EQ(context.settings.LOHN2, "52,10");
  // Both variants are saved as one text in the order PK1, LOHN1, PK2, LOHN2, so replacing one rate
  // must leave the other three in place.
  EXPECT_EQ(stored("LohnParam"), "14,40;45,74;16,00;52,10");
  EXPECT_FALSE(button("PSHLOHN")->isEnabled());
  EXPECT_EQ(text("TXT3"), "StundenVSatz0") << "storing changes no label";

  // From the user's own rate "V1/ V2" goes to variant 1; a rate typed over it replaces variant 1.
  button("PSHLOHN2")->click();
  EXPECT_EQ(text("TXT3"), "StundenVSatz1");
  EXPECT_FALSE(button("PSHLOHN")->isEnabled());
  type("SLE1", "47,00");
  t.prompter.clear();
  t.prompter.answer(true);
  button("PSHLOHN")->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Der im System aktuell verwendete Stundenlohn beträgt 45,74 EUR\r\n"
            "Soll dieser Stundenlohn durch den neu erfassten Stundenlohn 47,00 EUR ersetzt werden ?");
  EXPECT_EQ(context.settings.LOHN1, "47,00");
  EXPECT_EQ(context.settings.LOHN2, "52,10") << "the other variant keeps its rate";
  EXPECT_EQ(stored("LohnParam"), "14,40;47,00;16,00;52,10");

  type("SLE2", "22,5");
  t.prompter.clear();
  // The question names 25 %, since variant 2 of the surcharge is still active; the wage buttons do
  // not change it. The answer No keeps the stored value.
  t.prompter.answer(false);
  button("PSHMAT")->click();
  EXPECT_EQ(t.prompter.messages()[0].text,
            "Der im System aktuell verwendete Materialzuschlag beträgt 25 %\r\n"
            "Soll dieser Materialzuschlag durch den neu erfassten Materialzuschlag 22,5 % ersetzt werden ?");
  EXPECT_EQ(context.settings.ZU2, "25");
  // The remark disables both.
  QTest::keyClicks(line("SLE4"), "x");
  EXPECT_FALSE(button("PSHMAT")->isEnabled());
}

// A row of LOHNMONT whose wage group matches the position takes precedence over the settings, for
// both variants of wage and surcharge.
TEST_F(KalkWndTest, AWageParameterRowOfThePositionsGroup) {
  dbf::Table& catalogue = *context.tables.H_Server;
  // The position gets wage group 07, the same as the row below, so that the row is found for it.
  ASSERT_TRUE(catalogue.putString("LOHNGR", "07"));
  ASSERT_TRUE(catalogue.commit());
  auto table = testing_support::createAndOpen(context.folders.data / "LOHNMONT.DBF", common::catalog::DBSTRUC_LOHNMONT());
  ASSERT_TRUE(table->appendBlank());
  for (const auto& [field, value] : {std::pair{"EINSTAND1", "20,00"}, {"LOHN1", "60,00"}, {"EINSTAND2", "22,00"},
                                     {"LOHN2", "66,00"}, {"MATZU1", "30"}, {"MATZU2", "35"}, {"ABLPOS", "99"},
                                     {"BISLPOS", "99"}, {"LOHNGR", "07"}}) {
    ASSERT_TRUE(table->putString(field, value));
  }
  // The test closes its own access to the table before the window looks for the row.
  ASSERT_TRUE(table->close());

  open();
  EXPECT_EQ(text("SLE1"), "60,00");
  EXPECT_EQ(text("SLE2"), "30");
  EXPECT_EQ(w->windowTitle(), "eigene Kalkulation - bei Personalkosten von 20,00 EUR");
  EXPECT_EQ(text("TXT107"), "20,00") << "30 x 60 / 60 - 30 x 20 / 60";
  type("SLE1", "70");
  type("SLE2", "40");
  EXPECT_FALSE(button("PSHLOHN")->isEnabled()) << "a row's values are never stored";
  EXPECT_FALSE(button("PSHMAT")->isEnabled());
  // After typing, the label stands at 0, so the first click leads to variant 1 and only the second
  // to variant 2.
  button("PSHLOHN2")->click();
  EXPECT_EQ(text("SLE1"), "60,00") << "from the label 0 to variant 1 of the row";
  button("PSHLOHN2")->click();
  EXPECT_EQ(text("SLE1"), "66,00");
}

TEST_F(KalkWndTest, UpdatesFromTheOwnerAndTheOnePercentRule) {
  open();
  type("SLE3", "3");
  type("SLE1", "99");
  // The owner passes the call on by window name and method name. New figures reset what the user
  // typed: the quantity returns to 1,00 and the rate to variant 1.
  owner.SENDCHILD("Kalk_wnd", "KALKUPDATE", QString("60"), QString("200,00"), QString("0,00"), QString("0"));
  EXPECT_EQ(text("SLE3"), "1,00");
  EXPECT_EQ(text("SLE1"), "45,74");
  EXPECT_EQ(text("TXT3"), "StundenVSatz1");
  EXPECT_EQ(text("TXT104"), "45,74");
  // 200 x 1,20 = 240,00, without a base amount and without a raw-material share.
  EXPECT_EQ(text("TXT105"), "240,00");
  EXPECT_FALSE(box("CHK1")->isEnabled());

  // The rule is saved at once and the owner is told, as it supplies the figures the window
  // calculates with.
  box("CHK2")->click();
  EXPECT_TRUE(context.settings.RohBezug);
  EXPECT_EQ(stored("RohBezug"), "TRUE");
  EXPECT_EQ(owner.ruleChanged, 1);
  EXPECT_TRUE(box("CHK2")->isChecked());

  // An empty project name means that no project is chosen, so even new figures must not enable the
  // transfer.
  w->UPDATE("");
  owner.SENDCHILD("Kalk_wnd", "KALKUPDATE", QString("60"), QString("200,00"), QString("0,00"), QString("0"));
  EXPECT_FALSE(button("PSHQUEUE")->isEnabled()) << "no project";
}

TEST_F(KalkWndTest, TransferIntoTheProjectAndClosing) {
  // The project's table has to exist before the transfer can add a row to it.
  ASSERT_TRUE(common::catalog::CREATEDRUCK(t.prompter, context, "TEST1"));
  open("00:12:30");
  QTest::keyClicks(line("SLE4"), "Keller");
  // A successful transfer empties the remark and disables the button, so the same calculation is
  // not transferred twice by a second click. A changed quantity enables it again.
  button("PSHQUEUE")->click();
  EXPECT_TRUE(t.prompter.messages().empty());
  EXPECT_FALSE(button("PSHQUEUE")->isEnabled());
  EXPECT_EQ(text("SLE4"), "");
  std::unique_ptr<dbf::Table> project;
  ASSERT_TRUE(dbf::Table::open(context.folders.data / "Projekt/TEST1.DBF", {}, project));
  EXPECT_EQ(project->recordCount(), 2u);
  // The transferred row is the second record. The minutes arrive as the number 12.5, although the
  // window was opened with a duration.
  ASSERT_TRUE(project->goTo(2));
  EXPECT_DOUBLE_EQ(common::fieldNumber(*project, "AE60"), 12.5);
  EXPECT_EQ(common::fieldText(*project, "PLOHN"), "1");
  // Releases the test's own access to the project table before the window is used further.
  project.reset();
  type("SLE3", "2");
  EXPECT_TRUE(button("PSHQUEUE")->isEnabled()) << "a new quantity may be transferred";

  button("PSHPROJEKT")->click();
  ASSERT_EQ(t.prompter.messages().size(), 1u);
  EXPECT_EQ(t.prompter.messages()[0].text, "noch nicht verfügbar");
  t.prompter.clear();
  // A name of blanks counts as no project. The transfer then asks a question first, and No leads
  // to the second message.
  w->UPDATE("  ");
  t.prompter.answer(false);
  button("PSHQUEUE")->click();
  ASSERT_EQ(t.prompter.messages().size(), 2u);
  EXPECT_EQ(t.prompter.messages()[1].text, "noch nicht verfügbar") << "No opens the project window";

  // Cancelling tells the owner once, removes the registration and stores the window's geometry.
  button("PSHCANCEL")->click();
  EXPECT_EQ(owner.calculationReleased, 1);
  EXPECT_FALSE(owner.GETCHILD("Kalk_wnd"));
  EXPECT_NE(context.windowSettings().loadGeometry("KALK_WND").width, 0);
}

TEST_F(KalkWndTest, ShownModelessEscClosesAndGivesTheButtonBack) {
  // The window deletes itself on closing, so it is watched through a QPointer, which turns null
  // once the object is gone.
  QPointer<viewer::KALK_WND> shown =
      ui::showAfterSetup(std::make_unique<viewer::KALK_WND>(&owner, context),
                         [](viewer::KALK_WND& window) { return window.SETUP("30", "100,00", "5,00", "10,00"); });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_FALSE(shown->isModal());
  QTest::keyClick(shown, Qt::Key_Escape);
  // Closing only posts the deletion. The event is delivered here because the test runs no event
  // loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(shown) << "deleted on closing";
  EXPECT_EQ(owner.calculationReleased, 1);
  EXPECT_FALSE(owner.GETCHILD("Kalk_wnd"));
}

}  // namespace

