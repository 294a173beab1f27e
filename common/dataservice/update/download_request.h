// One download of the data service or of the update server into a folder (DOWNLOAD_VUZE_DATEI) and the
// two checks that judge every download and tell the user what went wrong: PAGETEST on the body,
// RESPONSETEST on the response header. Every box goes to owner, in German.
//
// The request runs on a worker thread while this (the GUI) thread keeps the wait box of the context's
// Progress alive; the caller blocks until the body is in. Certificate checks always apply. GUI thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"
#include "platform/http_client.h"

namespace common {

struct DownloadRequest {
  std::string host;                // bare host name, optionally with ":port"; no scheme
  std::string path = "/date";      // with its query; an empty path is "/date"
  std::string accessKey;           // with software: the data service's header lines
  std::string software;
  std::filesystem::path folder;    // target folder
  std::string fileName;            // the saved body's name in the folder: a plain file name
  std::string version = "2";       // the "version: " line; empty is "2"
  platform::HttpTestRoute testRoute;  // tests only: their own authority and server
};

// The downloads' time-out in seconds: the setting TimeOut read as a number (20 when missing or empty,
// 0 (WinHTTP's defaults) when not a number or negative, at most 4294967).
uint32_t downloadTimeout(Context& context);

// GETs the file over HTTPS (port 443 unless the host names one) with the time-out of the setting TimeOut
// (seconds; 20 when missing, 0 for WinHTTP's defaults when not a number) under the wait box "Internet-
// verbindung" / "Prüfung auf Updates(VUZE)" or "(SORBA)". True when the body passed PAGETEST and
// RESPONSETEST and has been written byte for byte to folder/fileName, replacing an older file only once it
// is whole. Otherwise false after the boxes of the checks and the box "ResponseHeader" (also when the checks
// passed a transfer that ended with a failure, such as a chunked body cut off), or after the writer's box
// when the write failed; an older file of the name stays either way. A file name that is not a plain name
// is refused with that box before any request. "Response.txt" in the folder holds the response header
// during the call only.
bool DOWNLOAD_VUZE_DATEI(Prompter& owner, Context& context, const DownloadRequest& request);

// False with a box when the body is empty (only blanks, tabs and line breaks) or an HTML page naming
// error 401, 404 or 500 (searched without regard to case).
bool PAGETEST(Prompter& owner, std::string_view body, std::string_view fileName);

// False with a box when the header is empty, its first line lacks "200 OK", or a "Content-Length:" line
// announces another length than the body's. False without a box when the header has no line.
bool RESPONSETEST(Prompter& owner, std::string_view header, std::string_view body, std::string_view fileName);

}  // namespace common
