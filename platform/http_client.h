// The suite's HTTP client (WINHTTP): one synchronous GET or POST per call over libcurl, with the
// properties of the Windows program's WinHTTP class. Always HTTP/1.1; certificate and host-name checks
// are always on; redirects are followed (at most 10), never from https to http; the environment's proxy
// settings apply (http_proxy, https_proxy, no_proxy).
//
// The request sends Host and the lines of HEADER and nothing else of its own (no Accept, no
// Accept-Encoding, no User-Agent unless USERAGENT is set), so the body arrives byte for byte as the server
// sent it. The body comes back whatever the status; the status is seen only in RESPONSEHEADER.
//
// Failures never throw and show nothing: the failing step is kept in the error record (ERRORCALL,
// ERRORNUMBER, ERRORMESSAGE, in WinHTTP's codes), which stays until the next failure, also across
// successful requests. A failure before the response returns an empty body and leaves RESPONSEHEADER and
// LENREADRESPONSEHEADER of the previous request; a transfer broken off after the header returns the bytes
// received, and TRANSFERFAILED tells that it was cut off. One instance serves one caller at a time;
// different instances may run on different threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http_error.h"

namespace platform {

// Where the client of a test sends its requests: a certificate authority trusted in place of the
// system's, and names resolved to the test server ("host:port:address", libcurl's resolve list).
struct HttpTestRoute {
  std::filesystem::path caFile;
  std::vector<std::string> resolve;
};

// The address of a request: https when the effective port (443 or 80 for port 0) is 443 or useSsl is on,
// else http; the port is written unless it is the scheme's default, or the host already carries one;
// a path without a leading "/" gets one.
struct HttpUrl {
  std::string url;
  bool secure = false;
};
HttpUrl httpUrl(std::string_view host, std::string_view path, uint32_t port, bool useSsl);

class WINHTTP {
 public:
  // One GET of host + path (path may carry a query; port 0 is the scheme's default). The body as bytes.
  std::string GETURL(std::string_view host, std::string_view path, uint32_t port);
  // One POST of data (form-encoded, sent without a closing zero byte) in place of HEADER's lines.
  std::string POSTURL(std::string_view host, std::string_view path, std::string_view data, uint32_t port);

  // Header lines to send, separated by CR LF; empty lines are dropped.
  void setHEADER(std::string_view header) { m_header = header; }
  // Stored only: certificate checks are never switched off.
  void setIGNORECERT(bool on) { m_ignoreCert = on; }
  // Basic credentials go with the request when either is set.
  void setUSERNAME(std::string_view name) { m_userName = name; }
  void setPASSWORD(std::string_view password) { m_password = password; }
  // Stored only: GETURL and POSTURL take the port as their argument.
  void setPORTNUMBER(uint32_t port) { m_portNumber = port; }
  // Seconds a connect may take and a transfer may stall; 0 keeps WinHTTP's defaults (connect 60 s,
  // send and receive 30 s). The whole transfer is never limited.
  void setTIMEOUT(uint32_t seconds) { m_timeoutSeconds = seconds; }
  // The User-Agent line; none when empty.
  void setUSERAGENT(std::string_view agent) { m_userAgent = agent; }
  void setUSESSL(bool on) { m_useSsl = on; }
  // Tests only: their certificate authority and name resolution.
  void setTestRoute(const HttpTestRoute& route) { m_testRoute = route; }

  // The header block of the last response (status line, header lines each ended by CR LF, an empty line),
  // trimmed of blanks and free of zero bytes.
  const std::string& RESPONSEHEADER() const { return m_responseHeader; }
  // The body bytes that arrived with the header: the size of the first body chunk of the last response.
  uint32_t LENREADRESPONSEHEADER() const { return m_lenReadResponseHeader; }

  // Whether the last request ended with a failure (its body is then empty or cut short), whatever came before.
  bool TRANSFERFAILED() const { return m_transferFailed; }

  const std::string& ERRORCALL() const { return m_error.call; }
  uint32_t ERRORNUMBER() const { return m_error.number; }
  const std::string& ERRORMESSAGE() const { return m_error.name; }

 private:
  struct Transfer;
  std::string request(std::string_view host, std::string_view path, const std::string* postData, uint32_t port);

  std::string m_userName;
  std::string m_password;
  std::string m_userAgent;
  uint32_t m_portNumber = 0;
  bool m_useSsl = false;
  bool m_ignoreCert = false;
  uint32_t m_timeoutSeconds = 0;
  std::string m_header;
  std::string m_responseHeader;
  uint32_t m_lenReadResponseHeader = 0;
  HttpError m_error;
  bool m_transferFailed = false;
  HttpTestRoute m_testRoute;
};

}  // namespace platform
