/*
 * Checks that installing the German Qt translator reaches file dialog texts, model headers and
 * month names of the default locale.
 */
#include "ui/program_main.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFileSystemModel>
#include <QLocale>

namespace {

TEST(ProgramMain, QtSpeaksGermanInItsDialogsAndDates) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  QTranslator* translator = ui::installGermanQt(*app);
  ASSERT_NE(translator, nullptr) << "qtbase_de from Qt's translations";
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Öffnen"));
  QFileSystemModel files;
  EXPECT_EQ(files.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Änderungsdatum"));
  EXPECT_EQ(QLocale().toString(QDate(2026, 12, 18), QStringLiteral("d. MMM yyyy")), QStringLiteral("18. Dez. 2026"));
  // Translator and default locale are process-wide, so leaving them German would change what later
  // tests in this program see.
  QApplication::removeTranslator(translator);
  QLocale::setDefault(QLocale::c());
}

}  // namespace
