// VK_WND: the modal editor of the header data of one version key (sixteen rows of description, content,
// length and record letter), over HeaderEditorModel, which makes every decision. PUSHVK opens it from the
// converter window. GUI thread only.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <string>

#include "common/export/run/converter_state.h"
#include "converter/header/vk_model.h"
#include "ui/dialog_window.h"

namespace converter {

class InputRule;

class VK_WND : public ui::DialogWindow {
  Q_OBJECT

 public:
  static constexpr int kRows = HeaderEditorModel::kRows;

  VK_WND(QWidget* owner, common::Context& context);

  // Loads the rows of the key (the defaults when standard); false for a key the editor has nothing for.
  bool SETUP(const std::string& key, bool standard = false);
  const HeaderEditorModel& model() const { return m_model; }

  Q_INVOKABLE void PSHCANCEL();
  Q_INVOKABLE void PSHSTANDARD();
  Q_INVOKABLE void PSHSAVE();

 private:
  void build();
  void showModel();
  void edited(int row, HeaderEditorModel::Column column, const QString& text);
  void systemChosen(int item);
  QLineEdit* content(int row) const { return row <= 14 ? m_contents[static_cast<std::size_t>(row - 1)] : nullptr; }

  HeaderEditorModel m_model;
  std::array<QLineEdit*, kRows> m_descriptions{};
  std::array<QLineEdit*, 14> m_contents{};
  std::array<InputRule*, 14> m_rules{};
  std::array<QLineEdit*, kRows> m_lengths{};
  std::array<QLineEdit*, kRows> m_letters{};
  QComboBox* m_cb1 = nullptr;
  QComboBox* m_cb2 = nullptr;
  QLabel* m_txt301 = nullptr;
  QPushButton* m_pshSave = nullptr;
};

// PUSHVK of the converter window: the editor for the key of the window's choice (not shown when there is
// none), then the notice "Hinweis". The caller has emptied the start-number field before.
void openHeaderEditor(QWidget* owner, common::Context& context, const common::exports::ConverterState& state);

}  // namespace converter
