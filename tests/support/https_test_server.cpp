/*
 * Runs a Python server as a child process and exchanges data with it through files in the object's
 * temporary folder. The constructor reads the listeners' ports from the child's redirected output,
 * and port and route then work from that map. Responses are written as files, and the request log
 * is read back afresh on each call.
 */
#include "tests/support/https_test_server.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "tests/support/file_text.h"

namespace testing_support {

HttpsTestServer::HttpsTestServer() {
  // A proxy of the machine's environment must not carry the test requests.
  setenv("no_proxy", "*", 1);
  const std::filesystem::path portsFile = m_dir / "ports";
  const std::string command = std::string("/usr/bin/python3 ") + QOR_SOURCE_DIR +
                              "/tests/support/https_test_server.py '" + m_dir.path().string() + "' > '" +
                              portsFile.string() + "'";
  // Mode "w" ties the child's standard input to m_input, which stays open until the destructor.
  m_input = popen(command.c_str(), "w");
  if (!m_input) {
    ADD_FAILURE() << "cannot start " << command;
    return;
  }
  // The server writes its ports once its listeners are up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::string line;
  // The newline marks a complete line. A missing or half-written file has none, so polling goes on
  // for up to 60 seconds.
  while ((line = fileText(portsFile)).find('\n') == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::istringstream pairs(line);
  for (std::string pair; pairs >> pair;) {
    const std::size_t equals = pair.find('=');
    // A pair such as "good=40001" becomes m_ports["good"] = 40001.
    if (equals != std::string::npos) m_ports[pair.substr(0, equals)] = std::stoul(pair.substr(equals + 1));
  }
  if (m_ports.size() != 6) ADD_FAILURE() << "the test server did not start: " << line;
}

HttpsTestServer::~HttpsTestServer() {
  // pclose closes the pipe and waits for the child to exit. m_dir is destroyed only after this
  // body, so the folder outlasts the server.
  if (m_input) pclose(m_input);
}

uint32_t HttpsTestServer::port(const std::string& kind) const {
  const auto found = m_ports.find(kind);
  // 0 stands for an unknown kind.
  return found == m_ports.end() ? 0 : found->second;
}

platform::HttpTestRoute HttpsTestServer::route() const {
  platform::HttpTestRoute route;
  route.caFile = m_dir / "ca.pem";
  // Each entry holds for one host and port, so six ports and three hosts make 18 entries.
  for (const auto& [kind, port] : m_ports)
    for (const char* host : {"www.qor.test", "update.qor.test", "connect.qor.test"})
      route.resolve.push_back(std::string(host) + ":" + std::to_string(port) + ":127.0.0.1");
  return route;
}

void HttpsTestServer::respond(std::string_view name, std::string_view raw) const {
  writeFileText(m_dir / "responses" / name, std::string(raw));
}

void HttpsTestServer::respondOk(std::string_view name, std::string_view body) const {
  respond(name, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\nConnection: close\r\n\r\n" + std::string(body));
}

std::string HttpsTestServer::requests() const {
  const std::string log = fileText(m_dir / "requests.log");
  // No log file yet counts as no requests.
  return log == "<missing>" ? "" : log;
}

}  // namespace testing_support
