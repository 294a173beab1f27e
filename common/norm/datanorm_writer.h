// The converter's DATANORM 4 records as text lines (UTF-8, CR LF included): the fixed-column header record
// "V", the customer control record "K", the builder of the ";"-closed data records and the field
// conversions they need. Layouts on datanorm_format.md. Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

#include "common/strings/string_list.h"

namespace common::norm::datanorm::v4 {

// "V " + the creation date (DDMMYYYY) as DDMMYY, the information text over two fields of 40 characters
// (what is past the 80th is dropped), the copyright text trimmed and cut to 35, "04" and "EUR": 128
// characters, the columns that catalogue::fixedHeader reads.
std::string headerRecord(std::string_view creationDate, std::string_view information, std::string_view copyright);

// "K;;" + the trimmed customer number + "; ;"; "" when the number is empty.
std::string customerRecord(std::string_view customerNumber);

// A data record: every field followed by ";", the last one too, then CR LF. Fields are written as they are.
std::string dataRecord(const StringList& fields);

// A number field: value × scale rounded half away from zero to a whole number, without blanks, sign only
// when negative; a number wider than its field is written whole.
std::string wholeNumber(double value, double scale = 1);

// A field taken from a text: the format has no escape, so every ";" becomes ",".
std::string textField(std::string_view text);

// The break point of a long short text: a text of at most maxLength characters unchanged; else its first
// maxLength characters up to and including the last of breakCharacters among them, or all maxLength when
// none is among them.
std::string TRENNESTRING(std::string_view text, std::size_t maxLength, std::string_view breakCharacters = ".!?=:,- ");

// A raw-material weight for a "Z" record: value × factor = weight × 100.
struct CuWeight {
  std::string value;   // whole number, at most 6 characters; "" when no rule applies (also weight 0)
  std::string factor;  // "1", "10", "100", "1000", "10000"; "" with the value
  double weight = 0;   // the weight read, rounded to its decimals, at most 2
};
// "," or "." as the decimal mark, blanks around it ignored; the value keeps as many decimals as the text
// has (at most 2) while it fits its range, else the next coarser factor is used.
CuWeight DATANORM_CUGEW_FAKTOR(std::string_view weightText);

}  // namespace common::norm::datanorm::v4
