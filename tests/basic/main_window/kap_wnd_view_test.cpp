// The text pane of the main window on the demo catalogue: the shown position with its priced bill.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPlainTextEdit>

#include "basic/main_window/kap_wnd.h"
#include "common/domain/raw_materials.h"
#include "common/strings/number_text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "tests/basic/basic_fixture.h"

namespace {

using namespace basic_test;

struct KapView : BasicTest {
  KapView() {
    context.folders.data = data.string() + "/";
    context.folders.temp = temp.string() + "/";
    setting("Kalk", "TRUE");
    setting("Lohn", "45,74");
    setting("MatZu", "20");
    setting("Stueckl", "TRUE");
    common::HOLE_ROSTOFFE(context, true);
    w = std::make_unique<basic::KAP_WND>(nullptr, context, [] { return false; }, startTime);
    EXPECT_TRUE(w->SETUP());
  }
  ~KapView() override {
    context.switches.closeWithoutQuestion = true;
    w->done(2);
  }
  template <class T>
  T* child(const char* name) {
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void show(const std::string& number) {
    ASSERT_TRUE(common::seekKey(context.tables.H_Server.get(), number)) << number;
    w->UPDATE();
  }
  std::string pane() { return child<QPlainTextEdit>("MLE1")->toPlainText().toStdString(); }
  std::unique_ptr<basic::KAP_WND> w;
};

TEST_F(KapView, APositionWithItsPricedBillIsShownAndPhotographed) {
  show("01.01.00010");
  const std::string text = pane();
  EXPECT_NE(text.find("\nStückliste (DXL) bestehend aus:\n"), std::string::npos) << text;
  EXPECT_NE(text.find("------kalkulierte Werte-------"), std::string::npos) << text;
  EXPECT_NE(text.find("  ohne MWST.\n------------------------------\n"), std::string::npos) << text;
  dbf::Table& bill = *context.tables.P_Server;
  ASSERT_EQ(bill.recordCount(), 3u);
  double material = 0;
  for (std::uint32_t recno = 1; recno <= 3; ++recno) {
    ASSERT_TRUE(bill.goTo(recno));
    material += common::fieldNumber(bill, "EL_PREIS");
  }
  EXPECT_NE(text.find("\nMaterial " + common::numberText(material, 2) + " EUR +(20%) = "), std::string::npos) << text;
  EXPECT_NE(text.find("\nRohstoff CU( TN 150) * Gewicht "), std::string::npos) << text;
  EXPECT_NE(text.find("\n    1,00 GH01N-00001       NYM-J 3x1,5"), std::string::npos) << text;
  EXPECT_EQ(t.prompter.messages().size(), 0u) << captions(t.prompter).front();
  for (const char* on : {"CHK1", "CHK2", "CHK3", "CHK4", "PSHCLIP", "PSHCSV"}) {
    EXPECT_TRUE(child<QWidget>(on)->isEnabled()) << on;
  }
  w->show();
  QApplication::processEvents();
  const QString folder = QString(QOR_BUILD_DIR) + "/screenshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(w->grab().save(folder + "/basic_kap_wnd_position.png"));

  child<QPushButton>("PSHCLIP")->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
}

}  // namespace
