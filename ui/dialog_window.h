// The base of every dialog window of the four programs.
//
// Life cycle: the window's constructor calls this base's constructor (the window's name, its owner and its
// key-filter kind), builds its controls, each with an objectName (the control's name or number), registers
// the resize rules of the controls that take part, and calls setupLayout() last. A SETUP method of the
// window answers whether it may be shown; execAfterSetup() / showAfterSetup() create-setup-show it or end it
// unshown. Handlers the base calls by name (only when the window declares them as slots or Q_INVOKABLE):
// PSHCANCEL on Esc, the Enter handler (PUSHSUCH, or PSHCR where set) on Enter in the kinds that have one.
//
// Owned windows: a window with an owner is a dialog of the owner's window (transient for it) and raises
// itself above the owner after every click into the owner and whenever the owner becomes active, so that
// a click into the owner never hides it (ui/stay_above_owner.h).
//
// Keys: Esc calls PSHCANCEL when the window has it, otherwise closes the dialog (rejected). Enter calls the
// Enter handler in the kinds "resizable with search key" and "Esc and Enter"; it never closes the window or
// presses a button otherwise: every push button has autoDefault and default switched off. F1 opens the
// window's help page.
//
// Resizable kinds: the controls are placed absolutely (no Qt layout on the dialog itself; a control may
// hold a layout of its own) and follow their rules on every resize; the window cannot get smaller than its
// size at set-up; a short pause after the last resize or move runs the closing pass SETDYNCONTROLS(TRUE).
// Sizes are the widget's own (client) sizes: the window manager's frame is not part of them, so the frame
// margins of the layout are 0. The stored geometry is the frame's top-left corner and the client size.
//
// GUI thread only.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "common/context.h"
#include "common/window/window_layout.h"
#include "ui/child_registry.h"

namespace ui {

enum class FilterKind {
  Resizable,               // end-of-sizing pass, minimum size, Esc
  ResizableWithSearchKey,  // the same and Enter
  EscOnly,                 // Esc
  EscAndEnter,             // Esc and Enter
};

class DialogWindow : public QDialog, public ChildRegistry {
  Q_OBJECT

 public:
  // name: the window's label, by which its owner's registry knows it and under which its geometry is
  // stored ("Info_wnd"); also its objectName. The owner is the window that opens it (may be null).
  DialogWindow(QWidget* owner, common::Context& context, const QString& name, FilterKind kind);
  ~DialogWindow() override;

  const QString& windowName() const { return m_name; }
  common::Context& context() const { return m_context; }
  FilterKind filterKind() const { return m_kind; }

  // REGISTERDYNCONTROL: one entry for the control (a direct child of the window) with its current geometry.
  DialogWindow* REGISTERDYNCONTROL(QWidget* control, const QString& aspect, double xDivisor = 0,
                                   double yDivisor = 0);
  // DYNALIGNMENT of a control: X, Y, WIDTH, HEIGHT, X_AND_Y, Y_AND_WIDTH, X_AND_HEIGHT, WIDTH_AND_HEIGHT.
  void registerAlignment(QWidget* control, const QString& alignment);
  // AENDER_ADYNCONTROL: change rows by control name.
  DialogWindow* AENDER_ADYNCONTROL(const std::vector<common::DynChangeRow>& rows);
  // SETDYNCONTROLS: one layout pass for a new client size, or the closing pass (resync) with the size now.
  DialogWindow* SETDYNCONTROLS(bool resync = false, QSize eventSize = {});

  // Set-up of the layout (the last step of construction). Without a design size the minimum size is the
  // size now. With one, the window restores its stored geometry: scale factors now / design, the minimum
  // size design × scale, the stored size applied unless smaller than now, the stored position applied
  // when x and y are both non-zero, then kept on screen (forced). Afterwards the window places its
  // controls for the restored size itself (SETDYNPOS) and applies its change rows.
  void setupLayout(std::optional<QSize> designSize = std::nullopt);
  double scaleX() const { return m_scaleX; }
  double scaleY() const { return m_scaleY; }
  const common::DynamicLayout& dynamicLayout() const { return m_layout; }

  // SAVEWINDOWPARAM: stores x, y, width and height under the window's name.
  void storeGeometry();

  // MOVE: keep the window on the screen after every move (as far as the window limit switch allows).
  void setKeptOnScreen(bool on) { m_keptOnScreen = on; }
  // The Enter handler's name; "PUSHSUCH" unless set.
  void setEnterHandler(const char* method) { m_enterHandler = method; }
  // The help page opened by F1; the window's name unless set.
  void setHelpTopic(const QString& topic) { m_helpTopic = topic; }
  const QString& helpTopic() const { return m_helpTopic; }

  // Switches autoDefault and default off on every push button of the window.
  void switchOffDefaultButtons();

  // From now on a close request to the shown window (the window manager's close box, close()) is handed to
  // its PSHCANCEL, which decides as the cancel button does whether and how the window ends; the request
  // itself closes nothing. For windows whose PSHCANCEL ends them with done() or reject().
  void routeCloseToCancel() { m_closeByCancel = true; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void childEvent(QChildEvent* event) override;

 private:
  bool resizable() const { return m_kind == FilterKind::Resizable || m_kind == FilterKind::ResizableWithSearchKey; }
  bool hasEnterRule() const {
    return m_kind == FilterKind::ResizableWithSearchKey || m_kind == FilterKind::EscAndEnter;
  }
  int controlHandle(QWidget* control);
  common::WindowSizes sizes() const;
  void endOfSizeMove();

  common::Context& m_context;
  QString m_name;
  FilterKind m_kind;
  QString m_helpTopic;
  const char* m_enterHandler = "PUSHSUCH";
  bool m_keptOnScreen = false;
  bool m_closeByCancel = false;
  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  common::DynamicLayout m_layout;
  std::vector<QPointer<QWidget>> m_dynControls;
  QTimer m_sizeMoveEnd;
};

// DYNALIGNMENT assigned to a control: registers it with its window when that window carries the layout
// mechanism; nothing otherwise.
void DYNALIGNMENT(QWidget* control, const QString& alignment);

// Runs setup(window) and shows the window modal when it answers TRUE; returns the dialog's result, or
// nothing when set-up refused it. The window is deleted either way.
template <class Window, class Setup>
std::optional<int> execAfterSetup(std::unique_ptr<Window> window, Setup&& setup) {
  if (!setup(*window)) return std::nullopt;
  return window->exec();
}

// Runs setup(window) and shows the window modeless when it answers TRUE; it deletes itself when it closes.
// Returns the shown window, or null when set-up refused it (then it is deleted unshown).
template <class Window, class Setup>
QPointer<Window> showAfterSetup(std::unique_ptr<Window> window, Setup&& setup) {
  if (!setup(*window)) return nullptr;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return QPointer<Window>(window.release());
}

}  // namespace ui
