// Header records of the converter's DATANORM 4 files as text lines (UTF-8, CR LF included): the fixed-column
// header record "V" and the customer control record "K".
#pragma once

#include <string>
#include <string_view>

namespace common::norm::datanorm::v4 {

// "V " + the creation date (DDMMYYYY) as DDMMYY, the information text over two fields of 40 characters
// (what is past the 80th is dropped), the copyright text trimmed and cut to 35, "04" and "EUR": 128
// characters, the columns that catalogue::fixedHeader reads.
std::string headerRecord(std::string_view creationDate, std::string_view information, std::string_view copyright);

// "K;;" + the trimmed customer number + "; ;"; "" when the number is empty.
std::string customerRecord(std::string_view customerNumber);

}  // namespace common::norm::datanorm::v4
