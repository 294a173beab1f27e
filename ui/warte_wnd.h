// The wait box (WARTE_WND): a small box without title bar and buttons that shows one centred text, one or
// two lines, while an operation runs that reports no progress ("Datei-Reorganisation"). Its opener shows
// it, does the work and closes it; the box offers no way to close it. It is application-modal, so while
// it stands no other window takes the user's input. GUI thread only.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace ui {

class WARTE_WND : public QDialog {
  Q_OBJECT

 public:
  // Builds the box with the text (its TXT1; "\r\n" breaks a line) and lets pending events run.
  WARTE_WND(QWidget* owner, const QString& text);

  // Puts the text into TXT1 and lets pending events run.
  void POSTINIT(const QString& text);
  // Centres the box on the screen, shows it and lets it draw before the caller starts its work.
  void Show();
  // Closes the box.
  void EndDialog();

 protected:
  // Esc and the window manager's close do nothing: only the opener closes the box.
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* ODCTXT1 = nullptr;
};

}  // namespace ui
