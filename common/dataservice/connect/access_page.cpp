/*
 * Parses the access page without exceptions and checks its form before handing anything out.
 * STATUS and DATE_EXPIRED are required, while the two lists may be missing and then stay empty.
 * One wrong member rejects the whole page, so a caller does not get a partly read one.
 */
#include "common/dataservice/connect/access_page.h"

#include <nlohmann/json.hpp>

namespace common::dataservice {
namespace {

using Json = nlohmann::json;

// The text member of object, or nothing when it is missing or not a text.
const std::string* textMember(const Json& object, const char* name) {
  // The pointer leads into the parsed object and is valid only while that lives, so callers copy
  // the text.
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// False means present but of the wrong form. Names read before the bad one stay in methods, which
// does no harm because readAccessPage then drops the whole result.
bool readMethods(const Json& page, std::vector<std::string>& methods) {
  const auto it = page.find("methods");
  if (it == page.end()) return true;
  if (!it->is_array()) return false;
  for (const Json& method : *it) {
    if (!method.is_string()) return false;
    methods.push_back(method.get<std::string>());
  }
  return true;
}

bool readSuppliers(const Json& page, std::vector<AccessSupplier>& suppliers) {
  const auto it = page.find("supplier");
  if (it == page.end()) return true;
  if (!it->is_array()) return false;
  for (const Json& supplier : *it) {
    if (!supplier.is_object()) return false;
    const std::string* code = textMember(supplier, "STEUER_KZ");
    const std::string* name = textMember(supplier, "NAME");
    if (!code || !name) return false;
    suppliers.push_back({*code, *name});
  }
  return true;
}

}  // namespace

std::optional<AccessPage> readAccessPage(std::string_view text) {
  // The last argument turns exceptions off: text that is not JSON gives a discarded value, tested
  // next.
  const Json page = Json::parse(text.begin(), text.end(), nullptr, false);
  if (page.is_discarded() || !page.is_object()) return std::nullopt;

  AccessPage result;
  const auto status = page.find("STATUS");
  const std::string* date = textMember(page, "DATE_EXPIRED");
  if (status == page.end() || !status->is_boolean() || !date) return std::nullopt;
  result.granted = status->get<bool>();
  result.dateExpired = *date;
  if (!readMethods(page, result.methods) || !readSuppliers(page, result.suppliers)) return std::nullopt;
  return result;
}

}  // namespace common::dataservice
