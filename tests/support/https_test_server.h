// The local HTTPS test server (https_test_server.py) as a test object: started in its own temporary
// folder when the object is made, ended when it dies. Requests reach it under the names www.qor.test,
// update.qor.test and connect.qor.test (resolved to 127.0.0.1 by the route) with its own certificate
// authority trusted; it never reaches the internet.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "platform/http_client.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class HttpsTestServer {
 public:
  HttpsTestServer();
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  // The port of a listener: "good", "expired", "wrongname", "untrusted", "silent" or "plain".
  uint32_t port(const std::string& kind) const;
  // The test server's authority and names, for the client.
  platform::HttpTestRoute route() const;

  // The raw bytes (status line, headers, body) sent for the path "/" + name.
  void respond(std::string_view name, std::string_view raw) const;
  // A 200 response with Content-Length and body.
  void respondOk(std::string_view name, std::string_view body) const;
  // The heads (request line and headers) of every request so far.
  std::string requests() const;

 private:
  TempDir m_dir;
  FILE* m_input = nullptr;
  std::map<std::string, uint32_t> m_ports;
};

}  // namespace testing_support
