/*
 * Drives the HTTP client against a test server that the fixture owns, and checks URL building and
 * error names separately as plain functions. A request test registers raw answers where it needs
 * them, takes a client from client(), sets its switches and compares body, response header and
 * error record. These three have different lifetimes: the body belongs to one call, the header
 * stays until another answer is accepted, and the error record survives a later success. The order
 * of requests on one client therefore matters, and loops over cases build a new client for each
 * round.
 */
#include "platform/http_client.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/https_test_server.h"

namespace {

using platform::WINHTTP;
using testing_support::HttpsTestServer;

class HttpClient : public ::testing::Test {
 protected:
  // A client routed to the test server, for the listener of kind.
  WINHTTP client() const {
    WINHTTP http;
    http.setTestRoute(server.route());
    return http;
  }
  // The port goes into the host string, so the tests can pass 0 as the port argument and still
  // reach the listener of the wanted kind.
  std::string host(const std::string& kind = "good") const {
    return "www.qor.test:" + std::to_string(server.port(kind));
  }

  // GoogleTest builds a new fixture for each test, so registered answers and the request log do
  // not carry over from one test to the next.
  HttpsTestServer server;
};

TEST(HttpUrl, SchemeFromPortAndSslSwitch) {
  struct Case {
    const char* host;
    const char* path;
    uint32_t port;
    bool useSsl;
    const char* url;
    bool secure;
  };
  const std::vector<Case> cases{
      {"www.qor.test", "/date", 0, true, "https://www.qor.test/date", true},
      {"www.qor.test", "/date", 0, false, "http://www.qor.test/date", false},
      {"www.qor.test", "/a?b=1", 443, false, "https://www.qor.test/a?b=1", true},
      {"www.qor.test", "/x", 8080, false, "http://www.qor.test:8080/x", false},
      {"www.qor.test", "/x", 8443, true, "https://www.qor.test:8443/x", true},
      {"www.qor.test", "/x", 80, true, "https://www.qor.test:80/x", true},
      {"www.qor.test", "x", 80, false, "http://www.qor.test/x", false},
      {"www.qor.test:4711", "/x", 0, true, "https://www.qor.test:4711/x", true},
      {"www.qor.test", "", 0, true, "https://www.qor.test/", true},
  };
  for (const Case& c : cases) {
    const platform::HttpUrl url = platform::httpUrl(c.host, c.path, c.port, c.useSsl);
    EXPECT_EQ(url.url, c.url) << c.host << c.path << " " << c.port << " " << c.useSsl;
    EXPECT_EQ(url.secure, c.secure) << c.url;
  }
}

// A code without a known name comes back as UNKNOWN_ERROR and the number. 2147483648 is 2 to the
// power of 31, so it would print as negative if the code passed through a signed 32-bit integer.
TEST(HttpError, NamesOfCodes) {
  const std::vector<std::pair<uint32_t, std::string>> cases{
      {12186, "ERROR_WINHTTP_CLIENT_CERT_NO_ACCESS_PRIVATE_KEY"},
      {87, "ERROR_INVALID_PARAMETER"},
      {12175, "ERROR_WINHTTP_SECURE_FAILURE"},
      {12003, "UNKNOWN_ERROR 12003"},
      {0, "UNKNOWN_ERROR 0"},
      {2147483648u, "UNKNOWN_ERROR 2147483648"},
      {12005, "WINHTTP_INVALID_URL"},
      {12000, "WINHTTP_ERROR_BASE"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(platform::httpErrorName(code), name) << code;
}

TEST_F(HttpClient, BodyIsReturnedWhateverTheStatus) {
  std::string bytes;
  // The body holds each byte value once, beginning with zero, so handling it as a C string would
  // cut it to nothing.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  server.respondOk("ok", bytes);
  const std::string page = "<!DOCTYPE html><html><body>Error 404</body></html>";
  // The length is taken from the page itself; a number that did not match would turn this into a
  // broken transfer instead of a plain 404.
  server.respond("missing", "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: " +
                                std::to_string(page.size()) + "\r\n\r\n" + page);
  WINHTTP http = client();
  http.setUSESSL(true);
  EXPECT_EQ(http.GETURL(host(), "/ok", 0), bytes);
  EXPECT_TRUE(http.RESPONSEHEADER().starts_with("HTTP/1.1 200 OK\r\n")) << http.RESPONSEHEADER();
  // The kept header includes the blank line that ends it.
  EXPECT_TRUE(http.RESPONSEHEADER().ends_with("\r\nConnection: close\r\n\r\n")) << http.RESPONSEHEADER();

  EXPECT_EQ(http.GETURL(host(), "/missing", 0), page);
  EXPECT_FALSE(http.TRANSFERFAILED());
  EXPECT_TRUE(http.RESPONSEHEADER().starts_with("HTTP/1.1 404 Not Found\r\n")) << http.RESPONSEHEADER();
  // A 404 is a complete answer, so it leaves the error record empty. Callers have to read the
  // status from the header.
  EXPECT_EQ(http.ERRORCALL(), "");
  EXPECT_EQ(http.ERRORNUMBER(), 0u);
}

TEST_F(HttpClient, CertificateFailuresEndTheRequestWhateverIgnoreCertSays) {
  server.respondOk("ok", "secret");
  for (const char* kind : {"expired", "wrongname", "untrusted"}) {
    for (bool ignoreCert : {false, true}) {
      // A new client for each of the six combinations is needed because the error record persists:
      // a failure from an earlier round would otherwise satisfy the checks of a later one.
      WINHTTP http = client();
      http.setUSESSL(true);
      http.setIGNORECERT(ignoreCert);
      EXPECT_EQ(http.GETURL(host(kind), "/ok", 0), "") << kind << ignoreCert;
      EXPECT_EQ(http.RESPONSEHEADER(), "") << kind;
      EXPECT_EQ(http.ERRORCALL(), "WinHttpSendRequest") << kind;
      EXPECT_EQ(http.ERRORNUMBER(), 12175u) << kind;
      EXPECT_EQ(http.ERRORMESSAGE(), "ERROR_WINHTTP_SECURE_FAILURE") << kind << ignoreCert;
    }
  }
  // The failure comes during the TLS handshake, before request bytes are sent, so the log stays
  // empty although the path /ok has an answer ready.
  EXPECT_EQ(server.requests(), "") << "no request reached a server that failed the checks";
}

TEST_F(HttpClient, FailuresKeepThePreviousHeaderAndTheErrorSurvivesSuccess) {
  server.respondOk("ok", "body");
  WINHTTP http = client();
  http.setUSESSL(true);
  ASSERT_EQ(http.GETURL(host(), "/ok", 0), "body");
  const std::string header = http.RESPONSEHEADER();

  // A port bound but not listening refuses the connection.
  const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which lets the kernel choose a free one; getsockname
  // then reads back which port it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
  EXPECT_EQ(http.GETURL("127.0.0.1", "/ok", ntohs(address.sin_port)), "");
  // The socket stays bound until the request is over, so no other program can take the port and
  // accept the connection.
  close(socketFd);
  EXPECT_EQ(http.ERRORCALL(), "WinHttpSendRequest");
  EXPECT_EQ(http.ERRORMESSAGE(), "ERROR_WINHTTP_CANNOT_CONNECT");
  EXPECT_EQ(http.RESPONSEHEADER(), header);

  EXPECT_EQ(http.GETURL(host(), "/ok", 0), "body");
  EXPECT_FALSE(http.TRANSFERFAILED()) << "the last request's, not the error record's";
  EXPECT_EQ(http.ERRORCALL(), "WinHttpSendRequest");
  // Number, call and message still describe the refused connection, two requests after the first
  // success. TRANSFERFAILED is the one to ask about the latest request.
  EXPECT_EQ(http.ERRORNUMBER(), 12029u);
  EXPECT_EQ(http.ERRORMESSAGE(), "ERROR_WINHTTP_CANNOT_CONNECT");
}

TEST_F(HttpClient, ServerThatNeverAnswersTimesOut) {
  WINHTTP http = client();
  http.setUSESSL(true);
  http.setTIMEOUT(1);
  EXPECT_EQ(http.GETURL(host("silent"), "/ok", 0), "");
  // The time-out is recorded at the receive step, unlike a refused connection or a failed
  // certificate, which are recorded at the send step.
  EXPECT_EQ(http.ERRORCALL(), "WinHttpReceiveResponse");
  EXPECT_EQ(http.ERRORMESSAGE(), "ERROR_WINHTTP_TIMEOUT");
}

TEST_F(HttpClient, TransferBrokenOffAfterTheHeaderKeepsWhatArrived) {
  // The header promises 100 bytes and 99 follow, so the loss is a single byte at the end.
  server.respond("short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(99, 'x'));
  WINHTTP http = client();
  http.setUSESSL(true);
  EXPECT_EQ(http.GETURL(host(), "/short", 0), std::string(99, 'x'));
  // The returned body is not empty, so a caller can tell it from a whole one by this flag and not
  // by the text.
  EXPECT_TRUE(http.TRANSFERFAILED());
  EXPECT_EQ(http.RESPONSEHEADER(), "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
  EXPECT_EQ(http.ERRORCALL(), "WinHttpReceiveResponse");
  EXPECT_EQ(http.ERRORMESSAGE(), "ERROR_WINHTTP_CONNECTION_ERROR");
}

TEST_F(HttpClient, RedirectsAreFollowedButNeverFromHttpsToHttp) {
  server.respondOk("target", "arrived");
  server.respond("tohttps", "HTTP/1.1 302 Found\r\nLocation: https://" + host() +
                                "/target\r\nContent-Length: 5\r\n\r\nmoved");
  server.respond("tohttp", "HTTP/1.1 301 Moved\r\nLocation: http://" + host("plain") +
                               "/target\r\nContent-Length: 5\r\n\r\nmoved");
  WINHTTP http = client();
  http.setUSESSL(true);
  // The body of the redirect itself, "moved", is dropped and the target's body is returned.
  EXPECT_EQ(http.GETURL(host(), "/tohttps", 0), "arrived");
  EXPECT_TRUE(http.RESPONSEHEADER().starts_with("HTTP/1.1 200 OK\r\n")) << http.RESPONSEHEADER();
  EXPECT_EQ(http.ERRORCALL(), "");

  EXPECT_EQ(http.GETURL(host(), "/tohttp", 0), "");
  EXPECT_TRUE(http.RESPONSEHEADER().starts_with("HTTP/1.1 200 OK\r\n")) << "the refused answer is not kept";
  EXPECT_EQ(http.ERRORCALL(), "WinHttpReceiveResponse");
  EXPECT_EQ(http.ERRORMESSAGE(), "ERROR_WINHTTP_REDIRECT_FAILED");
  // /target was already fetched over https above, so the path alone would be found in the log. The
  // port in the Host line tells the plain listener's requests apart.
  EXPECT_EQ(server.requests().find("GET /target HTTP/1.1\r\nHost: www.qor.test:" + std::to_string(server.port("plain"))),
            std::string::npos);
}

// The blank line inside the caller's header is removed, since it would end the request header
// early and push "version: 2" into the body. A user name or a password alone is enough for an
// Authorization line, and the colon between them stays: "kunde:" encodes to a3VuZGU6 and ":geheim"
// to OmdlaGVpbQ==.
TEST_F(HttpClient, RequestCarriesHostAndTheCallersLinesOnly) {
  struct Case {
    const char* name;
    const char* header;
    const char* userName;
    const char* password;
    const char* userAgent;
    std::string expectedLines;
  };
  const std::vector<Case> cases{
      {"no header", "", "", "", "", ""},
      {"caller's lines", "UserAgent: QOR_Viewer\r\nlicense: 42\r\n\r\nversion: 2\r\n", "", "", "",
       "UserAgent: QOR_Viewer\r\nlicense: 42\r\nversion: 2\r\n"},
      {"user name", "", "kunde", "", "", "Authorization: Basic a3VuZGU6\r\n"},
      {"password", "", "", "geheim", "", "Authorization: Basic OmdlaGVpbQ==\r\n"},
      {"user agent", "", "", "", "QOR", "User-Agent: QOR\r\n"},
  };
  for (const Case& c : cases) {
    WINHTTP http = client();
    http.setUSESSL(true);
    http.setHEADER(c.header);
    http.setUSERNAME(c.userName);
    http.setPASSWORD(c.password);
    http.setUSERAGENT(c.userAgent);
    const std::string seen = http.GETURL(host(), "/echo?x=1", 0);
    // The path /echo answers with the request as the server received it, so the comparison covers
    // the whole request, including the order of its lines and the absence of extra ones.
    EXPECT_EQ(seen, "GET /echo?x=1 HTTP/1.1\r\nHost: " + host() + "\r\n" + c.expectedLines + "\r\n") << c.name;
  }

  WINHTTP http = client();
  http.setUSESSL(true);
  // A POST does not send the caller's header; the form content type stands in its place. The
  // length 7 counts the characters of a=1&b=2.
  http.setHEADER("Ignored: yes");
  EXPECT_EQ(http.POSTURL(host(), "/echo", "a=1&b=2", 0),
            "POST /echo HTTP/1.1\r\nHost: " + host() +
                "\r\ncontent-type:application/x-www-form-urlencoded\r\nContent-Length: 7\r\n\r\na=1&b=2");
}

TEST_F(HttpClient, PlainRequestToAnotherPort) {
  server.respondOk("ok", "plain");
  // Without a call to setUSESSL the client speaks plain HTTP, and the certificate switch makes no
  // difference to that.
  WINHTTP http = client();
  http.setIGNORECERT(true);
  EXPECT_EQ(http.GETURL("www.qor.test", "ok", server.port("plain")), "plain");
}

}  // namespace
