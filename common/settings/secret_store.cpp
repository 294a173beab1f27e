/*
 * Tells by a value's name whether it is secret and supplies the mask shown instead; it stores
 * nothing itself.
 */
#include "common/settings/secret_store.h"

#include "common/strings/text.h"

namespace common {

bool isSecretValue(std::string_view name) {
  const std::string wanted = upper(alltrim(name));
  return wanted == "PROXYPW" || wanted == "DBEDITPW";
}

std::string maskedSecret(std::string_view secret) {
  // The mask has a fixed length, so it does not give away the secret's.
  return alltrim(secret).empty() ? std::string(secret) : std::string("********");
}

}  // namespace common
