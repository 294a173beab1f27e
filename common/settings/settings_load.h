// Loading the global settings at start-up (REGDATENAUSLESEN) and finding a writable temp folder
// (TEMPPATHREG). GUI thread only; the messages go through Context::prompter().
#pragma once

#include <optional>
#include <string>

namespace common {

class Context;

// Fills context.settings (and the data folder, the temp folder as stored, the pre-text and alarm switches)
// from the settings store, the data folder's DVersion.DAT and STDPARAM.DAT and its ROHSTOFF.DBF. Every
// value found empty gets its default, and the defaults are written back to the current user's settings
// key in one write at the end. rebuild: whether the cached calculation parameters are taken anew from the
// data folder; when not given, the stored data-path change mark decides (it is then reset to "FALSE").
// Store failures are silent; a missing STDPARAM.DAT is reported.
void REGDATENAUSLESEN(Context& context, std::optional<bool> rebuild = std::nullopt);

// The first folder of: the stored TempPath, the user's folder under the system's temp folder, the user's
// cache folder, that is the user's own private folder (platform::ensurePrivateFolder: narrowed to 0700,
// never a link or another user's; the two offered ones made when missing) and in which a test file can be
// created; with a closing "/". A folder other than the stored one is stored as TempPath with a notice. ""
// after an information box when none works.
std::string TEMPPATHREG(Context& context);

// The default address of the daily metal quotations.
extern const char* const kDefaultURLRohWWW;

}  // namespace common
