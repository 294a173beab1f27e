// The widget of a format page of NORM_WND, bound to its Qt-free model (converter/pages/page_model.h): each
// control's objectName is its name in the model; a click or a supplier choice goes to the model, and every
// control then shows the model's state (enabled, ticked or pressed, the arrow shown, the supplier list, the
// factor text). The page keeps nothing itself. GUI thread only.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <memory>
#include <vector>

#include "converter/pages/page_model.h"

namespace converter {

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
  QComboBox* bindSuppliers(const QString& name);
  QLabel* bindFactor(const QString& name);
  QLabel* bindArrow(const QString& name, const QIcon& icon);

 private:
  std::unique_ptr<PageModel> m_model;
  std::vector<QAbstractButton*> m_buttons;
  QComboBox* m_suppliers = nullptr;
  QLabel* m_factor = nullptr;
  QLabel* m_arrow = nullptr;
};

}  // namespace converter
