// ROHIN_WND "Manuelle Rohstofferfassung": the base values of copper and aluminium that a DATANORM 4
// catalogue does not carry, entered before the catalogue import writes them into ROHSTOFF.DBF. Modal,
// centred, without close box; Esc does not close it, "Speichern" is the way out. GUI thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <array>

#include "common/domain/raw_materials.h"
#include "ui/dialog_window.h"

namespace viewer {

class ROHIN_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  // list: the raw-material list the window fills; it must outlive the window.
  ROHIN_WND(QWidget* owner, common::Context& context, std::array<common::RawMaterialBasis, 4>& list);

  // The list as preset (CU "600", AL "250", two empty rows), the edits filled from it, rows 3 and 4
  // disabled, the focus on row 1. Always true.
  bool SETUP();
  // The edits' bases into the list; the window closes.
  Q_INVOKABLE void PSHSAVE();

  // Digits only, at most 4.
  static QValidator* basisValidator(QObject* parent);

  QLineEdit* basisEdit(int row) const { return m_edits[static_cast<std::size_t>(row)]; }

 protected:
  // Esc and the window manager's close do not end the window.
  void reject() override {}

 private:
  std::array<common::RawMaterialBasis, 4>& m_list;
  std::array<QLabel*, 4> m_kinds{};
  std::array<QLineEdit*, 4> m_edits{};
};

}  // namespace viewer
