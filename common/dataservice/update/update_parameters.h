// The settings of the dialog "Internet-Update-Parameter" (INTUP_WND): which control shows and writes which
// value of the program's settings key, how they are read for the dialog, and the writes of its check boxes,
// of its two number edits and of "&Speichern". The proxy password goes to the secret store (the registry
// functions route it there). GUI thread only.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/context.h"

namespace common {

// An edit of the dialog and its value: limit is the edit's length, readLength the read buffer (room for
// readLength - 2 characters, so every value the edit takes reads back whole).
struct ParameterEdit {
  const char* control;
  const char* value;
  int limit;
  std::size_t readLength;
};

// The edits that "&Speichern" writes, in its order (the interval edit follows them). The password is a
// secret: it reads whole, whatever its length.
inline constexpr std::array<ParameterEdit, 7> kParameterEdits{{
    {"101", "URL", 100, 150},
    {"102", "Proxy", 50, 52},
    {"104", "ProxyName", 20, 55},
    {"105", "ProxyPW", 20, 255},
    {"106", "DateiVersion", 20, 35},
    {"107", "DateiEXE", 20, 35},
    {"108", "UpdateEXE", 20, 35},
}};
// The number edits, written as soon as they change.
inline constexpr ParameterEdit kTimeoutEdit{"112", "TimeOut", 2, 10};
inline constexpr ParameterEdit kIntervalEdit{"113", "Intervall", 1, 10};

// A check box and the value it writes when clicked; a box without a value only switches the date check
// for this run.
struct ParameterBox {
  const char* control;
  const char* value;
  const char* on;
  const char* off;
  std::size_t readLength;
};
inline constexpr ParameterBox kProxyBox{"103", "ProxyOK", "1", "0", 15};
inline constexpr ParameterBox kAutoUpdateBox{"111", "PRGUpdate", "TRUE", "FALSE", 10};
inline constexpr ParameterBox kNoticeBox{"114", "Alarm", "TRUE", "FALSE", 10};
inline constexpr ParameterBox kDateCheckBox{"127", "", "", "", 0};

// What the dialog shows at its set-up.
struct UpdateParameters {
  std::array<std::string, 7> edits;  // the values of kParameterEdits, as stored
  std::string timeout;               // trimmed; "20" when empty
  std::string interval;              // trimmed; "0" when empty
  bool proxy = true;                 // ProxyOK empty or "1"
  bool autoUpdate = true;            // PRGUpdate empty or "TRUE"
  bool notice = true;                // Alarm empty or "TRUE"
};

UpdateParameters readUpdateParameters(Context& context);

// A click on a box: its value (111 also empties UpdateDatum in the same write, so that the next start
// checks); 114 sets the notice switch too, 127 only the date check switch, for this run.
void storeParameterBox(Context& context, const ParameterBox& box, bool checked);

// A change of a number edit: its trimmed text at once.
void storeParameterNumber(Context& context, const ParameterEdit& edit, std::string_view text);

// "&Speichern": the seven edits and the interval, each trimmed, in one write.
void saveUpdateParameters(Context& context, const std::array<std::string, 7>& edits, std::string_view interval);

// The server's update history: address + "historie.htm", https when the address names no scheme.
std::string historyPage(std::string_view address);

}  // namespace common
