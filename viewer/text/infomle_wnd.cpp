/*
 * Shows one text read-only in a window that starts from a fixed design size, with the text and the
 * close button placed by scale factors. The constructor builds and places the controls; SETUP then
 * fills them before the caller shows the dialog. Closing runs through PSHCANCEL, which stores the
 * geometry first, and m_ending tells a close event of that ending from one that the user caused.
 */
#include "viewer/text/infomle_wnd.h"

#include <QCloseEvent>

#include "ui/design_frame.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/image_button.h"

namespace viewer {
namespace {

constexpr int kDesignWidth = 450;
constexpr int kDesignHeight = 330;
constexpr int kResult = 2;

}  // namespace

INFOMLE_WND::INFOMLE_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("INFOMLE_WND"), ui::FilterKind::ResizableWithSearchKey) {
  setWindowTitle(QStringLiteral("Info"));
  setModal(true);
  // The placements were designed for the dialog font of the resources.
  setFont(ui::windowsFont(QStringLiteral("Microsoft Sans Serif"), 8));
  resize(kDesignWidth, kDesignHeight);

  m_text = new QPlainTextEdit(this);
  m_text->setObjectName("MLE1");
  m_text->setReadOnly(true);
  m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; }"));

  m_cancel = ui::imageButton(this, QStringLiteral("PSHCANCEL"), ui::RAUS(), QStringLiteral("&Schließen"),
                             QStringLiteral("Fenster schliessen - Beenden"), false);

  m_number = new QLabel(this);
  m_number->setObjectName("TXT1");
  m_number->setAlignment(Qt::AlignCenter);
  m_number->setAutoFillBackground(true);
  m_number->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
  // In the design height of 330 the number ends at 325; its label starts at 287 with height 16 and
  // so ends two pixels above it.
  m_number->setGeometry(16, 305, 100, 20);

  m_numberLabel = new QLabel(QStringLiteral("Satz-Nummer"), this);
  m_numberLabel->setObjectName("TXT2");
  m_numberLabel->setAlignment(Qt::AlignCenter);
  m_numberLabel->setGeometry(16, 287, 100, 16);

  m_note = new QLabel(QStringLiteral("Dieser Dialog kann in der Größe verändert werden"), this);
  m_note->setObjectName("TXT3");
  m_note->setGeometry(16, 8, 320, 18);

  ui::DYNALIGNMENT(m_text, "WIDTH_AND_HEIGHT");
  ui::DYNALIGNMENT(m_cancel, "X_AND_Y");
  ui::DYNALIGNMENT(m_number, "Y");
  ui::DYNALIGNMENT(m_numberLabel, "Y");
  connect(m_cancel, &QPushButton::clicked, this, &INFOMLE_WND::PSHCANCEL);

  setKeptOnScreen(true);
  setupLayout(QSize(kDesignWidth, kDesignHeight));
  placeControls();
}

// With both factors 1 and a window of 450 by 330, the text becomes 430 wide and 240 high, and the
// button lies at 400, 280 with a side of 40, ten pixels from the right and bottom edges. Only the
// text's corner has the design frame's offsets taken off.
void INFOMLE_WND::placeControls() {
  const double fx = scaleX();
  const double fy = scaleY();
  const double w = width();
  const double h = height();
  ui::placeRounded(m_text, 20 * fx - ui::kDesignFrameLeft, 60 * fy - ui::kDesignFrameTop, w - 20 * fx, h - 90 * fy);
  ui::placeRounded(m_cancel, w - 50 * fx, h - 50 * fy, 40 * fx, 40 * fy);
}

// Meant for one call per window: the number and its label, once hidden, are not shown again by a
// later call.
bool INFOMLE_WND::SETUP(const QString& caption, const QString& text, const QString& recordNumber) {
  if (!caption.isEmpty()) setWindowTitle(caption);
  if (recordNumber.isEmpty()) {
    m_number->hide();
    m_numberLabel->hide();
  } else {
    m_number->setText(recordNumber);
  }
  QString shown = text;
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  m_text->setPlainText(shown);
  m_cancel->setFocus();
  return true;
}

void INFOMLE_WND::PSHCANCEL() {
  if (m_ending) return;
  m_ending = true;
  // Stored before done() hides the window.
  storeGeometry();
  done(kResult);
  m_ending = false;
}

// Outside PSHCANCEL the event is refused and PSHCANCEL takes over, so the geometry is stored and
// the result is 2. During PSHCANCEL it must pass to the base class, or the window would refuse its
// own ending.
void INFOMLE_WND::closeEvent(QCloseEvent* event) {
  if (!m_ending) {
    // The title bar's close button ends the dialog as the close button does.
    event->ignore();
    PSHCANCEL();
    return;
  }
  ui::DialogWindow::closeEvent(event);
}

}  // namespace viewer
