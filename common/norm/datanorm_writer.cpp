#include "common/norm/datanorm_writer.h"

#include "common/norm/datanorm_format.h"
#include "common/strings/text.h"

namespace common::norm::datanorm::v4 {

namespace {

// The width of field n (1-based) of the fixed-column header.
long width(std::size_t n) {
  const header::Columns& columns = header::kFields[n - 1];
  return static_cast<long>(columns.last - columns.first + 1);
}

}  // namespace

std::string headerRecord(std::string_view creationDate, std::string_view information, std::string_view copyright) {
  const long text = width(header::kText1);
  return "V " + left(creationDate, 4) + right(creationDate, 2) + padr(information, text) +
         padr(substr(information, text + 1), width(header::kText2)) + padr(alltrim(copyright), width(header::kText3)) +
         std::string(header::kVersionText) + "EUR\r\n";
}

std::string customerRecord(std::string_view customerNumber) {
  const std::string number = alltrim(customerNumber);
  return number.empty() ? std::string() : "K;;" + number + "; ;\r\n";
}

}  // namespace common::norm::datanorm::v4
