// ROHIN_WND: the preset list, saving with and without changes, the digits-only edits, Esc.
#include "viewer/import/rohin_wnd.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QKeyEvent>
#include <QTest>

#include "tests/support/test_context.h"

namespace {

using Bases = std::array<common::RawMaterialBasis, 4>;

// Turns the entries into plain pairs, which GoogleTest can compare and print.
std::vector<std::pair<std::string, std::string>> rows(const Bases& list) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& entry : list) out.emplace_back(entry.kind, entry.basis);
  return out;
}

TEST(RohinWnd, SavingTakesTheEditsOfRowsOneAndTwo) {
  struct Case {
    const char* copper;
    const char* aluminium;
    std::vector<std::pair<std::string, std::string>> list;
  };
  // A null pointer leaves the edit untouched, so the presets 600 and 250 are saved. An empty
  // string clears it, and the empty text is saved rather than the preset 250.
  const Case cases[] = {
      {nullptr, nullptr, {{"CU", "600"}, {"AL", "250"}, {"", ""}, {"", ""}}},
      {"540", "", {{"CU", "540"}, {"AL", ""}, {"", ""}, {"", ""}}},
  };
  for (const Case& c : cases) {
    testing_support::TestContext t;
    Bases list;
    // The window writes its result into list, so list is declared first and outlives it.
    viewer::ROHIN_WND w(nullptr, t.context, list);
    ASSERT_TRUE(w.SETUP());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Manuelle Rohstofferfassung"));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.basisEdit(2)->isEnabled());
    EXPECT_FALSE(w.basisEdit(3)->isEnabled());
    EXPECT_EQ(w.findChild<QLabel*>("104")->text(), QStringLiteral("CU"));
    EXPECT_EQ(w.findChild<QPushButton*>("100")->toolTip(), QStringLiteral("akt. Text speichern"));
    if (c.copper) w.basisEdit(0)->setText(QString::fromUtf8(c.copper));
    if (c.aluminium) w.basisEdit(1)->setText(QString::fromUtf8(c.aluminium));
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());  // Esc does not close it
    // The picture is taken in the case without edits, so it shows the presets.
    if (!c.copper) {
      const QString folder = QStringLiteral(QOR_BUILD_DIR "/screenshots");
      QDir().mkpath(folder);
      EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/raw_material_entry.png")));
    }
    w.findChild<QPushButton*>("100")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rows(list), c.list);
  }
}

TEST(RohinWnd, TheEditsTakeAtMostFourDigits) {
  QObject parent;
  QValidator* validator = viewer::ROHIN_WND::basisValidator(&parent);
  struct Case {
    QString text;
    QValidator::State state;
  };
  // Empty text has to be acceptable, or a basis could not be cleared. 12345 is invalid rather than
  // intermediate, so a line edit refuses the fifth digit as it is typed.
  const Case cases[] = {{"540", QValidator::Acceptable}, {"", QValidator::Acceptable},
                        {"1234", QValidator::Acceptable}, {"12345", QValidator::Invalid},
                        {"5a", QValidator::Invalid},      {"-5", QValidator::Invalid}};
  // Each case is copied because validate takes the text and the position by non-const reference.
  for (Case c : cases) {
    int position = 0;
    EXPECT_EQ(validator->validate(c.text, position), c.state) << c.text.toStdString();
  }
}

}  // namespace
