// SLEMASKE: a single-line edit in a record-number field whose "+" and "-" keys step the owning window to the
// next or the previous record. The owner is the edit's window; it steps when it has the invokable method
// PSHNEXT() or PSHBACK(). Without that method the character is typed as usual. GUI thread only.
#pragma once

#include <QLineEdit>

namespace ui {

class SLEMASKE : public QLineEdit {
  Q_OBJECT

 public:
  explicit SLEMASKE(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ui
