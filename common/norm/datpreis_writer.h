// The converter's DATPREIS 4 price file and its goods-group files (DATANORM.WRG, DATANORM_SUCHB_nnn.WRG) as
// text lines (UTF-8, CR LF included): the fixed-column header "V", the "P;A;" records of up to three price
// entries and the "S" group records. Layouts on datpreis_format.md; the reader's constants in
// datpreis_format.h. Pure functions; any thread.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace common::norm::datpreis::v4 {

// The data owner's notice of the header (columns 89 to 123); blanks unless the build sets it.
inline constexpr std::string_view kOwnerNotice = "";

// The title of the price file: "Listen-Preise ..." when list prices are written, else "Netto-Preise ...".
std::string priceFileTitle(bool listPrices);
// The title of both goods-group files, spelled so.
inline constexpr std::string_view kGroupFileTitle = "Warenguppen der RIRE-Preisbuchwerkzeug";

// "V " + the date (DDMMYYYY) as DDMMYY + the title padded to 80 + the notice padded to 35 + "04EUR":
// 128 characters and CR LF.
std::string headerRecord(std::string_view date, std::string_view title, std::string_view notice = kOwnerNotice);

// The price kinds of an entry.
inline constexpr std::string_view kNetPrice = "2", kListPrice = "1";
inline constexpr std::size_t kEntriesPerRecord = 3;

// One price entry: the article's trimmed number, its kind and its price in hundredths as stored.
struct PriceEntry {
  std::string number;
  std::string_view kind;
  std::string price;
};

// "P;A;" + one to three entries of 9 fields ("4711;2;1234;;;;;;;": the price rounded to a whole number),
// the entries missing to three as 9 empty fields each, then CR LF.
std::string priceRecord(std::span<const PriceEntry> entries);

// The group text of a record: the trimmed text when it has at most 40 characters, else the first 40 of
// the text as it is; a ";" in it becomes ",".
std::string groupText(std::string_view text);

// A goods group of ARTGRUP.DBF: a trimmed code of one character is a main group ("S;;3;text;;;"), a
// longer one a group of its first character numbered by its first three ("S;;3;;305;text;").
std::string articleGroupRecord(std::string_view code, std::string_view text);

// A chapter or group of the catalogue tree: a trimmed code of two characters is a main group
// ("S;;01;text;;;"), any other a group of its first two characters numbered by characters 4 and 5
// ("01.02" gives "S;;01;;02;text;").
std::string treeGroupRecord(std::string_view code, std::string_view text);

// The end byte of the files.
inline constexpr std::string_view kEndByte = "\x1A";

}  // namespace common::norm::datpreis::v4
