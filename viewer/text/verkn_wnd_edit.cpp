// Editing in the link editor: change tracking and the construction-time conversion of the fields, saving,
// freeing a line, starting a new line and the take-over of an article from the article window.
#include "common/texts/link_edit.h"
#include "ui/method_call.h"
#include "viewer/text/verkn_wnd.h"

namespace viewer {
namespace {

namespace texts = common::texts;

std::string textOf(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

// Only the quantity and the two time fields count as changes; other fields return before the save
// button is switched on. The time field reported last decides m_typedTime: SLE4 followed by SLE5
// leaves Industrial.
void VERKN_WND::editChange(QLineEdit* edit) {
  VerknControls& u = m_ui;
  if (edit == u.SLE3) {
    m_quantityChanged = true;
  } else if (edit == u.SLE4 || edit == u.SLE5) {
    m_timesChanged = true;
    m_typedTime = edit == u.SLE4 ? texts::TypedTime::Real : texts::TypedTime::Industrial;
  } else {
    return;
  }
  u.PSHSAVE->setEnabled(true);
}

// Keeps the two time fields in step by deriving the other one from the field just left. When the
// conversion yields no value, the other field keeps its text.
void VERKN_WND::editFocusLost(QLineEdit* edit) {
  VerknControls& u = m_ui;
  if (edit == u.SLE4) {
    if (const auto industrial = texts::industrialFromReal(textOf(u.SLE4))) u.SLE5->setText(QString::fromStdString(*industrial));
  } else if (edit == u.SLE5) {
    if (const auto real = texts::realFromIndustrial(textOf(u.SLE5))) u.SLE4->setText(QString::fromStdString(*real));
  }
}

// Both times go out as they stand in the fields; m_typedTime tells the saving code which of them
// was typed.
common::texts::LinkFields VERKN_WND::fields() const {
  return {textOf(m_ui.SLE2), textOf(m_ui.SLE3), textOf(m_ui.SLE4), textOf(m_ui.SLE5), m_typedTime};
}

// A new line always ends in the full refresh, and the list, locked by PSHNEU(), is opened again.
// When a changed line is not saved, only the list is bound anew and the owner is not asked to
// evaluate.
void VERKN_WND::PSHSAVE() {
  common::Context& c = context();
  VerknControls& u = m_ui;
  if (m_new) {
    u.PSHMAT->setEnabled(false);
    u.SLE3->setEnabled(false);
    texts::saveNewLink(c.prompter(), c, fields(), u.RDB1->isChecked());
    u.DATALISTVIEW1->setEnabled(true);
  } else if (!texts::saveChangedLink(c.prompter(), c, fields(), m_quantityChanged, m_timesChanged)) {
    UPDATE();
    return;
  }
  RESET(false);
  refreshAfterChange();
}

void VERKN_WND::PSHDEL() {
  common::Context& c = context();
  // The line is named by the number in SLE2, not by the selected row.
  if (texts::deleteLink(c.prompter(), c, textOf(m_ui.SLE2))) refreshAfterChange();
}

// The owner evaluates the bill anew into a new P_TEMP.DBF, so the list lets go of the old one first.
void VERKN_WND::refreshAfterChange() {
  bindList(nullptr);
  // The owner has to finish before UPDATE() binds the list, otherwise the list would show the
  // state before the change.
  ui::callIfPresent(parentWidget(), "UPDATE");
  UPDATE();
}

void VERKN_WND::PSHNEU() {
  VerknControls& u = m_ui;
  if (!texts::confirmNewLink(context().prompter())) {
    RESET(false);
    setBrowseHint();
    return;
  }
  u.PSHNEU->setEnabled(false);
  u.TXT8->setText(QStringLiteral("Neue Materialverknüpfung anlegen, Material auswählen."));
  // All six buttons are set explicitly, because none of them clears its neighbours.
  const std::pair<QRadioButton*, bool> presets[] = {{u.RDB1, false}, {u.RDB2, true},  {u.RDB3, false},
                                                    {u.RDB4, false}, {u.RDB5, false}, {u.RDB6, true}};
  for (const auto& [button, on] : presets) button->setChecked(on);
  u.TXT102->clear();
  u.TXT103->clear();
  for (QLineEdit* edit : {u.SLE2, u.SLE3, u.SLE4, u.SLE5, u.SLE6}) edit->setText(QString());
  u.DATALISTVIEW1->clearSelection();
  // Keeps the user from choosing another line while the new one is being entered; PSHSAVE() lifts
  // the lock.
  u.DATALISTVIEW1->setEnabled(false);
  m_new = true;
  u.SLE4->setEnabled(false);
  u.PSHDEL->setEnabled(false);
  u.PSHSAVE->setEnabled(false);
  u.PSHMAT->setEnabled(true);
  u.SLE2->setFocus();
}

// DBF records count from 1, so 0 names none: the new line has no article yet.
void VERKN_WND::PSHMAT() { openArticleWindow(0); }

void VERKN_WND::MERGE(const QStringList& article) {
  VerknControls& u = m_ui;
  std::vector<std::string> values;
  for (const QString& value : article) values.push_back(value.toStdString());
  const texts::TakenOverArticle shown = texts::takeOverArticle(values);
  u.RDB4->setChecked(shown.byGtin);
  u.RDB5->setChecked(false);
  u.RDB6->setChecked(!shown.byGtin);
  u.SLE6->setText(QString::fromStdString(shown.materialNumber));
  u.SLE6->setEnabled(false);
  u.TXT102->setText(QString::fromStdString(shown.text));
  u.TXT103->setText(QString::fromStdString(shown.type));
  u.SLE2->setText(QString::fromStdString(shown.number));
  u.SLE3->setText(QStringLiteral("1"));
  editChange(u.SLE3);  // the taken-over line can be saved at once
  u.SLE3->setEnabled(true);
  for (QLineEdit* edit : {u.SLE4, u.SLE5}) {
    edit->setText(QString());
    edit->setEnabled(false);
  }
  // Comes after SLE3 is enabled, since a disabled field does not take the focus.
  u.SLE3->setFocus();
}

}  // namespace viewer
