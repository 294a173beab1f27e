#include "viewer/update/internet_update.h"

#include "common/strings/text.h"

namespace viewer {

bool INTERNETUPDATE(common::Prompter&, common::Context&, std::string_view, bool) { return false; }

std::string dataPackageFileName(std::string_view period) {
  const std::string last = common::right(period, 2);
  if (last.size() != 2 || !isdigit(static_cast<unsigned char>(last[0])) ||
      !isdigit(static_cast<unsigned char>(last[1]))) {
    return {};
  }
  return "Daten" + std::to_string(std::stoi(last) - 1) + "_cd.exe";
}

}  // namespace viewer
