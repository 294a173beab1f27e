/*
 * Lays a dialog's registered controls out afresh on a resize, directs Esc, Enter and close
 * requests to handlers called by name, and restores or stores the window's geometry. Registration
 * gives a control a handle, setupLayout() starts the layout, and from then on resizeEvent() runs
 * passes whose moves come back by handle and are applied here. In the resizable kinds, resize and
 * move steps also restart one shared timer, whose timeout runs the closing pass.
 */
#include "ui/dialog_window.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <cmath>

#include "ui/dynamic_control.h"
#include "ui/help.h"
#include "ui/method_call.h"
#include "ui/stay_above_owner.h"
#include "ui/stored_geometry.h"
#include "ui/window_position.h"

namespace ui {
namespace {

// How long after the last resize or move step the closing pass runs: the end of an interactive drag.
constexpr int kSizeMoveEndMs = 250;

// Enter on the numeric keypad carries the keypad modifier, so that one is masked out; Shift+Enter
// or Ctrl+Enter does not count and goes on to QDialog.
bool isEnter(const QKeyEvent& event) {
  const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

}  // namespace

DialogWindow::DialogWindow(QWidget* owner, common::Context& context, const QString& name, FilterKind kind)
    : QDialog(owner), m_context(context), m_name(name), m_kind(kind), m_helpTopic(name) {
  setObjectName(name);
  m_sizeMoveEnd.setSingleShot(true);
  m_sizeMoveEnd.setInterval(kSizeMoveEndMs);
  connect(&m_sizeMoveEnd, &QTimer::timeout, this, &DialogWindow::endOfSizeMove);
  stayAboveOwner(*this);
}

DialogWindow::~DialogWindow() = default;

// The handle is the index in m_dynControls, and a control registered twice, say with a resize rule
// and an alignment, keeps its first one. Entries must not be removed or reordered, since moves
// name controls by this index; a deleted control leaves a null entry behind.
int DialogWindow::controlHandle(QWidget* control) {
  for (std::size_t i = 0; i < m_dynControls.size(); ++i) {
    if (m_dynControls[i] == control) return static_cast<int>(i);
  }
  m_dynControls.emplace_back(control);
  return static_cast<int>(m_dynControls.size() - 1);
}

DialogWindow* DialogWindow::REGISTERDYNCONTROL(QWidget* control, const QString& aspect, double xDivisor,
                                               double yDivisor) {
  if (!control) return this;
  m_layout.registerControl(controlHandle(control), control->objectName().toStdString(), aspect.toStdString(),
                           pixelRect(control->geometry()), xDivisor, yDivisor);
  return this;
}

void DialogWindow::registerAlignment(QWidget* control, const QString& alignment) {
  if (!control) return;
  m_layout.registerAlignment(controlHandle(control), control->objectName().toStdString(), alignment.toStdString(),
                             pixelRect(control->geometry()));
}

DialogWindow* DialogWindow::AENDER_ADYNCONTROL(const std::vector<common::DynChangeRow>& rows) {
  m_layout.change(rows);
  return this;
}

common::WindowSizes DialogWindow::sizes() const {
  const common::PixelSize size{width(), height()};
  return {size, size, isMinimized()};
}

// Repainting is held back while the moves are applied, so the controls appear in their new places
// together. The closing pass hands over a default QSize, which is -1 by -1, so sizes() carries the
// real size there.
DialogWindow* DialogWindow::SETDYNCONTROLS(bool resync, QSize eventSize) {
  const auto moves = m_layout.layout(resync, {eventSize.width(), eventSize.height()}, sizes());
  if (moves.empty()) return this;
  setUpdatesEnabled(false);
  for (const common::DynMove& move : moves) {
    if (move.control >= 0 && move.control < static_cast<int>(m_dynControls.size())) {
      applyDynMove(m_dynControls[static_cast<std::size_t>(move.control)], move);
    }
  }
  setUpdatesEnabled(true);
  return this;
}

// The stored geometry is restored before start(), so the layout begins from the restored size and
// not the built one. With a factor of 1.25, a design width of 801 gives 1001.25 and so a minimum
// of 1001.
void DialogWindow::setupLayout(std::optional<QSize> designSize) {
  common::PixelSize minimum{width(), height()};
  if (designSize) {
    m_scaleX = HOLEWINDOWMULTIX(*this, designSize->width());
    m_scaleY = HOLEWINDOWMULTIY(*this, designSize->height());
    minimum = {static_cast<int>(std::lround(designSize->width() * m_scaleX)),
               static_cast<int>(std::lround(designSize->height() * m_scaleY))};
  }
  m_layout.setMinimumSize(minimum);
  if (designSize) restoreStoredGeometry(*this, m_context.windowSettings(), m_name.toStdString(), minimum);
  m_layout.start(sizes());
  if (resizable()) setMinimumSize(minimum.width, minimum.height);
  switchOffDefaultButtons();
}

void DialogWindow::storeGeometry() {
  m_context.windowSettings().saveGeometry(m_name.toStdString(), {x(), y(), width(), height()});
}

void DialogWindow::switchOffDefaultButtons() {
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
}

void DialogWindow::endOfSizeMove() { SETDYNCONTROLS(true); }

void DialogWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const auto& current = m_layout.currentSize();
  if (!current) return;
  // The size set during set-up reaches a hidden window only when it is shown: nothing changed since.
  if (!isVisible() && current->width == event->size().width() && current->height == event->size().height()) return;
  SETDYNCONTROLS(false, event->size());
  // Starting a running timer begins its interval again, so steps at 0, 100 and 200 ms give one
  // closing pass at 450 ms.
  if (resizable()) m_sizeMoveEnd.start();
}

void DialogWindow::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (m_keptOnScreen) FENSTERPOSNEW(*this, m_context.windowSettings().wndMove(), false);
  if (resizable() && m_layout.currentSize() && isVisible()) m_sizeMoveEnd.start();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    openHelpTopic(m_context.folders.program, m_helpTopic, m_context.prompter());
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Cancel)) {
    if (callIfPresent(this, "PSHCANCEL")) {
      event->accept();
      return;
    }
    QDialog::keyPressEvent(event);
    return;
  }
  if (isEnter(*event)) {
    if (hasEnterRule()) callIfPresent(this, m_enterHandler);
    // Never the dialog's default handling: it would press a default button or close the window.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  if (m_closeByCancel && isVisible()) {
    // The request stays ignored whether or not PSHCANCEL exists, so a window with this switch on
    // needs that handler to close.
    event->ignore();
    callIfPresent(this, "PSHCANCEL");
    return;
  }
  QDialog::closeEvent(event);
}

void DialogWindow::showEvent(QShowEvent* event) {
  switchOffDefaultButtons();
  QDialog::showEvent(event);
}

void DialogWindow::childEvent(QChildEvent* event) {
  QDialog::childEvent(event);
  // At ChildAdded the child may still be under construction and not yet castable to QPushButton.
  // Only direct children are reported here; showEvent() covers buttons nested deeper.
  if (event->type() != QEvent::ChildPolished) return;
  if (auto* button = qobject_cast<QPushButton*>(event->child())) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
}

void DYNALIGNMENT(QWidget* control, const QString& alignment) {
  if (!control) return;
  // A control without a parent is its own window(), so it must sit in its dialog before this call.
  if (auto* window = dynamic_cast<DialogWindow*>(control->window())) window->registerAlignment(control, alignment);
}

}  // namespace ui
