/*
 * Performs one blocking HTTP request per call through a libcurl handle made for that call and
 * freed at its end. GETURL and POSTURL both go through request, which builds the address and
 * header list, sets the options and runs the transfer; meanwhile libcurl calls the two Transfer
 * callbacks, which gather header block and body. Afterwards request publishes the outcome in the
 * object's members, where a failure can leave the previous response's header in place. Settings
 * are read during the request, so they must be made before it.
 */
#include "platform/http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <new>

namespace platform {
namespace {

// WinHTTP's own time-outs where the caller sets none.
constexpr long kDefaultConnectSeconds = 60;
constexpr long kDefaultStallSeconds = 30;
constexpr long kMaxRedirects = 10;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using List = std::unique_ptr<curl_slist, ListDeleter>;

// curl_global_init runs once for the process, whichever thread comes first; if it fails, the
// result is kept and every later call gives an empty handle too.
Easy newEasy() {
  static std::once_flag once;
  static CURLcode initResult = CURLE_OK;
  std::call_once(once, [] { initResult = curl_global_init(CURL_GLOBAL_DEFAULT); });
  return Easy(initResult == CURLE_OK ? curl_easy_init() : nullptr);
}

// Appends line to list; false when memory ran out (list is then unchanged).
bool append(List& list, const std::string& line) {
  curl_slist* grown = curl_slist_append(list.get(), line.c_str());
  if (!grown) return false;
  // The grown list still contains the old nodes, so the old pointer is given up without freeing
  // before the new head is taken over.
  list.release();
  list.reset(grown);
  return true;
}

// Only text is folded, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::string cleanHeader(std::string block) {
  std::erase(block, '\0');
  const std::size_t first = block.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return block.substr(first, block.find_last_not_of(' ') - first + 1);
}

}  // namespace

HttpUrl httpUrl(std::string_view host, std::string_view path, uint32_t port, bool useSsl) {
  // Port 443 turns https on by itself and is left out of the address; port 80 with useSsl stays
  // https and is written as :80.
  const uint32_t effective = port != 0 ? port : (useSsl ? 443 : 80);
  HttpUrl result;
  result.secure = effective == 443 || useSsl;
  result.url = result.secure ? "https://" : "http://";
  result.url += host;
  const bool defaultPort = port == 0 || port == (result.secure ? 443u : 80u);
  if (!defaultPort && host.find(':') == std::string_view::npos) result.url += ":" + std::to_string(port);
  if (path.empty() || path.front() != '/') result.url += '/';
  result.url += path;
  return result;
}

// What the callbacks of one transfer collect. Header blocks of interim answers (1xx) and of redirects that
// are followed are replaced by the next block; only the final response's block counts.
struct WINHTTP::Transfer {
  std::string body;
  std::string block;
  bool headerStarted = false;
  bool blockComplete = false;
  bool redirect = false;
  long status = 0;
  uint32_t firstChunk = 0;
  bool outOfMemory = false;

  // A 302 without a Location line counts as final; one with it does not, since the block of the
  // next answer is to replace it.
  bool finalBlock() const {
    return blockComplete && status >= 200 && !(status >= 300 && status < 400 && redirect);
  }

  // libcurl hands over one header line per call, without a closing zero. Returning a count other
  // than the line's length aborts the transfer, which is how running out of memory ends it.
  static size_t onHeader(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::string_view line(data, size * count);
    try {
      // A line starting with http/ opens a new block only at the very beginning or after an empty
      // line ended the previous block; inside an unfinished block it is appended like any other
      // header.
      if (startsWithNoCase(line, "http/") && (transfer.blockComplete || !transfer.headerStarted)) {
        transfer.headerStarted = true;
        transfer.block.assign(line);
        transfer.blockComplete = false;
        transfer.redirect = false;
        const std::size_t blank = line.find(' ');
        transfer.status = blank == std::string_view::npos ? 0 : std::strtol(line.data() + blank + 1, nullptr, 10);
        return line.size();
      }
      transfer.block.append(line);
    } catch (const std::bad_alloc&) {
      transfer.outOfMemory = true;
      return 0;
    }
    if (line == "\r\n" || line == "\n") transfer.blockComplete = true;
    if (startsWithNoCase(line, "location:")) transfer.redirect = true;
    return line.size();
  }

  static size_t onBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    try {
      if (transfer.body.empty()) transfer.firstChunk = static_cast<uint32_t>(bytes);
      transfer.body.append(data, bytes);
    } catch (const std::bad_alloc&) {
      transfer.outOfMemory = true;
      return 0;
    }
    return bytes;
  }
};

std::string WINHTTP::GETURL(std::string_view host, std::string_view path, uint32_t port) {
  return request(host, path, nullptr, port);
}

std::string WINHTTP::POSTURL(std::string_view host, std::string_view path, std::string_view data, uint32_t port) {
  // libcurl does not copy POSTFIELDS, so this copy has to live until request returns. Empty data
  // still gives a POST, because the pointer is not null.
  const std::string copy(data);
  return request(host, path, &copy, port);
}

std::string WINHTTP::request(std::string_view host, std::string_view path, const std::string* postData,
                             uint32_t port) {
  const HttpUrl url = httpUrl(host, path, port, m_useSsl);
  // Set before anything can fail, so the early return for lack of memory also counts as a failed
  // transfer.
  m_transferFailed = true;
  Easy easy = newEasy();
  List headers;
  List resolve;
  // No Accept or Expect line of libcurl's own; the caller's lines, split at every line break.
  bool built = append(headers, "Accept:") && append(headers, "Expect:");
  const std::string lines = postData ? "content-type:application/x-www-form-urlencoded" : m_header;
  // A CR or LF ends a piece, and empty pieces are dropped: "A: 1\r\nB: 2" yields characters 0 to
  // 3, an empty piece at 5, then 6 to 9.
  for (std::size_t begin = 0; built && begin < lines.size();) {
    std::size_t end = lines.find_first_of("\r\n", begin);
    if (end == std::string::npos) end = lines.size();
    if (end > begin) built = append(headers, lines.substr(begin, end - begin));
    begin = end + 1;
  }
  for (const std::string& entry : m_testRoute.resolve) built = built && append(resolve, entry);
  if (!easy || !built) {
    m_error = httpError("WinHttpOpen", kWinHttpNotEnoughMemory);
    return {};
  }

  CURL* handle = easy.get();
  Transfer transfer;
  curl_easy_setopt(handle, CURLOPT_URL, url.url.c_str());
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, url.secure ? "https" : "http,https");
  // Without this, a proxy's answer to CONNECT would reach onHeader as a block of its own.
  curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  if (!m_userAgent.empty()) curl_easy_setopt(handle, CURLOPT_USERAGENT, m_userAgent.c_str());
  if (!m_userName.empty() || !m_password.empty()) {
    curl_easy_setopt(handle, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(handle, CURLOPT_USERNAME, m_userName.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, m_password.c_str());
  }
  if (postData) {
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postData->size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, postData->data());
  }
  const long stepSeconds = static_cast<long>(m_timeoutSeconds);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, stepSeconds != 0 ? stepSeconds : kDefaultConnectSeconds);
  // Works with the next option: less than one byte a second for that many seconds ends the
  // transfer. A TIMEOUT of 10 allows 10 seconds each for connecting and stalling; 0 gives 60 and
  // 30.
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, stepSeconds != 0 ? stepSeconds : kDefaultStallSeconds);
  if (!m_testRoute.caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, m_testRoute.caFile.c_str());
  if (resolve) curl_easy_setopt(handle, CURLOPT_RESOLVE, resolve.get());
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);

  const CURLcode result = curl_easy_perform(handle);
  m_transferFailed = result != CURLE_OK;
  // A transfer cut off within the body already has its final block and publishes it; a failure
  // before that keeps the previous response's values.
  if (result == CURLE_OK || transfer.finalBlock()) {
    m_responseHeader = cleanHeader(std::move(transfer.block));
    m_lenReadResponseHeader = transfer.firstChunk;
  }
  if (result != CURLE_OK) {
    long requestBytes = 0;
    curl_easy_getinfo(handle, CURLINFO_REQUEST_SIZE, &requestBytes);
    const uint32_t code =
        transfer.outOfMemory ? kWinHttpNotEnoughMemory : winHttpCodeOfCurl(result, transfer.headerStarted);
    // Once request bytes have gone out, the failure is put down to receiving, otherwise to
    // sending.
    m_error = httpError(requestBytes > 0 ? "WinHttpReceiveResponse" : "WinHttpSendRequest", code);
  }
  return std::move(transfer.body);
}

}  // namespace platform
