/*
 * Adapts the quick entry to the converter by setting a few switches in the constructor and by
 * filtering field changes before the base class sees them. It shares the converter's state with
 * the main window, and cancelling closes the tables held there.
 */
#include "converter/project/quick_entry.h"

#include "common/files/file_name_check.h"
#include "common/project/entry_lookup.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "converter/project/chapter_wnd.h"

namespace converter {

ConverterQuickEntry::ConverterQuickEntry(QWidget* owner, common::Context& context,
                                         common::exports::ConverterState& state)
    : ui::SCHNELL_WND(owner, context), m_state(state) {
  setExclusiveProjects(true);
  setKeptOnScreen(true);
  // The factory runs later, when the chapter window is needed, and holds the context by reference.
  // The context must outlive this window.
  setChapterWindow([&context](QWidget* entry) -> std::unique_ptr<ui::KAP_WND> {
    return std::make_unique<ConverterChapterWindow>(entry, context);
  });
}

void ConverterQuickEntry::PSHCANCEL() {
  common::DATABASECLOSE(context().tables, m_state.vergleich, m_state.matfind);
  close();
}

void ConverterQuickEntry::PSHSUCH() { common::DUMMY(context().prompter()); }

void ConverterQuickEntry::EDITCHANGE(QLineEdit* field) {
  if (field == m_ui.SLE1 && common::len(m_ui.SLE1->text().trimmed().toStdString()) <= 1) return;
  if (field == m_ui.SLE2) {
    // Both ends are compared as text, so an end equal to the start counts as not above it and
    // keeps the button off. SLE2 is settled here and does not reach the base class.
    const bool greater = m_ui.SLE2->text() > m_ui.SLE1->text();
    m_ui.PSHOK->setEnabled(greater);
    if (greater) m_ui.single.TXT104->setText(QStringLiteral("OK-Button anklicken"));
    return;
  }
  if (field == m_ui.single.SLE3) {
    const common::project::SingleNumber single = common::project::singleNumber(
        m_ui.single.SLE3->text().toStdString(), m_ui.single.CHK10->isChecked(), context().edition);
    // Returns before the base class reacts, so an incomplete number triggers no lookup while it is
    // still being typed or scanned.
    if (single.step == common::project::SingleNumber::Step::Wait) return;
  }
  ui::SCHNELL_WND::EDITCHANGE(field);
}

}  // namespace converter
