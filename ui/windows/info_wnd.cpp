/*
 * Shows the full text of a service item in a resizable window and composes it again whenever an
 * option changes. The constructors build the controls, SETUP registers the window with its owner's
 * child registry and fills it, and each click on a check box leads to UPDATE, which reads the
 * parts from the open tables, joins them by the options and passes the result to showText. Closing
 * stores the geometry, notifies the owner and takes the window out of the registry.
 */
#include "ui/windows/info_wnd.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDialog>
#include <algorithm>
#include <cmath>

#include "common/domain/whole_text_tables.h"
#include "common/tables/table_objects.h"
#include "ui/caption_width.h"
#include "ui/design_frame.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/image_button.h"
#include "ui/method_call.h"

namespace ui {
namespace {

constexpr int kDesignWidth = 655;
constexpr int kDesignHeight = 300;
constexpr int kCheckGap = 6;  // between a check box's caption and the buttons

QString fromCrLf(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return shown;
}

}  // namespace

// Builds the text box and its buttons without the check boxes, the sizing or the placing; the
// other constructor delegates here and adds those.
INFO_WND::INFO_WND(QWidget* owner, common::Context& context, TextOnly)
    : DialogWindow(owner, context, QStringLiteral("INFO_WND"), FilterKind::Resizable) {
  buildTextControls();
  setKeptOnScreen(true);
}

// The delegated constructor has already set the dialog font, which the check boxes inherit, so
// their captions are measured in the right font later.
INFO_WND::INFO_WND(QWidget* owner, common::Context& context) : INFO_WND(owner, context, TextOnly{}) {
  resize(kDesignWidth, kDesignHeight);
  const struct {
    const char* name;
    const char* label;
    const char* toolTip;
  } checks[] = {
      {"CHK1", "Vortext und Positionstext verbinden", "kein Absatz zwischen Vor- und Positionstext"},
      {"CHK2", "Kurztext ausblenden", nullptr},
      {"CHK3", "Stückliste einblenden", "Stückliste, wenn vorhanden, einblenden"},
      {"CHK4", "zusätzliche Hinweistexte einblenden", "Hinweise, wenn vorhanden, einblenden"},
  };
  for (std::size_t i = 0; i < m_checks.size(); ++i) {
    m_checks[i] = new QCheckBox(QString::fromUtf8(checks[i].label), this);
    m_checks[i]->setObjectName(checks[i].name);
    if (checks[i].toolTip) m_checks[i]->setToolTip(QString::fromUtf8(checks[i].toolTip));
    // clicked is sent for user actions only; setting a box from code does not rebuild the text.
    connect(m_checks[i], &QCheckBox::clicked, this, &INFO_WND::UPDATE);
    DYNALIGNMENT(m_checks[i], "Y");
  }
  // Needs the finished check boxes for their captions, and must precede the placing, which works
  // from the final width.
  widenForCheckBoxes();
  setupLayout(QSize(kDesignWidth, kDesignHeight));
  placeControls();
}

void INFO_WND::buildTextControls() {
  setWindowTitle(QStringLiteral("Leistungs-Nr."));
  setHelpTopic(QStringLiteral("Info"));
  // The placements were designed for the dialog font of the resources.
  setFont(windowsFont(QStringLiteral("Microsoft Sans Serif"), 8));

  m_text = new QPlainTextEdit(this);
  m_text->setObjectName("MLE1");
  m_text->setFont(windowsFont(QStringLiteral("Courier New"), 12));
  m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  m_clip = new QPushButton(QStringLiteral("Text in Zwischenablage"), this);
  m_clip->setObjectName("PSHCLIP");

  m_cancel = imageButton(this, QStringLiteral("PSHCANCEL"), RAUS(), QStringLiteral("Beenden"),
                         QStringLiteral("Fenster schließen - Beenden"), false);

  m_note = new QLabel(
      QStringLiteral("Dieses Fenster kann beliebig vergrößert werden, um Fließtext und Umbrüche zu erkennen"), this);
  m_note->setObjectName("TXT1");
  m_note->setWordWrap(true);

  m_font = new QPushButton(QStringLiteral("Schriftart"), this);
  m_font->setObjectName("PSHFONT");

  DYNALIGNMENT(m_text, "WIDTH_AND_HEIGHT");
  DYNALIGNMENT(m_clip, "X_AND_Y");
  DYNALIGNMENT(m_cancel, "X_AND_Y");
  DYNALIGNMENT(m_note, "Y");
  DYNALIGNMENT(m_font, "X_AND_Y");

  connect(m_clip, &QPushButton::clicked, this, &INFO_WND::PSHCLIP);
  connect(m_font, &QPushButton::clicked, this, &INFO_WND::PSHFONT);
  connect(m_cancel, &QPushButton::clicked, this, &INFO_WND::PSHCANCEL);
}

// The check boxes stand between the note and the buttons at the right. A font wider than the design's
// widens the window until their captions fit there: at the scale s = width / design width the buttons
// begin at width - 200 s and the boxes end at 18 s - m + 240 + caption.
void INFO_WND::widenForCheckBoxes() {
  int widest = 0;
  for (QCheckBox* check : m_checks) widest = std::max(widest, ui::captionWidth(*check));
  // The boxes' right end without its scaled part: the fixed 240 less the frame offset, plus the
  // widest caption and the gap.
  const double fixed = 240 - ui::kDesignFrameLeft + widest + kCheckGap;
  // Solves width - 200 s = 18 s + fixed with s = width / 655, which gives width = fixed * 655 /
  // 437. A fixed part of 500 needs 749.4, rounded up to 750; up to 437 the design width is enough.
  const int needed = static_cast<int>(std::ceil(fixed * kDesignWidth / (kDesignWidth - 200.0 - 18.0)));
  // Only ever widens; a window that is already wide enough keeps its size.
  if (needed > width()) resize(needed, height());
}

// Positions come from the design, scaled by fx and fy, with the design's frame offsets taken off
// where they count from the left or top edge. The lower controls count from the bottom edge and
// the buttons from the right, so they stay there when the window grows.
void INFO_WND::placeControls() {
  const double fx = scaleX();
  const double fy = scaleY();
  const double w = width();
  const double h = height();
  const double m = ui::kDesignFrameLeft;
  const double t = ui::kDesignFrameTop;
  ui::placeRounded(m_text, 18 * fx - m, 40 * fy - t, w - 20 * fx, h - 85 * fy);
  ui::placeRounded(m_note, 18 * fx - m, h - 65 * fy, 230 * fx, 40 * fy);
  // The check boxes' 240 is not scaled.
  const double checkTops[] = {65, 50, 35, 20};
  const double checkWidths[] = {190, 190, 190, 200};
  for (std::size_t i = 0; i < m_checks.size(); ++i) {
    ui::placeRounded(m_checks[i], 18 * fx - m + 240, h - checkTops[i] * fy, checkWidths[i] * fx, 15 * fy);
    // Has to follow the placing, which sets the width anew and may cut off a caption in a wider
    // font.
    ui::widenToCaption(m_checks[i]);
  }
  ui::placeRounded(m_cancel, w - 50 * fx, h - 50 * fy, 40 * fx, 40 * fy);
  ui::placeRounded(m_clip, w - 200 * fx, h - 65 * fy, 140 * fx, 20 * fy);
  ui::placeRounded(m_font, w - 200 * fx, h - 40 * fy, 140 * fx, 20 * fy);
}

// The flag must be stored before UPDATE, which passes it on when reading the text parts. An owner
// without a child registry is simply skipped.
bool INFO_WND::SETUP(bool hintFlag) {
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->REGISTERCHILD(this);
  m_tags = hintFlag;
  // Without the preText switch the hints box cannot be used, and UPDATE then treats it as off.
  if (!context().switches.preText) m_checks[3]->setEnabled(false);
  UPDATE();
  return true;
}

// Reads the tables afresh on each call. When H_Server is not usable the text box is emptied and
// the title stays as it was.
void INFO_WND::UPDATE() {
  common::GlobalTables& tables = context().tables;
  common::WholeTextOptions options;
  options.joinTexts = m_checks[0]->isChecked();
  options.hideShortText = m_checks[1]->isChecked();
  options.showBill = m_checks[2]->isChecked();
  // A disabled box may still carry a check mark, so both states are asked.
  options.showHints = m_checks[3]->isChecked() && m_checks[3]->isEnabled();

  std::string text;
  if (common::SERVER_OK(tables.H_Server)) {
    const common::WholeTextParts parts =
        common::readWholeTextParts(*tables.H_Server, tables.VT_Server.get(), context().switches.preText, m_tags,
                                   tables.P_Server.get(), options.showHints);
    setWindowTitle(QString::fromStdString(common::wholeTextCaption(parts.number)));
    text = common::wholeText(parts, options);
  }
  showText(text);
}

void INFO_WND::showText(const std::string& text) {
  m_text->setPlainText(fromCrLf(text));
  // textCursor() returns a copy; the change takes effect only through setTextCursor.
  QTextCursor cursor = m_text->textCursor();
  cursor.clearSelection();
  m_text->setTextCursor(cursor);
  // Moves the focus off the text box, so that keys pressed next go to the close button and not
  // into the text.
  m_cancel->setFocus();
}

// Only stores the flag; the shown text follows at the next UPDATE.
void INFO_WND::TAG(bool hintFlag) { m_tags = hintFlag; }

void INFO_WND::PSHCLIP() {
  // Copies the whole content as it stands in the box, whatever part is selected.
  QApplication::clipboard()->setText(m_text->toPlainText());
  m_text->setFocus();
}

void INFO_WND::PSHFONT() {
  // Stays false when the font dialog is cancelled, and the preset font is then set again.
  bool chosen = false;
  const QFont preset = m_text->font();
  const QFont font = QFontDialog::getFont(&chosen, preset, this);
  // The text box keeps its place and size: a new font must not push it over the controls below.
  m_text->setFont(chosen ? font : preset);
}

void INFO_WND::PSHCANCEL() {
  // close() runs closeEvent before it returns, so on this path the registry has already been asked
  // to drop the window when the next line asks again.
  close();
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->UNREGISTERCHILD(this);
}

void INFO_WND::closeEvent(QCloseEvent* event) {
  // Taken first, while the window still has its place and size on the screen.
  storeGeometry();
  ui::callIfPresent(parentWidget(), "PSHGESTEXTRES");
  if (auto* registry = ui::ChildRegistry::of(parentWidget())) registry->UNREGISTERCHILD(this);
  DialogWindow::closeEvent(event);
}

}  // namespace ui
