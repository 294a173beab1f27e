/*
 * Builds and runs the main window around the chapter tree, position list and text pane. The
 * constructor creates, places and connects the controls; SETUP then opens the tables through
 * KAP_SETUP and fills the tree, and must succeed before the window is of use. User actions arrive
 * as Qt signals and act on the tables in the shared context. Requests to close meet in done(),
 * which waits for a running text search, asks through QUERYCLOSE, stores the settings and only
 * then ends the dialog.
 */
#include "basic/main_window/kap_wnd.h"

#include <QApplication>
#include <QEventLoop>
#include <QRegularExpressionValidator>
#include <utility>

#include "basic/main_window/kap_close.h"
#include "basic/main_window/kap_layout.h"
#include "basic/parameters/para_wnd.h"
#include "basic/search/tsuch_wnd.h"
#include "common/search/chapter_navigation.h"
#include "common/settings/registry.h"
#include "common/tables/table_objects.h"
#include "ui/design_frame.h"
#include "ui/dynamic_control.h"
#include "ui/fonts.h"
#include "ui/form_fit.h"
#include "ui/image_button.h"
#include "ui/icons.h"
#include "ui/program_main.h"
#include "ui/window_position.h"
#include "ui/windows/helpabout.h"
#include "ui/windows/navigator_form.h"

namespace basic {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A plain function, because the close request takes a function pointer and not a Qt object.
void pumpEvents() { QCoreApplication::processEvents(); }

}  // namespace

KAP_WND::KAP_WND(QWidget* owner, common::Context& context, UpdateNotice updateNotice, Clock clock)
    : ui::DialogWindow(owner, context, QString::fromLatin1(kWindowName), ui::FilterKind::Resizable),
      m_updateNotice(std::move(updateNotice)),
      m_clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {
  setWindowTitle(QString::fromLatin1(kProgramName));
  setHelpTopic(QStringLiteral("Inhalt"));
  setModal(true);
  // CustomizeWindowHint lets the title bar parts be chosen one by one: title and close box stay,
  // the system menu goes.
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) &
                 ~Qt::WindowSystemMenuHint);
  resize(kDesignWidth, kDesignHeight);
  // The controls must exist before placeControls, which uses their pointers unchecked. They are
  // placed once here so that the captions can be measured against real sizes, and again in
  // POSTINIT from the grown form.
  buildControls();
  // The form grows as a whole where the desktop's font needs more room for a caption than the design gives;
  // the layout then scales every place from the grown size.
  placeControls();
  ui::fitFormToCaptions(*this);
  setKeptOnScreen(true);
  setupLayout(QSize(kDesignWidth, kDesignHeight));
  POSTINIT();
  switchOffDefaultButtons();
  // The close box asks through the close request as "Beenden" does.
  routeCloseToCancel();

  m_updateTimer.setSingleShot(true);
  connect(&m_updateTimer, &QTimer::timeout, this, &KAP_WND::onUpdateTimer);
  connect(m_expand, &QPushButton::clicked, this, &KAP_WND::PSHEXPAND);
  connect(m_collaps, &QPushButton::clicked, this, &KAP_WND::PSHCOLLAPS);
  connect(m_cancel, &QPushButton::clicked, this, &KAP_WND::PSHCANCEL);
  connect(m_parameter, &QPushButton::clicked, this, &KAP_WND::PSHPARAMETER);
  connect(m_such, &QPushButton::clicked, this, &KAP_WND::PSHSUCH);
  connect(m_about, &QPushButton::clicked, this, &KAP_WND::PSHABOUT);
  connect(m_clip, &QPushButton::clicked, this, &KAP_WND::PSHCLIP);
  connect(m_csv, &QPushButton::clicked, this, &KAP_WND::PSHCSV);
  connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &KAP_WND::TREEVIEWSELECTIONCHANGED);
  connect(m_tree, &QTreeWidget::itemPressed, this, &KAP_WND::TREEVIEWMOUSEBUTTONDOWN);
  // This listens to the selection model the list has now. Giving the list another model later
  // would replace it and silence this connection.
  connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { LISTVIEWITEMCHANGED(current); });
  connect(m_list, &ui::ListView::columnClicked, this, [this](int column) { LISTVIEWCOLUMNCLICK(column); });
  // An item view receives its mouse events on the viewport, so a filter on the list itself would
  // miss the clicks.
  m_list->viewport()->installEventFilter(this);
  // textEdited reports only typing by the user, so the clear() calls in this class do not start a
  // lookup.
  connect(m_sle1, &QLineEdit::textEdited, this, &KAP_WND::EDITCHANGE);
  for (QCheckBox* box : {m_chk1, m_chk2, m_chk3, m_chk4, m_chk10}) {
    // clicked, unlike toggled, is not sent by setChecked, so SETUP and BUTTONSET can change the
    // ticks without rendering the text again.
    connect(box, &QCheckBox::clicked, this, [this, box] { BUTTONCLICK(box); });
  }
}

void KAP_WND::buildControls() {
  // The object names matter beyond styling: POSTINIT finds the controls of the layout rules by
  // them.
  const auto button = [this](const char* name, const QString& caption, const QString& tip) {
    auto* made = new QPushButton(caption, this);
    made->setObjectName(name);
    if (!tip.isEmpty()) made->setToolTip(tip);
    return made;
  };
  const auto check = [this](const char* name, const QString& caption, const QString& tip = {}) {
    auto* made = new QCheckBox(caption, this);
    made->setObjectName(name);
    if (!tip.isEmpty()) made->setToolTip(tip);
    return made;
  };
  m_tree = new QTreeWidget(this);
  m_tree->setObjectName("TREEVIEW1");
  m_tree->setHeaderHidden(true);
  m_tree->setRootIsDecorated(true);
  m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
  m_list = new ui::ListView(this);
  m_list->setObjectName("LISTVIEW1");
  m_mle1 = new QPlainTextEdit(this);
  m_mle1->setObjectName("MLE1");
  m_mle1->setReadOnly(true);
  // The bill list stands in columns.
  m_mle1->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_mle1->setBackgroundRole(QPalette::AlternateBase);
  m_expand = button("PSHEXPAND", QStringLiteral("Baum erweitern"), QStringLiteral("Suchbaum erweitern"));
  m_collaps = button("PSHCOLLAPS", QStringLiteral("Baum reduzieren"), QStringLiteral("Suchbaum reduzieren"));
  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("Beenden"),
                             QStringLiteral("Fenster schließen - Programm beenden"), false);
  m_chk1 = check("CHK1", QStringLiteral("Vortext und Positionstext verbinden"));
  m_chk2 = check("CHK2", QStringLiteral("Kurztext einblenden"));
  m_chk3 = check("CHK3", QStringLiteral("Stückliste einblenden"));
  m_clip = button("PSHCLIP", QStringLiteral("Text in Zwischenablage"),
                  QStringLiteral("Leistungstext in die Zwischenablage übernehmen"));
  m_clip->setEnabled(false);
  m_txt1 = new QLabel(this);
  m_txt1->setObjectName("TXT1");
  m_txt1->setAlignment(Qt::AlignCenter);
  m_txt1->setAutoFillBackground(true);
  m_txt1->setBackgroundRole(QPalette::AlternateBase);
  m_txt2 = new QLabel(QStringLiteral("Die Dialog-Größe kann verändert werden"), this);
  m_txt2->setObjectName("TXT2");
  m_parameter = button("PSHPARAMETER", QStringLiteral("Einstellungen"),
                       QStringLiteral("Einstellung der Programmparameter"));
  m_such = button("PSHSUCH", QStringLiteral("Textsuche"),
                  QStringLiteral("Sucht nach Textinhalten in Leistungen und Materialstückliste"));
  m_about = button("PSHABOUT", QStringLiteral("über das Programm"), {});
  m_sle1 = new QLineEdit(this);
  m_sle1->setObjectName("SLE1");
  // Thirteen characters take a whole GTIN-13; the validator below admits digits only, and an empty
  // field.
  m_sle1->setMaxLength(13);
  m_sle1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_sle1));
  m_sle1->setBackgroundRole(QPalette::ToolTipBase);
  m_chk10 = check("CHK10", QStringLiteral("Position/Scan"), QStringLiteral("manuelle Positionseingabe / markiert = Scanner"));
  m_chk4 = check("CHK4", QStringLiteral("alternative Artikel-Nr."));
  m_chk4->setEnabled(false);
  m_csv = button("PSHCSV", QStringLiteral("Stckl. als CSV ausgeben"), {});
  m_csv->setEnabled(false);

  // The controls of the layout rules are registered once they are placed (POSTINIT).
  for (QWidget* control : std::initializer_list<QWidget*>{m_chk1, m_chk2, m_chk3, m_clip, m_txt2, m_parameter,
                                                          m_about, m_chk4, m_csv}) {
    ui::DYNALIGNMENT(control, "Y");
  }
  ui::DYNALIGNMENT(m_cancel, "X_AND_Y");
}

// Works from the window's present size, so it can be called again after the form has grown.
// Distances from the design are multiplied by the scale, while shares of the window come from w
// and h.
void KAP_WND::placeControls() {
  const double sx = scaleX();
  const double sy = scaleY();
  const double w = width();
  const double h = height();
  // The design's frame is part of its measure: a form grown for the desktop's font grows it too.
  const double bx = ui::kDesignFrameLeft * sx;
  const double by = ui::kDesignFrameTop * sy;
  ui::placeRounded(m_tree, 18 * sx - bx, 40 * sy - by, w / 2 - 20 * sx, h / 2 - 30 * sy);
  // At scale 1 and the built width of 570, the list starts at 285 and is 275 wide, so it ends at
  // 560, 10 short of the right edge.
  ui::placeRounded(m_list, w / 2, 40 * sy - by, w / 2 - 10 * sx, h / 2 - 30 * sy);
  ui::placeRounded(m_expand, 18 * sx - bx, h / 2 - 18 * sy, 80 * sx, 18 * sy);
  ui::placeRounded(m_collaps, 98 * sx - bx, h / 2 - 18 * sy, 90 * sx, 18 * sy);
  // The search button ends 10 before the middle and the entry field starts behind the scan box, also when
  // the form has grown.
  ui::placeRounded(m_such, w / 2 - 90 * sx, h / 2 - 18 * sy, 80 * sx, 18 * sy);
  ui::placeRounded(m_chk10, w / 2, h / 2 - 18 * sy, 90 * sx, 18 * sy);
  ui::placeRounded(m_sle1, w / 2 + 90 * sx, h / 2 - 18 * sy, 70 * sx, 18 * sy);
  ui::placeRounded(m_txt1, w - 50 * sx, h / 2 - 18 * sy, 40 * sx, 18 * sy);
  ui::placeRounded(m_mle1, 18 * sx - bx, h / 2 + 30 * sy - by, w - 20 * sx, h / 2 - 85 * sy);
  ui::placeRounded(m_parameter, 18 * sx - bx, h - 55 * sy, 110 * sx, 20 * sy);
  ui::placeRounded(m_about, 18 * sx - bx, h - 30 * sy, 110 * sx, 20 * sy);
  ui::placeRounded(m_chk1, 140 * sx - bx, h - 70 * sy, 190 * sx, 15 * sy);
  ui::placeRounded(m_chk2, 140 * sx - bx, h - 55 * sy, 150 * sx, 15 * sy);
  ui::placeRounded(m_chk3, 140 * sx - bx, h - 40 * sy, 150 * sx, 15 * sy);
  ui::placeRounded(m_chk4, 140 * sx - bx, h - 25 * sy, 150 * sx, 15 * sy);
  ui::placeRounded(m_csv, 348 * sx - bx, h - 80 * sy, 140 * sx, 20 * sy);
  ui::placeRounded(m_clip, 348 * sx - bx, h - 50 * sy, 140 * sx, 20 * sy);
  ui::placeRounded(m_txt2, 300 * sx - bx, h - 20 * sy, 200 * sx, 20 * sy);
  ui::placeRounded(m_cancel, w - 50 * sx, h - 50 * sy, 40 * sx, 40 * sy);
}

void KAP_WND::POSTINIT() {
  placeControls();
  // One entry per rule control, starting from the place just given; the layout core puts a rule's control 3
  // pixels below the top it computes.
  std::vector<common::DynChangeRow> rows = kapChangeRows();
  for (common::DynChangeRow& row : rows) {
    // Each rule name has to match an object name given in buildControls, because the result is
    // used without a check.
    QWidget* control = findChild<QWidget*>(qs(row.name));
    REGISTERDYNCONTROL(control, qs(*row.rule), *row.xDivisor, *row.yDivisor);
    const QRect placed = control->geometry();
    row.x = placed.x();
    // Takes the core's offset out beforehand: a control placed at 257 is entered as 254, and the
    // core's 3 pixels bring it back to 257.
    row.top = placed.y() - 3;
    row.width = placed.width();
    row.height = placed.height();
  }
  AENDER_ADYNCONTROL(rows);
}

void KAP_WND::setVisualStyles(bool on) { ui::setVisualStyles(on, QStringLiteral("Fusion")); }

void KAP_WND::pause(int milliseconds) {
  // A local event loop keeps the windows painting and responding during the wait, which a plain
  // sleep would block. The timer is bound to the loop and ends it.
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void KAP_WND::loadLanguageModule() { ui::loadGermanTexts(); }

// Options, font and title are applied even when KAP_SETUP fails. Tree, list and timer follow only
// on success, since they rely on open tables.
bool KAP_WND::SETUP() {
  m_setup = KAP_SETUP(context(), m_clock());
  const KapOptions& options = m_setup.options;
  m_chk1->setChecked(options.mergeVPText);
  m_chk2->setChecked(options.kurztext);
  m_chk3->setChecked(options.stueckl);
  QFont font = ui::windowsFont(qs(options.fontName), options.fontPoints);
  font.setBold(options.fontBold);
  font.setItalic(options.fontItalic);
  m_mle1->setFont(font);
  setWindowTitle(qs(m_setup.caption));
  if (!m_setup.ok) return false;
  // POSNR_SCHEMA was taken from the first QOR.DBF record while the tables were opened, so the
  // scheme cannot be chosen earlier.
  m_scheme = common::search::numberScheme(context().edition.POSNR_SCHEMA);
  FILLTREEVIEW();
  CREATELISTVIEW();
  // No position is shown yet, so everything that needs one starts disabled.
  BUTTONSET(false);
  // Runs once, one second later at the earliest, and only when an event loop is running.
  if (m_setup.armUpdateTimer) m_updateTimer.start(1000);
  return true;
}

void KAP_WND::FILLTREEVIEW() {
  // Clearing and refilling can change the selection; blocked signals keep TREEVIEWSELECTIONCHANGED
  // from running on a half-built tree.
  const QSignalBlocker quiet(m_tree);
  m_tree->clear();
  QTreeWidgetItem* root = ui::addNavigatorNode(m_tree->invisibleRootItem(), qs(common::search::kRootKey),
                                               qs(common::search::kRootText));
  const common::TableObject& groups = context().tables.G_Server;
  // Without an open group table the tree still gets its root node.
  if (common::SERVER_OK(groups)) {
    for (const common::search::ChapterNode& chapter : common::search::chapterTree(*groups)) {
      QTreeWidgetItem* node = ui::addNavigatorNode(root, qs(chapter.key), qs(chapter.text));
      for (const common::search::ChapterNode& group : chapter.groups) {
        ui::addNavigatorNode(node, qs(group.key), qs(group.text));
      }
    }
  }
  root->setExpanded(true);
}

void KAP_WND::CREATELISTVIEW() {
  m_list->CREATELVCOLUMNS({{QStringLiteral("LPOSNR"), QStringLiteral("NUM"), 8, 0},
                           {QStringLiteral("Info/Kurzbez."), QStringLiteral("SUCH"), 40, 0},
                           {QStringLiteral("Leistungstext"), QStringLiteral("LPOS"), 100, 0}});
}

void KAP_WND::BUTTONSET(bool on) {
  // The bill controls need both a shown position and the bill-of-material switch. With on true and
  // the switch off, CHK1, CHK2 and the clipboard button are enabled, while CHK3, CHK4 and the CSV
  // button are not.
  const bool bill = on && context().switches.billOfMaterial;
  m_chk1->setEnabled(on);
  m_chk2->setEnabled(on);
  m_chk3->setEnabled(bill);
  const bool withBill = bill && m_chk3->isChecked();
  m_chk4->setEnabled(withBill);
  m_csv->setEnabled(withBill);
  // The tick is removed only while a position is shown; with on false CHK4 is merely disabled and
  // keeps its state.
  if (on && !withBill) m_chk4->setChecked(false);
  m_clip->setEnabled(on);
}

void KAP_WND::BUTTONCLICK(QCheckBox* box) {
  // Changing between typing and scanning makes the entered digits meaningless, so the field is
  // emptied and focused. The shown text does not depend on it and is not rendered again.
  if (box == m_chk10) {
    m_sle1->clear();
    m_sle1->setFocus();
    return;
  }
  // CHK4 has a meaning only with the bill shown. Its tick is dropped before UPDATE, so the text is
  // rendered from the final state of both boxes.
  if (box == m_chk3) {
    m_chk4->setEnabled(m_chk3->isChecked());
    if (!m_chk3->isChecked()) m_chk4->setChecked(false);
  }
  UPDATE();
}

void KAP_WND::place(bool moveToStored, int x, int y) {
  if (moveToStored) move(x, y);
  ui::FENSTERPOSNEW(*this, context().windowSettings().wndMove(), true);
}

// The qualified name is needed: inside the class, plain QUERYCLOSE would find this member instead
// of the free function.
bool KAP_WND::QUERYCLOSE() { return basic::QUERYCLOSE(context(), pumpEvents); }

void KAP_WND::done(int result) {
  // Stopped first, so the update check cannot fire while the question is on the screen.
  m_updateTimer.stop();
  // After a completed close a further request does nothing; otherwise the question would come
  // again and the tables would be closed twice.
  if (m_closed) return;
  if (m_search && m_search->running()) {
    // The run reads the tables: it stops first, and the window closes once it is over.
    m_search->PSHCANCEL();
    // The result is kept for searchRunEnded, which calls done() again with it.
    m_closeAfterRun = result;
    return;
  }
  // On No the window stays open and m_closed stays false, so a later request asks anew.
  if (!QUERYCLOSE()) return;
  // A window that was never shown stores nothing, leaving the saved geometry and options as they
  // were. CLOSE has to come before QDialog::done, which hides the window.
  if (isVisible()) CLOSE();
  m_closed = true;
  QDialog::done(result);
}

void KAP_WND::CLOSE() {
  storeGeometry();
  SENDTOCHILDREN("PSHCANCEL");
  for (QWidget* child : registeredChildren()) UNREGISTERCHILD(child);
  const auto text = [](const QCheckBox* box) { return std::string(box->isChecked() ? "TRUE" : "FALSE"); };
  // Only these three boxes are stored; CHK4 and CHK10 start unticked with every new window.
  common::SAVEREGISTRY(context(), "HKCU", "",
                       {{"MergeVPText", text(m_chk1)}, {"Kurztext", text(m_chk2)}, {"Stueckl", text(m_chk3)}});
}

void KAP_WND::PSHCANCEL() { done(2); }

void KAP_WND::BUTTONSETSUCH(bool enable) {
  // Both calls, at the start and at the end of a search, reset this flag. The list is emptied only
  // when a term was set: after a search without one, the listed positions stay.
  m_lModus = false;
  m_such->setEnabled(enable);
  if (enable && !m_cFind.isEmpty()) {
    m_cFind.clear();
    DELETELISTVIEW();
  }
}

QFont KAP_WND::GETFONT() const { return m_mle1->font(); }

QFont KAP_WND::CHANGEFONT(const QFont& font) {
  const QSize size = m_mle1->size();
  m_mle1->setFont(font);
  m_mle1->resize(size);
  return font;
}

void KAP_WND::PSHEXPAND() { m_tree->expandAll(); }

void KAP_WND::PSHCOLLAPS() {
  DELETELISTVIEW();
  m_tree->collapseAll();
}

bool KAP_WND::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
    const bool handled = DialogWindow::eventFilter(watched, event);
    // The filter sees the press before the list does. The zero timer puts the handler behind the
    // current event, so it finds the row the click has selected.
    QTimer::singleShot(0, this, &KAP_WND::LISTVIEWMOUSEBUTTONDOWN);
    return handled;
  }
  return DialogWindow::eventFilter(watched, event);
}

void KAP_WND::PSHPARAMETER() {
  ui::execAfterSetup(std::make_unique<PARA_WND>(this, context()), [](PARA_WND& dialog) { return dialog.SETUP(); });
}
void KAP_WND::PSHSUCH() {
  auto search = std::make_unique<TSUCH_WND>(this, context());
  TSUCH_WND* made = search.get();
  // Queued, so the slot runs from the event loop and not inside the search window's own signal: it
  // may close this window, which cancels the search window too. The connection is made before the
  // pointer is handed over below.
  connect(made, &TSUCH_WND::runEnded, this, &KAP_WND::searchRunEnded, Qt::QueuedConnection);
  // m_search is a QPointer and turns null when the search window is destroyed, so done() can test
  // it at any time.
  m_search = ui::showAfterSetup(std::move(search), [this](TSUCH_WND& window) {
    if (!window.SETUP()) return false;
    m_sle1->clear();
    return true;
  });
}

void KAP_WND::searchRunEnded() {
  // The stored result is taken out before done() runs, so it counts once: after a No, the end of a
  // later search does not ask again.
  if (const std::optional<int> result = std::exchange(m_closeAfterRun, std::nullopt)) done(*result);
}

void KAP_WND::PSHABOUT() {
  ui::execAfterSetup(std::make_unique<ui::HELPABOUT>(this, context()), [](ui::HELPABOUT& about) { return about.SETUP(); });
}

void KAP_WND::onUpdateTimer() {
  m_updateTimer.stop();
  // An empty function is skipped, since calling it would throw. Even when the check wants the
  // program to end, done() still goes through the close request.
  if (m_updateNotice && m_updateNotice()) done(2);
}

}  // namespace basic
