// The state of a format page's controls without the widgets: each control by its name ("RDB" + n variant
// buttons, "CHK" + n option boxes, "SLE" + n edit fields, "CMB2" the supplier box, "FI1" the arrow, "TXT24"
// the factor text) with its enabled and ticked (pressed, shown) state, an edit field's text and whether it
// takes typing, the supplier list and the factor text, and the page's
// report built by walking those names (SETVERSION). Each page's model derives from it and adds its click,
// reset and offer rules; the page widget binds to it (converter/pages/format_page.h). GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/export/run/version_state.h"
#include "common/strings/date.h"
#include "common/tables/supplier_list.h"

namespace converter {

// What a format page asks of the window that owns it.
class PageOwner {
 public:
  virtual ~PageOwner() = default;
  // The output must be confirmed again: the window forgets its file names.
  virtual void SPERROK() = 0;
  // The converter's supplier list of GHKZ.DBF.
  virtual std::vector<common::SupplierRow> HOL_GHKZ() = 0;
  // The page's whole state after a change.
  virtual void SETVERSIONOK(const common::exports::PageReport& report) = 0;
  // The DATANORM text code after the user changed it.
  virtual void SETDATATEXTKENNUNG(const std::string& text) = 0;
};

class PageModel {
 public:
  using Today = std::function<common::Date()>;

  // controls: the names of the page's controls; buttons: how many variant buttons the page reports.
  PageModel(PageOwner& owner, common::Context& context, Today today, std::vector<std::string> controls,
            int buttons);
  virtual ~PageModel() = default;

  const std::vector<std::string>& controls() const { return m_names; }
  bool has(const std::string& name) const { return m_states.count(name) > 0; }
  bool enabled(const std::string& name) const;
  // A box ticked, a button pressed, the arrow shown.
  bool ticked(const std::string& name) const;

  // An edit field's text, and whether it takes typing (a read-only field shows the read-only background).
  std::string text(const std::string& name) const;
  bool writable(const std::string& name) const;

  const std::vector<common::SupplierRow>& suppliers() const { return m_suppliers; }
  // The chosen entry of the supplier box, 1-based; 0 for none.
  std::uint32_t supplierEntry() const { return m_supplierEntry; }
  std::string supplierText() const;
  const std::string& factorText() const { return m_factor; }

  // A click on the named control: a box changes its tick, a button is pressed (the others released), then
  // the page's rules and its report follow. False, and nothing happens, for a disabled or unknown control.
  bool click(const std::string& name);
  // The user's edit of the named field: its new text, then the page's reaction (no report). False, and
  // nothing happens, for a disabled, read-only or unknown field.
  bool edit(const std::string& name, std::string text);
  // The choice of supplier entry (1-based) in the supplier box; false when the box is disabled.
  bool chooseSupplier(std::uint32_t entry);

  // The window's reset: lock (and with clear empty) the page, or open it again after a run.
  virtual void RESETALL(bool lock, bool clear) = 0;
  // Offers the variant buttons once a project is chosen.
  virtual void SETRDB() = 0;
  // Sends the page's report to the owner.
  void SETVERSION();
  // The arrays of the report: element n - 1 for "RDB" + n (as many as the page has buttons) and "CHK" + n
  // (26); FALSE where the page has no such control.
  std::vector<bool> buttons() const;
  std::vector<bool> options() const;

 protected:
  // The page's reaction to a click or a supplier choice, before its report.
  virtual void BUTTONCLICK(const std::string& name) = 0;
  virtual void LISTBOXSELECT() {}
  virtual void EDITCHANGE(const std::string& /*name*/) {}
  virtual common::exports::PageReport report() const = 0;
  // The part of the report every format page sends alike: the guidance text, the buttons and the options.
  common::exports::PageReport controlsReport() const;

  // CLEARCONTROL on the model: for n = first..last the control prefix + n, where present, enabled or
  // disabled, and with clear unticked.
  void clearControl(int first, int last, const std::string& prefix, bool enable, bool clear);
  void setEnabled(const std::string& name, bool enabled);
  void setTicked(const std::string& name, bool ticked);
  void setText(const std::string& name, std::string text);
  void setWritable(const std::string& name, bool writable);
  // The owner's supplier list; StartGH preselects its entry (the first when StartGH lies past the end,
  // none below 1).
  void fillSuppliers();
  void emptySuppliers();
  void setFactor(std::string text) { m_factor = std::move(text); }

  PageOwner& m_owner;
  common::Context& m_context;
  Today m_today;

 private:
  struct ControlState {
    bool enabled = false;
    bool ticked = false;
    bool writable = true;
    std::string text;
  };
  std::vector<std::string> m_names;
  std::map<std::string, ControlState> m_states;
  int m_buttonCount;
  std::vector<common::SupplierRow> m_suppliers;
  std::uint32_t m_supplierEntry = 0;
  std::string m_factor = "1,000";
};

}  // namespace converter
