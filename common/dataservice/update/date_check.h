// The data-service date check (QORCONNECTPRUEFUNG): asks the data service for the date of its newest data
// and, when that lies in the data folder's edition year and after the data's own date, offers to open the
// converter window through the shell. It reads the downloader's settings and writes only "LastUpdate.txt"
// into the download folder; no table, no setting. GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "common/context.h"
#include "common/programs/shell_requests.h"
#include "common/prompter.h"
#include "platform/http_client.h"

namespace common {

// The downloader's settings key of the current user.
extern const char* const kDownloaderKey;

// The newest date (yyyymmdd) of the service's answer to "/date", by its text rules for compact JSON: the
// items "created", "updated", "deleted", "price_nrp_update" and "price_amount_update" count, each with the
// first ten characters of its value, "-" removed. "" when no item counts (a pretty-printed answer).
std::string newestServiceDate(std::string_view answer);

// False after the box "QORConnectPruefung" when the check switch (Switches::dataServiceAvailable) is off.
// True without a box when the downloader is not installed or has no access data; otherwise true after the
// box "QOR-Connect" (preceded by the download's own boxes when the request failed). testRoute: tests only.
bool QORCONNECTPRUEFUNG(Prompter& owner, Context& context, ShellRequests& shell,
                        const platform::HttpTestRoute& testRoute = {});

// The converter's form, which only tells: it has no switch and never starts the downloader. Newer data in the
// edition year are told in the box "QOR-Connect" with "Starten Sie für das Update den QOR-Viewer !" at the
// end; otherwise the box names the newest date, or is empty when the request failed. Always true.
struct NotifyOnly {};
bool QORCONNECTPRUEFUNG(Prompter& owner, Context& context, NotifyOnly, const platform::HttpTestRoute& testRoute = {});

}  // namespace common
