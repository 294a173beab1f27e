// The data service's access page "Zugriff_Json.txt", which the downloader leaves in its download folder:
// whether the service grants access, until when, which pages the user may fetch and which suppliers the
// service offers. Layout: common/dataservice/connect/access_page_format.md. Pure functions; safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common::dataservice {

struct AccessSupplier {
  std::string steuerKz;  // the control code ("GV")
  std::string name;      // the supplier's name as the service gives it
};

struct AccessPage {
  bool granted = false;        // STATUS
  std::string dateExpired;     // DATE_EXPIRED as written
  std::vector<std::string> methods;      // the page names the user may fetch, in order
  std::vector<AccessSupplier> suppliers;  // in order
};

// The page read from text (UTF-8 JSON). Nothing when text is not an access page of the format: not JSON, not
// an object, STATUS not true or false, DATE_EXPIRED not a text, or methods or supplier present but not of
// their form. Any bytes are safe.
std::optional<AccessPage> readAccessPage(std::string_view text);

}  // namespace common::dataservice
