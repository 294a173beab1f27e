/*
 * Edits one text of the current position record, which common::texts loads and saves. The edit
 * works with LF while the stored text has CR LF, so text comes in through toEdit and goes out
 * through editText. UPDATE loads the stored text into the edit and into m_memo, the state PSHUNDO
 * returns to. Replacing the whole text goes through showText, which keeps the change handler
 * quiet, so its callers set Save and Undo themselves. While m_marked is set, the preview and
 * saving call PSHUNDO first. SETUP must run before the window is used, because it sets the kind
 * that loading and saving depend on.
 */
#include "viewer/text/memo_wnd.h"

#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "common/settings/registry.h"
#include "common/strings/date_conversion.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "ui/caption_width.h"
#include "ui/dialog_units.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/method_call.h"
#include "ui/window_position.h"

namespace viewer {
namespace {

namespace texts = common::texts;

const char* const kEditColour = "#fffbe6";
const char* const kDisplayColour = "#eef3fb";

// After this each line break is one character, which PSHLWORT relies on for its cursor positions:
// "a\r\nb" has four characters, "a\nb" three.
QString toEdit(const std::string& text) {
  return QString::fromStdString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QLabel* display(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setStyleSheet(QStringLiteral("QLabel { background: %1; padding: 0px 3px; }").arg(kDisplayColour));
  return label;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QLineEdit* entry(QWidget* parent, const char* name, int limit) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(limit);
  edit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(kEditColour));
  return edit;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& text, const QString& toolTip = {}) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setToolTip(toolTip);
  return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& toolTip = {}) {
  auto* push = new QPushButton(text, parent);
  push->setObjectName(name);
  push->setToolTip(toolTip);
  return push;
}

}  // namespace

MEMO_WND::MEMO_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("MEMO_WND"), ui::FilterKind::Resizable), m_clock(texts::localNow) {
  routeCloseToCancel();
  setWindowTitle(QStringLiteral("Text-Editor"));
  setHelpTopic(QStringLiteral("Editor"));
  setModal(true);
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  buildControls();
  placeControls();
  ui::DYNALIGNMENT(m_text, "WIDTH_AND_HEIGHT");
  ui::DYNALIGNMENT(m_rulerNumbers, "WIDTH");
  ui::DYNALIGNMENT(m_rulerDigits, "WIDTH");
  for (QWidget* bottom : {static_cast<QWidget*>(m_closeAfterSave), static_cast<QWidget*>(m_undo),
                          static_cast<QWidget*>(m_save)}) {
    ui::DYNALIGNMENT(bottom, "Y");
  }
  ui::DYNALIGNMENT(m_close, "X_AND_Y");
  // The column right of the text keeps its place beside the text as the window grows.
  for (const char* name : {"134", "111", "112", "128", "113", "114", "116", "133", "117", "118"}) {
    ui::DYNALIGNMENT(findChild<QWidget*>(QString::fromLatin1(name)), "X");
  }
  setupLayout();
  ui::centreOnScreen(*this);
}

void MEMO_WND::buildControls() {
  // The edit and both rulers share this fixed-width font; with different fonts the ruler's columns
  // would not stand above the text's.
  const QFont fixed = ui::windowsFont(QStringLiteral("Courier New"), 9);
  m_text = new QPlainTextEdit(this);
  m_text->setObjectName("100");
  m_text->setFont(fixed);
  m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m_text->installEventFilter(this);
  m_rangeEnd = entry(this, "101", 9);
  m_rangeEnd->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_rangeEnd));
  m_vuze = entry(this, "102", 12);
  // Boxes 105 to 110 are children of this group, so placeControls gives their positions relative
  // to it and searches for them there.
  auto* group = new QGroupBox(QStringLiteral("Zeichen aus Text entfernen"), this);
  group->setObjectName("134");
  const QString breaks = QStringLiteral("Steuerzeichen für Zeilenumbruch im Text entfernen");
  m_lineBreaks = check(group, "105", QStringLiteral("Zeilenumbruch CRLF"), breaks);
  m_comma = check(group, "106", QStringLiteral("Ersatz Komma statt CRLF"), breaks);
  m_doubleBlanks = check(group, "107", QStringLiteral("doppelte Leerzeichen"),
                         QStringLiteral("mehrfach hintereinander folgende Leerzeichen im Text entfernen"));
  m_hyphens = check(group, "108", QStringLiteral("Trennstriche Zeilenende"), QStringLiteral("Trennstriche am Zeilenende entfernen"));
  m_blankAtEnd = check(group, "109", QStringLiteral("kein Leerzeichen am ZE"), QStringLiteral("Leerzeichen am Zeilenende entfernen"));
  m_breakAtEnd = check(group, "110", QStringLiteral("kein CRLF am Textende"),
                       QStringLiteral("Zeilenumbruch CRLF am Textende entfernen"));
  m_rewrap = check(this, "111", QStringLiteral("neuer Umbruch nach"), QStringLiteral("neuen Umbruch erzeugen"));
  m_width = entry(this, "112", 2);
  m_width->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_width));
  caption(this, "128", QStringLiteral("Zeichen je Zeile,  0 = Fließtext"));
  m_saveWidth = button(this, "113", QStringLiteral("Wert speichern"), QStringLiteral("Wert für Zeichen je Zeile speichern"));
  m_preview = button(this, "114", QStringLiteral("Umbruch-Vorschau"));
  m_closeAfterSave = check(this, "115", QStringLiteral("Fenster nach Speichern schließen"));
  m_longestWord = button(this, "116", QStringLiteral("längstes Wort im Text erkennen"),
                         QStringLiteral("Zeigt die Länge des längsten Wortes im Text an"));
  m_controls = button(this, "117", QStringLiteral("Steuerzeichen anzeigen"), QStringLiteral("CR als |, LF als [] anzeigen"));
  m_nonAscii = button(this, "118", QStringLiteral("unzul. Zeich. für ASCII anzeigen"),
                      QStringLiteral("Unzulässige Zeichen für ASCII mit voran gestelltem » anzeigen"));
  m_copy = button(this, "119", QStringLiteral("Text in Zwischenablage"));
  m_read = button(this, "120", QStringLiteral("Text aus Zwischenablage"));
  m_undo = ui::imageButton(this, QStringLiteral("121"), ui::UNDO(), QStringLiteral("&Rückgängig"),
                           QStringLiteral("geänderte Einträge rückgängig machen, Ausgangsposition"));
  m_save = ui::imageButton(this, QStringLiteral("122"), ui::SAFE(), QStringLiteral("S&peichern"),
                           QStringLiteral("aktuellen Text speichern"));
  m_close = ui::imageButton(this, QStringLiteral("123"), ui::RAUS(), QStringLiteral("&Schließen"),
                            QStringLiteral("Fenster schliessen - Beenden"));
  m_rulerNumbers = caption(this, "124", QString());
  m_rulerDigits = caption(this, "125", QString());
  // The rulers run to column 300 and show as far as the window is wide.
  for (QLabel* ruler : {m_rulerNumbers, m_rulerDigits}) {
    ruler->setFont(fixed);
    ruler->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  }
  caption(this, "126", QStringLiteral("Zeilen"));
  caption(this, "127", QStringLiteral("Zeichen"));
  m_rangeLabel = caption(this, "129", QStringLiteral("gleichen Vortext bis einschl. Pos.Nr. speichern"));
  m_vuzeLabel = caption(this, "130", QStringLiteral("VUZE-VTIndex"));
  m_lines = display(this, "131");
  m_characters = display(this, "132");
  m_wordLength = display(this, "133");
  caption(this, "135", QStringLiteral("letzte Bearbeitung"));
  m_lastSaved = display(this, "136");
  // SETUP shows these again where the kind of text or the maintainer mode calls for them.
  for (QWidget* hidden : std::initializer_list<QWidget*>{m_rangeEnd, m_vuze, m_controls, m_nonAscii, m_rangeLabel, m_vuzeLabel}) {
    hidden->hide();
  }
  m_saveWidth->setEnabled(false);

  connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
    // The signal also comes from setPlainText; showText sets the flag so that loading a text does
    // not count as a change by the user.
    if (m_loading) return;
    m_save->setEnabled(true);
    m_undo->setEnabled(true);
  });
  // This fires for setText as well, so SETUP switches the button off again after it has filled in
  // the width.
  connect(m_width, &QLineEdit::textChanged, this, [this] { m_saveWidth->setEnabled(true); });
  // From six characters on, a change of the range end turns Save on; below that it turns it off.
  // The preset in SETUP triggers this too, so SETUP resets Save afterwards.
  connect(m_rangeEnd, &QLineEdit::textChanged, this, [this] { m_save->setEnabled(m_rangeEnd->text().size() >= 6); });
  connect(m_lineBreaks, &QCheckBox::clicked, this, &MEMO_WND::lineBreaksClicked);
  // The signal clicked is not sent for setChecked, so reading the setting in SETUP does not write
  // it back.
  connect(m_closeAfterSave, &QCheckBox::clicked, this, [this](bool on) {
    common::SAVEREG_EINZELWERT(context(), "HKCU", "", "MemoClose", on ? "TRUE" : "FALSE");
  });
  const std::pair<QPushButton*, void (MEMO_WND::*)()> handlers[] = {
      {m_saveWidth, &MEMO_WND::PSHSAVEUMBRUCH}, {m_preview, &MEMO_WND::PSHVORSCHAU}, {m_longestWord, &MEMO_WND::PSHLWORT},
      {m_controls, &MEMO_WND::PSHSTEUER},       {m_nonAscii, &MEMO_WND::PSHUNASCII}, {m_copy, &MEMO_WND::PSHCOPY},
      {m_read, &MEMO_WND::PSHREAD},             {m_undo, &MEMO_WND::PSHUNDO},       {m_save, &MEMO_WND::PSHSAVE},
      {m_close, &MEMO_WND::PSHCANCEL}};
  for (const auto& [push, handler] : handlers) connect(push, &QPushButton::clicked, this, handler);
}

// The form in dialog units of the window's font; a caption wider than its place pushes its row on.
void MEMO_WND::placeControls() {
  const ui::DialogUnits u(font());
  // Places a control by its object name, which must exist, since the pointer is used untested. The
  // widening comes last, so the returned control has its final width and a neighbour can be put
  // beside its right edge.
  auto at = [&](const char* name, int x, int y, int w, int h) {
    QWidget* control = findChild<QWidget*>(QString::fromLatin1(name));
    control->setGeometry(u.rect(x, y, w, h));
    ui::widenToCaption(control);
    return control;
  };
  at("124", 6, 4, 470, 9);
  at("125", 6, 12, 470, 9);
  at("100", 6, 22, 470, 176);
  QWidget* group = at("134", 482, 18, 126, 84);
  int y = 10;
  // The six rows start at 10, 22, 34, 46, 58 and 70 units; the last ends at 80, inside the group's
  // height of 84.
  for (const char* name : {"105", "106", "107", "108", "109", "110"}) {
    QWidget* box = group->findChild<QWidget*>(QString::fromLatin1(name));
    box->setGeometry(u.rect(6, y, 116, 10));
    ui::widenToCaption(box);
    y += 12;
  }
  // A box widened for its caption may reach past the group's 126 units; the group then grows to
  // leave six units beside the widest box.
  group->resize(std::max(group->width(), group->childrenRect().right() + u.x(6)), group->height());
  QWidget* rewrap = at("111", 482, 106, 80, 10);
  // One unit higher and two units taller than its caption, so both are centred on the same line:
  // 105 + 6 and 106 + 5 are both 111.
  m_width->setGeometry(rewrap->geometry().right() + u.x(4), u.y(105), u.x(20), u.y(12));
  at("128", 482, 118, 126, 10);
  QWidget* saveWidth = at("113", 482, 130, 60, 14);
  m_preview->setGeometry(saveWidth->geometry().right() + u.x(4), u.y(130), u.x(62), u.y(14));
  ui::widenToCaption(m_preview);
  at("116", 482, 148, 126, 14);
  at("133", 482, 164, 30, 10);
  at("117", 482, 178, 126, 14);
  at("118", 482, 194, 126, 14);
  int x = u.x(6);
  // Here x is already in pixels, while the heights and widths are still units to be converted;
  // each control starts four units after the final edge of the one before.
  for (const auto& [name, width] : {std::pair{"126", 28}, {"131", 24}, {"127", 30}, {"132", 30}, {"135", 70}, {"136", 80}}) {
    QWidget* control = findChild<QWidget*>(QString::fromLatin1(name));
    control->setGeometry(x, u.y(202), u.x(width), u.y(10));
    // QRect::right() is the last column inside the rectangle, hence the + 1: a control at 10 with
    // width 30 has right() 39, and the next free column is 40.
    x = ui::widenToCaption(control)->geometry().right() + 1 + u.x(4);
  }
  QWidget* rangeLabel = at("129", 6, 216, 180, 10);
  m_rangeEnd->setGeometry(rangeLabel->geometry().right() + u.x(4), u.y(215), u.x(50), u.y(12));
  QWidget* vuzeLabel = at("130", 250, 216, 60, 10);
  // The label normally starts at 250 units and moves right when the range label's caption has
  // pushed the range end into its place.
  vuzeLabel->move(std::max(vuzeLabel->x(), m_rangeEnd->geometry().right() + u.x(8)), vuzeLabel->y());
  m_vuze->setGeometry(vuzeLabel->geometry().right() + u.x(4), u.y(215), u.x(60), u.y(12));
  QWidget* copy = at("119", 6, 234, 90, 14);
  m_read->setGeometry(copy->geometry().right() + u.x(4), u.y(234), u.x(90), u.y(14));
  ui::widenToCaption(m_read);
  m_closeAfterSave->setGeometry(m_read->geometry().right() + u.x(8), u.y(236), u.x(130), u.y(10));
  ui::widenToCaption(m_closeAfterSave);
  // The three buttons stand right of box 115, however wide its caption made it.
  const int right =
      std::max({u.x(608), group->geometry().right(), m_closeAfterSave->geometry().right() + u.x(8 + 3 * 80 + 2 * 6)});
  m_close->setGeometry(right - u.x(80), u.y(230), u.x(80), u.y(24));
  m_save->setGeometry(m_close->x() - u.x(86), u.y(230), u.x(80), u.y(24));
  m_undo->setGeometry(m_save->x() - u.x(86), u.y(230), u.x(80), u.y(24));
  resize(right + u.x(6), u.y(260));
}

bool MEMO_WND::SETUP(bool edit, char kind) {
  common::Context& c = context();
  // Sends PSHCANCEL to the owner's registered children before this window shows a text; an owner
  // without a registry is passed over.
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->SENDTOCHILDREN("PSHCANCEL");
  QString numbers;
  // Each number is padded to ten columns, so its last digit stands above the column it names: 10
  // ends in column 10, 300 in column 300. The digits line below repeats ten columns 30 times for
  // the same length.
  for (int n = 10; n <= 300; n += 10) numbers += QString::number(n).rightJustified(10);
  m_rulerNumbers->setText(numbers);
  m_rulerDigits->setText(QStringLiteral("1234567890").repeated(30));
  for (QCheckBox* box : {m_lineBreaks, m_doubleBlanks, m_hyphens, m_blankAtEnd, m_rewrap, m_breakAtEnd}) {
    box->setChecked(true);
  }
  m_comma->setChecked(false);
  const std::string width = common::alltrim(common::GETREG_EINZELWERT(c, "HKCU", "", "Umbruch"));
  m_width->setText(QString::fromStdString(width.empty() ? "0" : width));
  const std::string close = common::GETREG_EINZELWERT(c, "HKCU", "", "MemoClose");
  // With nothing stored yet, closing after saving is the default.
  m_closeAfterSave->setChecked(close.empty() || close == "TRUE");
  m_saveWidth->setEnabled(false);
  m_marked = false;
  // Has to stand before UPDATE, which picks the text and its time stamp field by this kind.
  m_kind = texts::textKindOf(kind);
  const bool maintainer = c.settings.maintainerMode;
  m_controls->setVisible(maintainer);
  m_nonAscii->setVisible(maintainer);
  // H_Server must be open and stand on the position whose text is to be edited; the pointer is
  // used without a test.
  dbf::Table& position = *c.tables.H_Server;
  if (m_kind == texts::TextKind::PreText) {
    m_vuze->setText(QString::fromStdString(common::alltrim(common::fieldText(position, "METAVTNR"))));
    m_vuze->setVisible(maintainer);
    m_vuzeLabel->setVisible(maintainer);
  }
  if (m_kind == texts::TextKind::Position) {
    m_rangeLabel->setText(QStringLiteral("Text-Format-Änderung bis einschl. Pos-Nr."));
    ui::widenToCaption(m_rangeLabel);
  }
  // Only the pre-text and the position text can be carried on to further positions, so the other
  // kinds do not show the range end.
  const bool range = m_kind == texts::TextKind::PreText || m_kind == texts::TextKind::Position;
  m_rangeLabel->setVisible(range);
  m_rangeEnd->setVisible(range);
  const QString number = QString::fromStdString(common::rtrim(common::fieldText(position, "LPOSNR")));
  setWindowTitle(QStringLiteral("Text-Editor") + QString::fromUtf8(texts::captionPart(m_kind)) + QStringLiteral(" > ") +
                 number);
  UPDATE();
  if (range) m_rangeEnd->setText(QString::fromStdString(texts::rangeEndPreset(c, m_kind)));
  // These two come after the presets above, whose textChanged signals may have turned Save on.
  m_save->setEnabled(false);
  m_undo->setEnabled(false);
  m_text->setEnabled(edit);
  m_text->setFocus();
  return true;
}

void MEMO_WND::UPDATE() {
  common::Context& c = context();
  // Kept in the edit's form, so PSHUNDO can show it without converting.
  m_memo = toEdit(texts::loadText(c, m_kind));
  if (m_kind == texts::TextKind::PreText) {
    m_vuze->setText(QString::fromStdString(common::alltrim(common::fieldText(*c.tables.H_Server, "METAVTNR"))));
  }
  m_lastSaved->setText(
      QString::fromStdString(common::REALZEIT(common::fieldText(*c.tables.H_Server, texts::stampField(m_kind)))));
  showText(m_memo);
  const std::string stored = texts::loadText(c, m_kind);
  // Both figures describe the stored text and do not follow the typing. A text "a\r\nb" gives two
  // lines and four characters; an empty one gives one line and none.
  m_lines->setText(QString::number(std::count(stored.begin(), stored.end(), '\n') + 1));
  m_characters->setText(QString::number(common::len(stored)));
  m_save->setEnabled(false);
  m_undo->setEnabled(false);
  m_text->setFocus();
}

// setPlainText sends textChanged before it returns, so the flag covers exactly this change. It
// also resets the edit's own undo history, so Ctrl+Z cannot step back past it; PSHUNDO works from
// m_memo instead.
void MEMO_WND::showText(const QString& text) {
  m_loading = true;
  m_text->setPlainText(text);
  m_loading = false;
}

// The counterpart of toEdit: toPlainText gives one LF per line break, and each becomes CR LF as in
// the stored text.
QString MEMO_WND::editText() const {
  return m_text->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

common::texts::TextFormOptions MEMO_WND::options() const {
  texts::TextFormOptions o;
  o.lineBreaks = m_lineBreaks->isChecked();
  o.commaForBreak = m_comma->isChecked();
  o.doubleBlanks = m_doubleBlanks->isChecked();
  o.hyphens = m_hyphens->isChecked();
  o.blankAtLineEnd = m_blankAtEnd->isChecked();
  o.breakAtEnd = m_breakAtEnd->isChecked();
  o.rewrap = m_rewrap->isChecked();
  // An empty field converts to 0, which the caption beside it describes as Fließtext.
  o.width = m_width->text().toInt();
  return o;
}

// The new wrapping follows the removal of line breaks in both directions, though the user may
// still change it on its own afterwards. A comma in place of a break needs the break to be
// removed, so without removal that box is cleared and locked.
void MEMO_WND::lineBreaksClicked() {
  const bool on = m_lineBreaks->isChecked();
  m_rewrap->setChecked(on);
  m_comma->setEnabled(on);
  if (!on) m_comma->setChecked(false);
}

bool MEMO_WND::eventFilter(QObject* watched, QEvent* event) {
  // The length belongs to the word that PSHLWORT selected and is cleared when the user leaves the
  // text.
  if (watched == m_text && event->type() == QEvent::FocusOut) m_wordLength->clear();
  // The limit of the kind holds for typing only.
  if (watched == m_text && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Backspace, Enter, the arrows and shortcuts such as Ctrl+V give no printable character and
    // pass even when the text is full.
    const bool adds = !key->text().isEmpty() && key->text().at(0).isPrint();
    // Measured in the stored form, where a line break counts twice: "ab" and "cd" on two lines are
    // five characters in the edit but six against the limit.
    const bool full = common::len(editText().toStdString()) >= static_cast<std::size_t>(texts::typingLimit(m_kind));
    // Typing over a selection stays possible, since it removes characters as well. Returning true
    // swallows the key.
    if (adds && full && !m_text->textCursor().hasSelection()) return true;
  }
  return ui::DialogWindow::eventFilter(watched, event);
}

// Works in two steps. If display markers are found, they are taken out, the user's changes stay
// and Undo remains on; a text without markers is replaced by m_memo, the last loaded state. So
// after PSHSTEUER has put in markers, the first click removes them and the second drops the
// typing.
void MEMO_WND::PSHUNDO() {
  m_undo->setEnabled(false);
  const QString text = m_text->toPlainText();
  const std::string plain = text.toStdString();
  const std::string cleaned = texts::removeDisplayMarkers(plain);
  if (cleaned != plain) {
    showText(QString::fromStdString(cleaned));
    m_undo->setEnabled(true);
  } else {
    showText(m_memo);
  }
  m_marked = false;
  m_controls->setEnabled(true);
  m_nonAscii->setEnabled(true);
}

void MEMO_WND::PSHCANCEL() { done(QDialog::Rejected); }

void MEMO_WND::PSHCOPY() { QApplication::clipboard()->setText(m_text->toPlainText()); }

// Replaces the whole text and does not insert at the cursor; the typing limit is not applied here.
// As showText is silent, Save and Undo are turned on by hand.
void MEMO_WND::PSHREAD() {
  // A clipboard without text leaves the edit as it is.
  const QString pasted = QApplication::clipboard()->text();
  if (pasted.isNull()) return;
  showText(QString(pasted).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  m_save->setEnabled(true);
  m_undo->setEnabled(true);
}

// The formatted text replaces the one in the edit, so a Save that follows stores the previewed
// form. Nothing is written here, and Undo can still bring back the last loaded text.
void MEMO_WND::PSHVORSCHAU() {
  m_preview->setEnabled(false);
  if (m_marked) PSHUNDO();
  showText(toEdit(texts::TEXTFORM(editText().toStdString(), options())));
  for (QPushButton* push : {m_save, m_undo, m_preview, m_controls}) push->setEnabled(true);
}

void MEMO_WND::PSHSAVEUMBRUCH() {
  m_saveWidth->setEnabled(false);
  // ERSETZ_WND presets its width from the same registry value, so saving it here changes the
  // default there too.
  common::SAVEREG_EINZELWERT(context(), "HKCU", "", "Umbruch", m_width->text().trimmed().toStdString());
}

void MEMO_WND::PSHLWORT() {
  const std::string text = editText().toStdString();
  const texts::LongestWord word = texts::longestWord(text);
  m_wordLength->setText(QString::number(word.length));
  // Positions count CR LF as two characters; the edit holds one per line break.
  const std::string before = common::left(text, word.start);
  // In "ab\r\ncdef" the word "cdef" starts at 4 with one break before it. The edit holds
  // "ab\ncdef", so the selection runs from 3 to 7.
  const int breaks = static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  QTextCursor cursor = m_text->textCursor();
  cursor.setPosition(word.start - breaks);
  cursor.setPosition(word.start - breaks + word.length, QTextCursor::KeepAnchor);
  m_text->setFocus();
  // textCursor() returned a copy; the selection shows only after it has been set back.
  m_text->setTextCursor(cursor);
}

// Starts from editText, because the edit itself holds no CR that could be shown. The button stays
// off until PSHUNDO or the preview, so the markers are not marked again by a second click.
void MEMO_WND::PSHSTEUER() {
  m_controls->setEnabled(false);
  m_marked = true;
  showText(toEdit(texts::showControlCharacters(editText().toStdString())));
  m_undo->setEnabled(true);
}

void MEMO_WND::PSHUNASCII() {
  m_nonAscii->setEnabled(false);
  // Tells the preview and saving that the edit may hold markers that are not part of the text.
  m_marked = true;
  showText(toEdit(texts::showNonAscii(editText().toStdString())));
  m_undo->setEnabled(true);
}

void MEMO_WND::PSHSAVE() {
  common::Context& c = context();
  // Display markers must not get into the table, so they go before the text is read for saving.
  if (m_marked) PSHUNDO();
  // Of these options, only the blank at line ends and the break at the text's end affect the
  // current record here; the others reach it through the preview. saveRange receives them all.
  const texts::TextFormOptions o = options();
  const std::string text =
      texts::PRUEFCRLF(c.prompter(), common::rtrim(editText().toStdString()), o.blankAtLineEnd, o.breakAtEnd);
  // Read once, so the current record and the range get the same time.
  const std::tm now = m_clock();
  const std::string vuze = m_vuze->text().toStdString();
  // A lock the user gave up writes nothing: the typed text stays, Save and Undo with it.
  if (!texts::saveCurrent(c.prompter(), c, m_kind, text, vuze, now)) return;
  // Reloads what was stored, so the edit, m_memo and the figures match the table again. The range
  // below is then saved from this reloaded text and not from the text as typed.
  UPDATE();
  ui::callIfPresent(parentWidget(), "UPDATE");
  const bool range = m_kind == texts::TextKind::PreText || m_kind == texts::TextKind::Position;
  if (range && !m_rangeEnd->text().trimmed().isEmpty()) {
    const texts::RangeStep step = texts::saveRange(c.prompter(), c, m_kind, editText().toStdString(),
                                                   m_vuze->text().toStdString(), m_rangeEnd->text().toStdString(), o, now);
    // A stopped range leaves the window open even when it is set to close after saving; the
    // current record has already been written.
    if (step == texts::RangeStep::Stopped) return;
    if (step == texts::RangeStep::Done && m_kind == texts::TextKind::Position) {
      UPDATE();
      ui::callIfPresent(parentWidget(), "UPDATE");
    }
  }
  m_save->setEnabled(false);
  m_undo->setEnabled(false);
  if (m_closeAfterSave->isChecked()) done(QDialog::Accepted);
}

}  // namespace viewer
