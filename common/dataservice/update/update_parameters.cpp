/*
 * Moves the update dialog's settings between the program's settings key and the form its controls
 * need. Reading requests all values in one list and takes the answers back by position, filling in
 * defaults for empty ones. Writing goes three ways: a box or a number edit is stored as soon as it
 * changes, the remaining edits together with the interval in one call.
 */
#include "common/dataservice/update/update_parameters.h"

#include <string_view>

#include "common/settings/registry.h"
#include "common/strings/text.h"

namespace common {
namespace {

// Switches count as on when their upper-case form is the box's on value.
bool emptyOr(const std::string& value, std::string_view on) { return value.empty() || upper(value) == on; }

// Compares the text of the control numbers; comparing the const char pointers would test addresses
// instead.
bool isBox(const ParameterBox& box, const ParameterBox& other) {
  return std::string_view(box.control) == other.control;
}

}  // namespace

UpdateParameters readUpdateParameters(Context& context) {
  ValueList list;
  for (const ParameterEdit& edit : kParameterEdits) list.emplace_back(edit.value, std::string(edit.readLength, ' '));
  for (const ParameterEdit& edit : {kIntervalEdit, kTimeoutEdit})
    list.emplace_back(edit.value, std::string(edit.readLength, ' '));
  for (const ParameterBox& box : {kProxyBox, kAutoUpdateBox, kNoticeBox})
    list.emplace_back(box.value, std::string(box.readLength, ' '));
  // The answers are addressed by their place in the list: 0 to 6 the edits, 7 the interval, 8 the
  // timeout, 9 to 11 the boxes. A value inserted above shifts the indexes below.
  const ValueList read = GETREGISTRY(context, "", list);
  const auto value = [&](std::size_t index) { return alltrim(read[index].second); };

  UpdateParameters parameters;
  for (std::size_t i = 0; i < kParameterEdits.size(); ++i) parameters.edits[i] = value(i);
  const std::size_t numbers = kParameterEdits.size();
  parameters.interval = value(numbers).empty() ? "0" : value(numbers);
  parameters.timeout = value(numbers + 1).empty() ? "20" : value(numbers + 1);
  parameters.proxy = emptyOr(value(numbers + 2), kProxyBox.on);
  parameters.autoUpdate = emptyOr(value(numbers + 3), kAutoUpdateBox.on);
  parameters.notice = emptyOr(value(numbers + 4), kNoticeBox.on);
  return parameters;
}

void storeParameterBox(Context& context, const ParameterBox& box, bool checked) {
  // This box has no value name, so it must return before the registry write.
  if (isBox(box, kDateCheckBox)) {
    context.switches.dataServiceAvailable = checked;
    return;
  }
  ValueList values{{box.value, checked ? box.on : box.off}};
  // Emptied on switching off as well as on; updateCheckDue() takes an empty date as due.
  if (isBox(box, kAutoUpdateBox)) values.emplace_back("UpdateDatum", "");
  if (isBox(box, kNoticeBox)) context.switches.alarm = checked;
  SAVEREGISTRY(context, "HKCU", "", values, true);
}

void storeParameterNumber(Context& context, const ParameterEdit& edit, std::string_view text) {
  SAVEREG_EINZELWERT(context, "HKCU", "", edit.value, alltrim(text), true);
}

void saveUpdateParameters(Context& context, const std::array<std::string, 7>& edits, std::string_view interval) {
  ValueList values;
  // Pairs by index, so the caller must pass the edits in the order of kParameterEdits. The timeout
  // is not part of this write.
  for (std::size_t i = 0; i < kParameterEdits.size(); ++i)
    values.emplace_back(kParameterEdits[i].value, alltrim(edits[i]));
  values.emplace_back(kIntervalEdit.value, alltrim(interval));
  SAVEREGISTRY(context, "HKCU", "", values, true);
}

std::string historyPage(std::string_view address) {
  const std::string text = alltrim(address);
  // Eight characters are enough for the longer scheme; only this copy is lowered, the address
  // keeps its case.
  const std::string start = lower(left(text, 8));
  const bool scheme = startsWith(start, "http://") || startsWith(start, "https://");
  return (scheme ? "" : "https://") + text + "historie.htm";
}

}  // namespace common
