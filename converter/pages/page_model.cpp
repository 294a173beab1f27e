/*
 * Holds the state of a page's controls in a map whose names are fixed at construction. Unknown
 * names read as off or empty, and writing to them does nothing, so rules may address controls a
 * page lacks. click() and chooseSupplier() change their own state first, then call the derived
 * page's hook, then send the report; edit() stops after the hook.
 */
#include "converter/pages/page_model.h"

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace converter {

PageModel::PageModel(PageOwner& owner, common::Context& context, Today today, std::vector<std::string> controls,
                     int buttons)
    : m_owner(owner), m_context(context), m_today(std::move(today)), m_names(std::move(controls)),
      m_buttonCount(buttons) {
  // Reads m_names because controls has been moved from. Each control starts disabled and unticked
  // but writable.
  for (const std::string& name : m_names) m_states[name] = {};
}

bool PageModel::enabled(const std::string& name) const {
  const auto found = m_states.find(name);
  return found != m_states.end() && found->second.enabled;
}

bool PageModel::ticked(const std::string& name) const {
  const auto found = m_states.find(name);
  return found != m_states.end() && found->second.ticked;
}

std::string PageModel::text(const std::string& name) const {
  const auto found = m_states.find(name);
  return found != m_states.end() ? found->second.text : std::string();
}

bool PageModel::writable(const std::string& name) const {
  const auto found = m_states.find(name);
  return found != m_states.end() && found->second.writable;
}

// Entry 0 must be caught before the subtraction, which would wrap to a huge index.
std::string PageModel::supplierText() const {
  if (m_supplierEntry < 1 || m_supplierEntry > m_suppliers.size()) return {};
  return m_suppliers[m_supplierEntry - 1].text;
}

bool PageModel::click(const std::string& name) {
  if (!enabled(name)) return false;
  if (common::startsWith(name, "RDB")) {
    // Releases buttons 1 to m_buttonCount, so a variant numbered higher would stay pressed.
    // Clicking the pressed button again leaves it pressed.
    for (int n = 1; n <= m_buttonCount; ++n) setTicked("RDB" + std::to_string(n), false);
    setTicked(name, true);
  } else if (common::startsWith(name, "CHK")) {
    setTicked(name, !ticked(name));
  }
  // The hook sees the new tick, and the report comes last so that it includes what the hook
  // cleared: on the GAEB page, pressing RDB6 unticks CHK14 before the report is built.
  BUTTONCLICK(name);
  SETVERSION();
  return true;
}

bool PageModel::edit(const std::string& name, std::string text) {
  if (!enabled(name) || !writable(name)) return false;
  setText(name, std::move(text));
  EDITCHANGE(name);
  return true;
}

bool PageModel::chooseSupplier(std::uint32_t entry) {
  if (!enabled("CMB2")) return false;
  // An entry past the end counts as no choice: with three suppliers, 4 becomes 0. The hook and the
  // report still follow.
  m_supplierEntry = entry <= m_suppliers.size() ? entry : 0;
  LISTBOXSELECT();
  SETVERSION();
  return true;
}

void PageModel::SETVERSION() { m_owner.SETVERSIONOK(report()); }

common::exports::PageReport PageModel::controlsReport() const {
  common::exports::PageReport report;
  report.guidance = common::exports::kStartNumberHint;
  report.buttons = buttons();
  report.options = options();
  return report;
}

std::vector<bool> PageModel::buttons() const {
  std::vector<bool> list(static_cast<std::size_t>(m_buttonCount), false);
  // Button n lands at index n - 1. Numbers without a control keep their slot as false, such as
  // RDB10 on the GAEB page, so positions stay fixed.
  for (int n = 1; n <= m_buttonCount; ++n) list[static_cast<std::size_t>(n) - 1] = ticked("RDB" + std::to_string(n));
  return list;
}

std::vector<bool> PageModel::options() const {
  std::vector<bool> list(common::exports::kPageOptions, false);
  for (int n = 1; n <= common::exports::kPageOptions; ++n) {
    list[static_cast<std::size_t>(n) - 1] = ticked("CHK" + std::to_string(n));
  }
  return list;
}

// Never sets a tick: without clear, a disabled control keeps the one it had, and it still counts
// in the report.
void PageModel::clearControl(int first, int last, const std::string& prefix, bool enable, bool clear) {
  for (int n = first; n <= last; ++n) {
    const auto found = m_states.find(prefix + std::to_string(n));
    if (found == m_states.end()) continue;
    found->second.enabled = enable;
    if (clear) found->second.ticked = false;
  }
}

void PageModel::setEnabled(const std::string& name, bool enabled) {
  if (const auto found = m_states.find(name); found != m_states.end()) found->second.enabled = enabled;
}

void PageModel::setTicked(const std::string& name, bool ticked) {
  if (const auto found = m_states.find(name); found != m_states.end()) found->second.ticked = ticked;
}

void PageModel::setText(const std::string& name, std::string text) {
  if (const auto found = m_states.find(name); found != m_states.end()) found->second.text = std::move(text);
}

void PageModel::setWritable(const std::string& name, bool writable) {
  if (const auto found = m_states.find(name); found != m_states.end()) found->second.writable = writable;
}

void PageModel::fillSuppliers() {
  m_suppliers = m_owner.HOL_GHKZ();
  // With five suppliers, a start of 3 selects entry 3, 9 selects entry 1 and 0 selects none. The
  // range is checked as double before the cast, so only a value that fits is converted; a fraction
  // is cut off.
  const double start = common::val(m_context.settings.StartGH);
  if (m_suppliers.empty() || start < 1) m_supplierEntry = 0;
  else if (start > static_cast<double>(m_suppliers.size())) m_supplierEntry = 1;
  else m_supplierEntry = static_cast<std::uint32_t>(start);
}

// The entry is reset along with the list, so that it cannot point into a list that is gone.
void PageModel::emptySuppliers() {
  m_suppliers.clear();
  m_supplierEntry = 0;
}

}  // namespace converter
