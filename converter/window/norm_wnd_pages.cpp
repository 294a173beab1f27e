// NORM_WND's format pages: the tab protocol, the pages' reports, the start number of the file extension, the
// output names and the reset of the generation display.
#include <QApplication>

#include "common/export/header/header_data.h"
#include "common/export/run/output_names.h"
#include "common/export/run/version_state.h"
#include "common/strings/number_text.h"
#include "common/tables/supplier_list.h"
#include "converter/window/norm_wnd.h"
#include "platform/file_lookup.h"

namespace converter {

using Page = common::exports::FormatPage;

// The index is the page's distance from RireEldanorm, so m_formatPages must hold the pages in enum
// order with RireEldanorm first. The index is not checked: pass only a page that has an entry
// there.
FormatPage& NORM_WND::formatPage(Page page) const {
  return *m_formatPages[static_cast<std::size_t>(page) - static_cast<std::size_t>(Page::RireEldanorm)];
}

// The tab's index is cast straight to the enum, so the order of the tabs and the values of
// FormatPage must stay in step. TABSELECTIONCHANGING still sees the page being left in
// m_state.page; TABSELECT needs the new one.
void NORM_WND::onTabChanged(int index) {
  TABSELECTIONCHANGING();
  m_state.page = static_cast<common::exports::FormatPage>(index);
  TABSELECT();
}

void NORM_WND::TABSELECTIONCHANGING() {
  RESETALL(true, true);
  // RESETALL leaves this button alone when its lPages is true, so it is disabled here.
  m_pshExt->setEnabled(false);
  SETALLRDB();
}

void NORM_WND::TABSELECT() {
  switch (m_state.page) {
    case Page::RireEldanorm: setHelpTopic(QStringLiteral("RIRE-ELDANORM")); break;
    case Page::Datanorm: setHelpTopic(QStringLiteral("DATANORM")); break;
    case Page::Gaeb: setHelpTopic(QStringLiteral("GAEB")); break;
    case Page::Csv: setHelpTopic(QStringLiteral("CSV")); break;
    case Page::Articles: setHelpTopic(QStringLiteral("Tabellen")); break;
    default: setHelpTopic(QStringLiteral("Norm_Out")); break;
  }
  // The info page gets its help topic but no message, and the focus stays where it is.
  if (m_state.page == Page::Info) return;
  if (m_state.page == Page::Articles) {
    QApplication::beep();
    context().prompter().information(
        "Hinweis", "Die Artikel-Daten dieses TAB's werden immer komplett ausgegeben, unabhängig vom gewählten Projekt.");
  }
  m_tab->currentWidget()->setFocus();
}

void NORM_WND::SETALLRDB() {
  // An index of -1 means that no project is chosen: the pages are then left as they are, but the
  // tab is enabled in either case.
  if (m_cmb1->currentIndex() >= 0) {
    for (FormatPage* page : m_formatPages) page->SETRDB();
  }
  m_tab->setEnabled(true);
}

void NORM_WND::SPERROK() {
  m_pshOk->setEnabled(false);
  m_state.ALIST = {};
  common::exports::ConverterDisplays& shown = m_state.displays;
  shown.formatVersion.clear();
  shown.recordKinds.clear();
  shown.articleKinds.clear();
  shown.articlePool.clear();
  showDisplays();
}

std::vector<common::SupplierRow> NORM_WND::HOL_GHKZ() {
  common::StartSupplier start{context().settings.StartGH};
  return common::HOL_GHKZ(context(), start, common::kConverterSupplierList);
}

// The shared SETVERSIONOK decides from the page's report and the present start number; this method
// only carries its outcome over to the controls. It ends in one of two states: waiting for the
// user's start number with OK disabled, or with ERWEITERUNG already run.
void NORM_WND::SETVERSIONOK(const common::exports::PageReport& report) {
  const common::exports::VersionOutcome outcome = common::exports::SETVERSIONOK(
      m_state, report, m_sle1->text().toStdString(), context().settings.maintainerMode);
  m_dtp1->setEnabled(true);
  m_chk11->setVisible(outcome.htmlBoxShown);
  m_chk11->setEnabled(outcome.htmlBoxShown);
  m_chk12->setVisible(outcome.extraInfoBoxShown);
  m_chk12->setEnabled(outcome.extraInfoBoxShown);
  for (QLabel* arrow : {m_fi1, m_fi2, m_fi3}) arrow->hide();
  m_fi5->show();

  // startNumberChanged runs ERWEITERUNG only while LEDIT is false. Setting it before setText keeps
  // the program's own entry from being taken for the user's.
  m_state.LEDIT = true;
  m_sle1->setText(QString::fromStdString(outcome.startNumber));
  if (outcome.askStartNumber) {
    // From here on a valid number typed by the user may start ERWEITERUNG.
    m_state.LEDIT = false;
    // The marks are cleared until the start number is confirmed: no run without them.
    m_pshOk->setEnabled(false);
    for (QCheckBox* mark : m_outputMarks) mark->setChecked(false);
    m_pshExt->setEnabled(true);
    m_sle1->setEnabled(true);
    m_sle1->setFocus();
  } else {
    m_sle1->setEnabled(false);
    // No input is awaited, so the names are formed at once; ERWEITERUNG also puts LEDIT back to
    // false.
    ERWEITERUNG();
  }
  m_state.displays.recordNumber.clear();
  m_bar1->setValue(0);
  showDisplays();
}

void NORM_WND::startNumberChanged(const QString& text) {
  const std::string start = text.toStdString();
  // Exactly three characters with a value below 997 are accepted: "041" gives 41 and "996" is the
  // last to pass, while "41" and "997" disable OK.
  if (start.size() == 3 && common::val(start) < 997) {
    // With LEDIT set, a valid number changes nothing here, not even the OK button.
    if (!m_state.LEDIT) ERWEITERUNG();
    return;
  }
  m_pshOk->setEnabled(false);
}

void NORM_WND::projectTextChanged(const QString& text) {
  if (!text.isEmpty()) return;
  m_state.displays.nextStep = "Projekt wählen oder neu anlegen";
  showDisplays();
}

void NORM_WND::PSHEXT() { ERWEITERUNG(); }

// Forms the output names from the start number and the folder shown, then opens the way to OK. It
// is reached from SETVERSIONOK, from a valid start number and from PSHEXT.
void NORM_WND::ERWEITERUNG() {
  common::Context& c = context();
  m_state.AVK = common::exports::headerEntries(common::exports::LESVK(c.prompter(), c, m_state));
  const std::filesystem::path folder = m_txt4->text().toStdString();
  // The name search asks through the callback whether a name is already taken in the folder shown
  // in m_txt4, not in CPFAD.
  const common::exports::OutputNames output = common::exports::ERWEITERUNG(
      m_state, m_sle1->text().toStdString(),
      [&folder](const std::string& name) { return platform::fileExists(folder / name); });
  m_state.LEDIT = false;
  common::exports::takeOutputNames(m_state, output);
  // Marks and boxes are matched by position, so output.marks needs an entry for each box in
  // m_outputMarks.
  for (std::size_t slot = 0; slot < m_outputMarks.size(); ++slot) m_outputMarks[slot]->setChecked(output.marks[slot]);
  // Shown before the warning, so that the new names already stand in the window when the box
  // appears.
  showDisplays();
  if (output.warning) c.prompter().information("Achtung !", *output.warning);
  m_pshOk->setEnabled(true);
  m_fi5->hide();
  m_fi6->show();
  std::string prefix;
  // Only in maintainer mode is the header data open for editing, and the hint for the next step
  // then names that first.
  if (c.settings.maintainerMode) {
    prefix = "gegebenenfalls Vorlaufsatz-Daten editieren,\r\n";
    m_pushVk->setEnabled(true);
  }
  m_state.displays.nextStep = prefix + "OK-Button betätigen.";
  showDisplays();
  m_pshOk->setFocus();
}

void NORM_WND::RESETALL(bool lPages, bool lTexts, bool lFields) {
  // The start number, ALIST and the displays go only when lTexts and lFields are both set. The
  // run's end passes (false, true, false) and so keeps them, but still disables OK.
  const bool emptied = lTexts && lFields;
  if (emptied) {
    m_sle1->clear();
    m_state.ALIST = {};
    common::exports::ConverterDisplays& shown = m_state.displays;
    for (std::string* text : {&shown.recordNumber, &shown.formatVersion, &shown.recordKinds, &shown.articleKinds,
                              &shown.articlePool}) {
      text->clear();
    }
    m_bar1->setValue(0);
  }
  m_pshOk->setEnabled(false);
  m_fi6->hide();
  m_pushVk->setEnabled(false);
  // The pages' second argument is true only if lPages is too: (false, true, false) reaches them as
  // (false, false).
  for (FormatPage* page : m_formatPages) page->RESETALL(lPages, lPages && lTexts);
  // Without lPages the extension button is locked as well, and the start number box only if it has
  // just been emptied.
  if (!lPages) {
    if (emptied) m_sle1->setEnabled(false);
    m_pshExt->setEnabled(false);
  }
  showDisplays();
}

void NORM_WND::SATZART(const std::string& letter, const std::string& target) {
  common::exports::SATZART(m_state, letter, target);
  showDisplays();
}

}  // namespace converter
