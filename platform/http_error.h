// The error record of the HTTP client: which step failed, the WinHTTP error code it stands for and that
// code's symbolic name, as the Windows program reported its failed WinHTTP calls. Also the translation of
// libcurl's result codes into those WinHTTP codes. Pure values and functions; safe from any thread.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// WinHTTP codes the client produces itself.
constexpr uint32_t kWinHttpNotEnoughMemory = 8;
constexpr uint32_t kWinHttpTimeout = 12002;
constexpr uint32_t kWinHttpInternalError = 12004;
constexpr uint32_t kWinHttpInvalidUrl = 12005;
constexpr uint32_t kWinHttpUnrecognizedScheme = 12006;
constexpr uint32_t kWinHttpNameNotResolved = 12007;
constexpr uint32_t kWinHttpCannotConnect = 12029;
constexpr uint32_t kWinHttpConnectionError = 12030;
constexpr uint32_t kWinHttpInvalidServerResponse = 12152;
constexpr uint32_t kWinHttpRedirectFailed = 12156;
constexpr uint32_t kWinHttpSecureChannelError = 12157;
constexpr uint32_t kWinHttpSecureFailure = 12175;

// The last failure of a request. A new record holds "", 0 and "".
struct HttpError {
  std::string call;    // "WinHttpOpen", "WinHttpSendRequest" or "WinHttpReceiveResponse"
  uint32_t number = 0;  // the WinHTTP error code
  std::string name;    // httpErrorName(number)
};

// The symbolic name of a WinHTTP (or Windows) error code: the Windows headers' names of 52 codes, with
// 12000 "WINHTTP_ERROR_BASE" and 12005 "WINHTTP_INVALID_URL"; any other code gives "UNKNOWN_ERROR " and
// the code in decimal, unsigned.
std::string httpErrorName(uint32_t code);

// The record of a failure of the step call with code.
HttpError httpError(const std::string& call, uint32_t code);

// The WinHTTP code for a failed libcurl transfer (a CURLcode value other than CURLE_OK). A refused
// protocol after a response has arrived is a redirect to a scheme that may not be followed.
uint32_t winHttpCodeOfCurl(int curlCode, bool responseSeen);

}  // namespace platform
