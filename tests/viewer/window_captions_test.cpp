// Every built window of the viewer, opened on the demo catalogue at its own size and at the smallest size
// it allows, can be read: no label, button, check box, radio button, list column or first list cell is
// narrower or lower than its text needs, and no two controls lie over each other. A window built later
// joins the table below. Under a window manager on X11 (run_under_x11.sh) the same windows are pictured into
// screenshots/xcb under the build folder; offscreen some of them into screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "common/calc/calculation_tables.h"
#include "common/catalog/work_tables.h"
#include "common/position/history_table.h"
#include "common/settings/window_settings.h"
#include "common/tables/table_objects.h"
#include "tests/support/article_tables.h"
#include "tests/support/demo_catalogue.h"
#include "tests/support/recording_waiter.h"
#include "tests/support/test_context.h"
#include "tests/support_qt/caption_check.h"
#include "ui/feedback_dialog.h"
#include "ui/spot_wnd.h"
#include "ui/windows/helpabout.h"
#include "ui/windows/schnell_wnd.h"
#include "ui/warte_wnd.h"
#include "viewer/backup/sich_wnd.h"
#include "viewer/calculation/kalk_wnd.h"
#include "viewer/calculation/postree_wnd.h"
#include "viewer/calculation/roh_wnd.h"
#include "viewer/edition/jahrwahl_wnd.h"
#include "viewer/import/csvin_wnd.h"
#include "viewer/import/normein_wnd.h"
#include "viewer/import/rohin_wnd.h"
#include "viewer/import/selekt_wnd.h"
#include "viewer/position/buch_wnd.h"
#include "viewer/position/historie_wnd.h"
#include "viewer/position/qorv_wnd.h"
#include "viewer/project/proeinzel_wnd.h"
#include "viewer/project/przeile_wnd.h"
#include "viewer/search/auswahl_wnd.h"
#include "viewer/search/such_wnd.h"
#include "viewer/shell/start_wnd.h"
#include "viewer/tables/dat_wnd.h"
#include "viewer/tables/reorg_wnd.h"
#include "ui/windows/info_wnd.h"
#include "viewer/text/infomle_wnd.h"
#include "viewer/article/ep_wnd.h"
#include "viewer/article/kabel_wnd.h"
#include "viewer/article/kuprech_wnd.h"
#include "viewer/article/mat_wnd.h"
#include "viewer/project/proj_wnd.h"
#include "ui/windows/kap_wnd.h"
#include <QTreeWidget>
#include "viewer/article/kupfer_wnd.h"
#include "viewer/article/pruezi_wnd.h"
#include "viewer/article/rechbau_wnd.h"
#include "viewer/search/artgrup_wnd.h"
#include "viewer/search/herst_wnd.h"
#include "viewer/search/matsuch_wnd.h"
#include "viewer/text/ersetz_wnd.h"
#include "viewer/text/memo_wnd.h"
#include "viewer/text/verkn_wnd.h"
#include "viewer/tools/passw_wnd.h"
#include "viewer/tools/std_data_window.h"

namespace {

namespace fs = std::filesystem;

bool onX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

// Pictures of the windows go into "screenshots" in the build folder, those taken on X11 into its "xcb".
QString picturePath(const QString& name) {
  const QString folder = QStringLiteral(QOR_BUILD_DIR) + QStringLiteral("/screenshots") +
                         (onX11() ? QStringLiteral("/xcb") : QString());
  QDir().mkpath(folder);
  return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

class WindowCaptions : public ::testing::Test {
 protected:
  WindowCaptions() {
    fs::create_directories(server / "DATEN_2526");
    context.folders.temp = t.dir.path() / "temp";
    context.folders.program = t.dir.path() / "program/";
    fs::create_directories(context.folders.temp);
    fs::create_directories(context.folders.program);
    context.setWaiter(waiter);
    context.setWindowSettings(windowSettings);
    context.edition.POSNR_LAENGE = 11;
    context.edition.POSNR_SCHEMA = "225";
    context.settings.DUpdate = "26/01/15";
    testing_support::buildDemoCatalogue(context, server / "DATEN_2627/");
  }
  ~WindowCaptions() override {
    position.reset();
    common::DATABASECLOSE(context.tables);
  }

  // Shows the window at its own size after its set-up and records its cut captions.
  void checkEveryWindow(bool pictures);

  // Shows the window, checks it at its size and at its minimum size, and pictures both on X11.
  void check(QWidget& window, bool setUp) {
    EXPECT_TRUE(setUp) << window.objectName().toStdString();
    window.show();
    settle(window);
    const QSize size = window.size();
    readable(window, QString());
    const QSize smallest = window.minimumSize().expandedTo(QSize(1, 1));
    if (window.minimumSize().isValid() && smallest != size && window.maximumSize() != size) {
      window.resize(smallest);
      settle(window);
      readable(window, QStringLiteral("_smallest"));
      window.resize(size);
      settle(window);
    }
  }
  void readable(QWidget& window, const QString& variant) {
    SCOPED_TRACE(window.objectName().toStdString() + variant.toStdString() + " at " +
                 std::to_string(window.width()) + " x " + std::to_string(window.height()));
    if (onX11() && m_pictures) {
      EXPECT_TRUE(window.grab().save(picturePath(window.objectName() + variant)));
    }
    for (const std::string& line : testing_support::cutCaptions(window)) ADD_FAILURE() << line;
    for (const std::string& line : testing_support::overlappingControls(window)) ADD_FAILURE() << line;
  }
  // The window manager's answers and the resize rules' closing pass.
  static void settle(QWidget& window) {
    QApplication::processEvents();
    if (auto* dialog = qobject_cast<ui::DialogWindow*>(&window)) dialog->SETDYNCONTROLS(true);
    QApplication::processEvents();
  }
  bool m_pictures = true;

  testing_support::TestContext t;
  common::Context& context = t.context;
  fs::path server = t.dir.path() / "QOR";
  testing_support::RecordingWaiter waiter;
  common::MemoryWindowSettings windowSettings;
  std::unique_ptr<viewer::QORV_WND> position;
};

// Opens every window once; pictures are written when pictures is true.
void WindowCaptions::checkEveryWindow(bool pictures) {
  m_pictures = pictures;
  position = std::make_unique<viewer::QORV_WND>(nullptr, context);
  ASSERT_TRUE(position->SETUP());
  position->LPOSANSLE(QStringLiteral("020100020"));
  check(*position, true);
  QWidget* owner = position.get();

  // The position window's children, on the position it shows.
  {
    viewer::KALK_WND w(owner, context);
    check(w, w.SETUP("30", "100,00", "5,00", "10,00"));
    // The own calculation over the position window, as the user sees them.
    QPixmap picture = position->grab();
    QPainter painter(&picture);
    painter.drawPixmap(40, 60, w.grab());
    painter.end();
    if (pictures) {
      EXPECT_TRUE(picture.save(picturePath("position_with_own_calculation")));
    }
    w.close();
  }
  {
    viewer::POSTREE_WND w(owner, context);
    check(w, w.SETUP(QStringLiteral("02.01.00020")));
    w.PSHEXPAND();
    if (pictures) {
      EXPECT_TRUE(w.grab().save(picturePath("bill_tree")));
    }
    w.done(0);
  }
  {
    viewer::ROH_WND w(owner, context);
    check(w, w.SETUP());
  }
  {
    viewer::BUCH_WND w(owner, context);
    check(w, w.SETUP(QStringLiteral("12,75"), QStringLiteral("81,20")));
  }
  {
    ui::INFO_WND w(owner, context);
    check(w, w.SETUP(true));
    w.close();
  }
  {
    viewer::INFOMLE_WND w(owner, context);
    check(w, w.SETUP(QStringLiteral("Vortext-Hinweise 02.01.00020"), QStringLiteral("Text"), QStringLiteral("1")));
  }
  {
    if (!common::historyExists(context)) {
      ASSERT_TRUE(common::createHistory(t.prompter, context));
    }
    ASSERT_TRUE(common::saveHistoryEntry(t.prompter, context, {"02.01.00020", "Ausschaltung komplett", "17.12.2026 10:00:00"}));
    viewer::HISTORIE_WND w(owner, context);
    check(w, w.SETUP());
    const QSize form = w.size();
    w.resize(112, 128);
    EXPECT_EQ(w.size(), form) << "never smaller than its form";
    w.close();
  }
  for (char kind : {'I', 'K', 'V', 'P'}) {
    viewer::MEMO_WND w(owner, context);
    check(w, w.SETUP(true, kind));
    w.done(0);
  }
  {
    viewer::ERSETZ_WND w(owner, context);
    check(w, w.SETUP(QStringLiteral("010100010")));
    w.done(0);
  }
  {
    viewer::VERKN_WND w(owner, context);
    check(w, w.SETUP());
    if (pictures) {
      EXPECT_TRUE(w.grab().save(picturePath("link_editor")));
    }
    w.PSHCANCEL();
  }
  {
    ui::KAP_WND w(owner, context);
    check(w, w.SETUP());
    // A group listed: the tree and the list with its first rows.
    QTreeWidget* tree = w.findChild<QTreeWidget*>("TREEVIEW1");
    tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0));
    readable(w, QStringLiteral("_listed"));
    w.PSHCANCEL();
  }
  {
    viewer::MAT_WND w(owner, context);
    check(w, w.SETUP(1));
    w.close();
  }
  {
    viewer::AUSWAHL_WND w(owner, context);
    check(w, w.SETUP({QStringLiteral("Abzweigdose"), QStringLiteral("Aufputz")}));
  }
  {
    // The search in the bills of material, with its hits.
    viewer::SUCH_WND w(owner, context);
    const bool setUp = w.SETUP(QString(), QString());
    w.findChild<QRadioButton*>("103")->click();
    w.findChild<QLineEdit*>("100")->setText(QStringLiteral("Nagelschelle"));
    w.PUSHSUCH();
    check(w, setUp);
    w.PSHCANCEL();
  }
  position->PSHCANCEL();
  position.reset();

  // The entry windows on a project of the demo catalogue; the quick entry pictured in its single mode.
  ASSERT_TRUE(common::catalog::CREATEDRUCK(t.prompter, context, "DEMO"));
  {
    ui::SCHNELL_WND w(nullptr, context);
    const bool setUp = w.SETUP();
    w.findChild<QListWidget*>("LISTBOX1")->setCurrentRow(0);
    w.LISTBOXCLICK();
    w.findChild<QRadioButton*>("RDB3")->click();
    context.settings.Katalog = "01";
    context.edition.KAPITEL_LISTE = "01,02,";
    w.LPOSANSLE(QStringLiteral("02.01.00020"));
    check(w, setUp);
    if (pictures) {
      EXPECT_TRUE(w.grab().save(picturePath("quick_entry_single")));
    }
    w.PSHCANCEL();
  }
  {
    viewer::PROJ_WND w(nullptr, context);
    check(w, w.SETUP(QStringLiteral("DEMO")));
    w.close();
  }
  {
    viewer::PROEINZEL_WND w(nullptr, context, {});
    check(w, w.SETUP(QStringLiteral("DEMO")));
    w.PSHCANCEL();
  }

  // The windows of the shell's menu.
  {
    viewer::START_WND w(nullptr, context);
    check(w, w.SETUP());
  }
  {
    viewer::PASSW_WND w(nullptr, context, std::string("QV"));
    check(w, true);
    if (pictures) {
      EXPECT_TRUE(w.grab().save(picturePath("password")));
    }
  }
  {
    viewer::PRZEILE_WND w(nullptr, context);
    check(w, w.SETUP({"02.01.00010", "45", "20", "1", "30", "10", "1", "1", "Demo"}));
    if (pictures) {
      EXPECT_TRUE(w.grab().save(picturePath("line_change")));
    }
  }
  {
    ui::HELPABOUT w(nullptr, context);
    check(w, w.SETUP());
  }
  {
    viewer::JAHRWAHL_WND w(nullptr, context);
    check(w, w.SETUP());
  }
  for (common::BackupMode mode : {common::BackupMode::Backup, common::BackupMode::Restore}) {
    viewer::SICH_WND w(nullptr, context);
    check(w, w.SETUP(mode));
  }
  {
    viewer::REORG_WND w(nullptr, context);
    check(w, w.SETUP());
  }
  {
    t.prompter.answerFiles(std::nullopt);  // the file choice opens at once while a base table is empty
    viewer::NORMEIN_WND w(nullptr, context);
    check(w, w.SETUP());
    if (pictures) {
      EXPECT_TRUE(w.grab().save(picturePath("import_dialog")));
    }
    viewer::SELEKT_WND editor(&w, context);
    check(editor, editor.SETUP());
    if (pictures) {
      EXPECT_TRUE(editor.grab().save(picturePath("supplier_editor")));
    }
    editor.done(0);
    std::array<common::RawMaterialBasis, 4> bases;
    viewer::ROHIN_WND entry(&w, context, bases);
    check(entry, entry.SETUP());
    if (pictures) {
      EXPECT_TRUE(entry.grab().save(picturePath("raw_material_entry")));
    }
    w.PSHCANCEL();
  }
  {
    viewer::CSVIN_WND w(nullptr, context);
    check(w, w.SETUP());
  }
  {
    viewer::EP_WND w(nullptr, context);
    check(w, w.SETUP());
  }
  {
    viewer::KUPRECH_WND w(nullptr, context);
    check(w, w.SETUP());
  }
  {
    viewer::KABEL_WND w(nullptr, context);
    check(w, w.SETUP(QStringLiteral("1")));
  }
  {
    viewer::KUPFER_WND w(nullptr, context);
    check(w, w.SETUP());
  }
  {
    viewer::PRUEZI_WND w(nullptr, context);
    check(w, w.SETUP());
  }
  {
    viewer::RECHBAU_WND w(nullptr, context);
    check(w, w.SETUP());
  }
  {
    viewer::HERST_WND w(nullptr, context);
    check(w, w.SETUP());
  }
  {
    const bool opened = !common::SERVER_OK(context.tables.A_Server);
    if (opened) context.tables.A_Server = common::OPEN_SERVER(t.prompter, context, context.folders.data / "ELDANORM.DBF");
    viewer::MATSUCH_WND w(nullptr, context);
    check(w, w.SETUP(QStringLiteral("DXL ")));
    w.findChild<QCheckBox*>("115")->setChecked(false);
    w.findChild<QLineEdit*>("100")->setText(QStringLiteral("a"));
    w.PUSHSUCH();
    if (pictures) {
      EXPECT_TRUE(w.grab().save(picturePath("article_search")));
    }
    w.PSHCANCEL();
    if (opened) {
      common::CLOSE_SERVER(t.prompter, context.tables.A_Server);
      context.tables.A_Server.reset();
    }
  }
  {
    testing_support::buildArticleGroups(context, {{"1", "Installation"}, {"123", "Dosen"}});
    viewer::ARTGRUP_WND w(nullptr, context);
    check(w, w.SETUP());
    w.PSHCANCEL();
  }
  {
    viewer::DAT_WND w(nullptr, context);
    check(w, w.SETUP(QString::fromStdString((context.folders.data / "QOR.DBF").string())));
  }
  {
    viewer::STDDATAWINDOW w(nullptr, context, context.folders.data / "GRUPPEN.DBF", true, {});
    check(w, w.SETUP());
    w.close();
  }
  {
    ui::WARTE_WND w(nullptr, QStringLiteral("Bitte warten ..."));
    check(w, true);
  }
  {
    QPointer<ui::SPOT_WND> w = new ui::SPOT_WND(nullptr, context, QStringLiteral("Datensicherung"));
    w->SEND(QStringLiteral("Die Datensicherung wurde erstellt."), 60);
    check(*w, true);
    delete w;
  }
  {
    ui::FEEDB_WND_PX w(nullptr);
    check(w, true);
  }
}

TEST_F(WindowCaptions, EveryWindowShowsItsCaptionsWhole) {
  checkEveryWindow(true);
  // The same with the larger font of a desktop: windows that take the desktop's font make room for it.
  const QFont standard = QApplication::font();
  QFont larger = standard;
  larger.setPointSizeF(standard.pointSizeF() + 2);
  QApplication::setFont(larger);
  checkEveryWindow(false);
  QApplication::setFont(standard);
}

}  // namespace
