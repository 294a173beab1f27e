// The widget of a format page of NORM_WND, bound to its Qt-free model (converter/pages/page_model.h): each
// control's objectName is its name in the model; a click, an edit or a supplier choice goes to the model, and
// every control then shows the model's state (enabled, ticked or pressed, an edit's text and whether it takes
// typing, the arrow shown, the supplier list, the factor text). The page keeps nothing itself. GUI thread only.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <memory>
#include <span>
#include <vector>

#include "converter/pages/page_model.h"

namespace converter {

// A variant button or option box of a page's form: name, caption and tooltip exactly, place in dialog units
// (one line high).
struct PageControl {
  const char* name;
  const char* caption;
  const char* toolTip;
  int x, y, width;
};

class FormatPage : public QWidget {
  Q_OBJECT

 public:
  // A page named symbol ("TAB1_PAGE1") over model, 426 x 175 dialog units.
  FormatPage(QWidget* parent, const QString& symbol, std::unique_ptr<PageModel> model);

  PageModel& model() { return *m_model; }
  // The window's reset and offer, shown at once.
  void RESETALL(bool lock, bool clear);
  void SETRDB();
  // Every control shows the model's state.
  void showModel();

 protected:
  // The controls of the page, named as in the model; the page places them.
  QAbstractButton* bindButton(QAbstractButton* button, const QString& name, const QString& toolTip = {});
  void addRadios(std::span<const PageControl> controls);
  void addBoxes(std::span<const PageControl> controls);
  // An edit on a yellow background while it takes typing, holding at most maxLength characters (digits
  // only when asked), centred.
  QLineEdit* bindEdit(const QString& name, int maxLength, bool digitsOnly);
  QComboBox* bindSuppliers(const QString& name);
  QLabel* bindFactor(const QString& name, Qt::Alignment alignment);
  QLabel* bindArrow(const QString& name, const QIcon& icon);
  // Frames and labels the code never touches; the frames lie under the controls (lowerFrames()).
  QGroupBox* addFrame(const char* caption, const QRect& place, const char* name = nullptr);
  QLabel* addLabel(const char* text, const QRect& place);
  void lowerFrames();

 private:
  std::unique_ptr<PageModel> m_model;
  std::vector<QAbstractButton*> m_buttons;
  std::vector<QLineEdit*> m_edits;
  std::vector<QGroupBox*> m_frames;
  QComboBox* m_suppliers = nullptr;
  QLabel* m_factor = nullptr;
  QLabel* m_arrow = nullptr;
};

}  // namespace converter
