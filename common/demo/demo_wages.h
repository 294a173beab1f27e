// The wage values of a demo data folder: personnel cost and hourly rate of the two wage variants, the two
// material surcharges in percent, the LOHNSTD.DBF record of the folder's period with them for both wage
// groups (11 and 12) of the demo catalogue, and STDPARAM.DAT. GUI thread only.
#pragma once

#include "common/catalog/creation_settings.h"
#include "common/context.h"
#include "common/prompter.h"

namespace common::demo {

inline constexpr const char* kDemoCost1 = "42,50";
inline constexpr const char* kDemoRate1 = "55,00";
inline constexpr const char* kDemoCost2 = "44,00";
inline constexpr const char* kDemoRate2 = "58,00";
inline constexpr const char* kDemoSurcharge1 = "15";
inline constexpr const char* kDemoSurcharge2 = "20";

// Creates LOHNSTD.DBF in the context's data folder (DAT_CREATE; it must not exist) with one record for the
// period the folder's name carries (none without one), and writes the demo values into STDPARAM.DAT. False
// after the error box of a failure.
bool writeDemoWageTables(Prompter& owner, Context& context, const catalog::CreationSettings& settings);

}  // namespace common::demo
