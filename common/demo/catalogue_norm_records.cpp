/*
 * Turns the tables of the data folder into the record lists of demo exchange files, for positions
 * and for articles, each in a form of separated values (2000A) and one of fixed columns (0196).
 * Each builder replaces records with its header and then passes through the tables one after the
 * other. Dependent rows are read into maps first, so that the pass over the main table can place
 * them behind their position or article. The flag ok chains the passes: after a failure no further
 * table is opened, and the builder returns false with records filled in part.
 */
#include "common/demo/catalogue_norm_records.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "common/norm/norm_file_writer.h"
#include "common/domain/units.h"
#include "common/norm/norm0196_format.h"
#include "common/strings/number_text.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace common::demo {

using norm::FixedRecord;

namespace {

constexpr long kPieceLength = 60;

// Reads every visible record of the data folder's table; false after the box of a failure.
bool eachRecord(Prompter& owner, const Context& context, const char* name,
                const std::function<void(const dbf::Table&)>& visit) {
  TableObject table = OPEN_SERVER(owner, context, context.folders.data / name, true, true);
  if (!table) return false;
  // The status of goTop or skip is tested at the start of the next round, before visit sees the
  // record. A return inside a visit callback passes over that one record; the loop goes on.
  for (dbf::Status status = table->goTop(); !table->eof(); status = table->skip()) {
    if (!status) {
      owner.error("Fehler", status.toString());
      return false;
    }
    visit(*table);
  }
  return true;
}

std::string text(const dbf::Table& table, const char* field) {
  // DBF character fields are padded with blanks. Trimming them here lets the values serve as map
  // keys and be compared with literals and the trimmed supplier code.
  std::string value;
  table.getString(field, value);
  return rtrim(value);
}

std::string memo(const dbf::Table& table, const char* field) {
  // Left untrimmed, with its line breaks, because textRecords splits the value at them.
  std::string value;
  table.getMemo(field, value);
  return value;
}

std::string number(const dbf::Table& table, const char* field) {
  double value = 0;
  table.getNumber(field, value);
  return trimmedNumberText(value);
}

// The "T" records of one text: lines joined by break switch 2, paragraphs by 3, long lines in pieces of 60.
void textRecords(std::vector<StringList>& records, const std::string& kind, const std::string& value) {
  // Without this an empty text would still give one record, since the split below yields at least
  // one line.
  if (value.empty()) return;
  StringList lines;
  std::size_t start = 0;
  for (std::size_t end; (end = value.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(value.substr(start, end - start));
  }
  lines.push_back(value.substr(start));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string breakSwitch = "0";
    const std::size_t next = i + 1;
    // The lines "A", "", "B" stand for two paragraphs: A gets "3", the empty line is skipped at
    // the end of the round, and B, being last, gets "0". An empty last line has nothing after it
    // to separate, so the line before it gets "2" and the empty line its own record.
    if (next < lines.size()) breakSwitch = next + 1 < lines.size() && lines[next].empty() ? "3" : "2";
    const std::string& line = lines[i];
    const long length = static_cast<long>(len(line));
    long from = 1;
    // A line of 130 characters gives pieces from 1, 61 and 121: the first two carry "1" for
    // continued, the third the line's own switch. Exactly 60 characters make one piece. The test
    // stands at the end so that an empty line still writes its record.
    do {
      const bool last = from + kPieceLength > length;
      records.push_back({"T", kind, substr(line, from, kPieceLength), last ? breakSwitch : "1"});
      from += kPieceLength;
    } while (from <= length);
    if (breakSwitch == "3") ++i;
  }
}

}  // namespace

// Order matters here: bill lines and group names are collected before QOR.DBF is read, and times
// before REFERENZ.DBF, because the later passes look them up while writing.
bool zvehnorm2000Records(Prompter& owner, const Context& context, const std::string& supplier,
                         const CatalogueFileHeader& header, std::vector<StringList>& records) {
  records = {{"V",        "2000A",      header.date, "ICMNPSTZ", header.currency, "Demo-Katalog", header.catalogue,
              header.year, "Demo-Daten", "QOR Demo",  "4399901",  "QOR Demo",      "4399901",      "",
              "",          "",           "",          header.encoding, ""}};
  bool ok = eachRecord(owner, context, "ROHSTOFF.DBF", [&](const dbf::Table& table) {
    records.push_back({"N", TXT_ROH(text(table, "ROHART")), text(table, "ROHBASIS")});
  });
  std::map<std::string, std::vector<StringList>> lines;  // by position key
  ok = ok && eachRecord(owner, context, "MATERIAL.DBF", [&](const dbf::Table& table) {
    const std::string kind = text(table, "SCHALTER");
    StringList line{"M", kind, text(table, "NUMMER")};
    // The record's length depends on the switch: "1" adds the quantity and two empty values, "2"
    // the quantity and one, and any other switch ends with the number.
    if (kind == "1") line.insert(line.end(), {number(table, "MENGE"), "", ""});
    if (kind == "2") line.insert(line.end(), {number(table, "MENGE"), ""});
    // The separator keeps parts such as "1", "23" and "12", "3" from making the same key. The
    // look-up in the QOR.DBF pass builds its key in the same way and has to change with this one.
    lines[text(table, "LPOSNR") + "|" + text(table, "ILN") + "|" + text(table, "LFDNR")].push_back(line);
  });
  std::map<std::string, std::string> names;
  ok = ok && eachRecord(owner, context, "GRUPPEN.DBF",
                        [&](const dbf::Table& table) { names[text(table, "GR")] = text(table, "BEZ"); });
  // Groups whose name has been written already, so that a name appears once, after the first
  // position that belongs to it.
  std::set<std::string> named;
  ok = ok && eachRecord(owner, context, "QOR.DBF", [&](const dbf::Table& table) {
    const std::string position = text(table, "LPOSNR");
    records.push_back({"I", "S", "L", position, text(table, "ILN"), text(table, "LFDNR"), text(table, "MEH")});
    textRecords(records, "0", memo(table, "KNOTIZ"));
    textRecords(records, "1", memo(table, "NOTIZ"));
    textRecords(records, "3", memo(table, "PNOTIZ"));
    textRecords(records, "4", memo(table, "VNOTIZ"));
    records.push_back({"P", "1", number(table, "AE"), number(table, "MAT")});
    if (!text(table, "INFO").empty()) records.push_back({"S", text(table, "INFO")});
    for (const char* n : {"1", "2", "3", "4"}) {
      const std::string kind = text(table, ("ROHART" + std::string(n)).c_str());
      // An empty slot is passed over and does not end the loop, so a filled slot 3 behind an empty
      // slot 2 is still written.
      if (kind.empty()) continue;
      records.push_back({"Z", TXT_ROH(kind), text(table, ("ROHGEW" + std::string(n)).c_str()),
                         text(table, ("ROHBASIS" + std::string(n)).c_str()),
                         text(table, ("ROHKORR" + std::string(n)).c_str())});
    }
    // A position without bill lines gets an empty list from the map and adds no record.
    for (const StringList& line : lines[position + "|" + text(table, "ILN") + "|" + text(table, "LFDNR")]) {
      records.push_back(line);
    }
    // Position "010203" belongs to group "01" on level 1 and "01020" on level 2. The name is
    // looked for first, so a group without one is not marked as written.
    for (const auto& [group, level] : {std::pair{left(position, 2), "1"}, std::pair{left(position, 5), "2"}}) {
      if (names.count(group) && named.insert(group).second) records.push_back({"S", names[group], level});
    }
  });
  std::map<std::string, std::string> times;  // AE100 by reference number
  ok = ok && eachRecord(owner, context, "BAUZEIT.DBF", [&](const dbf::Table& table) {
    // Rows with another switch are left out. When a number occurs twice, the later row's time
    // replaces the earlier one.
    if (text(table, "SCHALTER") == "2") times[text(table, "NUMMER")] = number(table, "AE100");
  });
  ok = ok && eachRecord(owner, context, "REFERENZ.DBF", [&](const dbf::Table& table) {
    if (text(table, "GH_KZ") != rtrim(supplier)) return;
    const std::string reference = text(table, "NUMMER");
    // A reference without a collected time gets an empty last value, which the map supplies for an
    // unknown number.
    records.push_back({"C", "", reference, text(table, "SCHALTER"), text(table, "ART_NUM"), "0", times[reference]});
  });
  return ok;
}

// Raw-material rows of the supplier are collected first under KP_Z and KP_NR; the article pass
// then writes them as "Z" records behind the article with the same pair.
bool eldanorm2000Records(Prompter& owner, const Context& context, const std::string& supplier,
                         const CatalogueFileHeader& header, std::vector<StringList>& records) {
  records = {{"V", "2000A", header.date, "IHPSZ", "Demo-Artikel", "4012345000008 Demo-Hersteller", "4012345000008",
              "", "", "", "", "", "", header.encoding, ""}};
  std::map<std::string, StringList> metals;  // Z records by KP_Z + KP_NR
  bool ok = eachRecord(owner, context, "Z_DATEN.DBF", [&](const dbf::Table& table) {
    if (text(table, "GH_KZ") != rtrim(supplier)) return;
    StringList lines;
    for (const char* n : {"1", "2", "3", "4"}) {
      const std::string kind = text(table, ("RA" + std::string(n)).c_str());
      if (!kind.empty()) {
        // Packed as kind, basis and weight in one string, and taken apart in this order by the
        // article pass, where parts 0, 1 and 2 fill the "Z" record.
        lines.push_back(kind + "|" + text(table, ("RB" + std::string(n)).c_str()) + "|" +
                        text(table, ("RG" + std::string(n)).c_str()));
      }
    }
    metals[text(table, "KP_Z") + "|" + text(table, "KP_NR")] = lines;
  });
  // Amounts are stored in hundredths: "1250" becomes 12.5. An empty field stays empty and does not
  // turn into a price of 0; std::stod would also throw on it.
  const auto money = [](const dbf::Table& table, const char* field) {
    const std::string cents = text(table, field);
    return cents.empty() ? std::string() : trimmedNumberText(std::stod(cents) / 100);
  };
  ok = ok && eachRecord(owner, context, "ELDANORM.DBF", [&](const dbf::Table& table) {
    if (text(table, "GH_KZ") != rtrim(supplier)) return;
    std::string date;
    table.getDate("DAT", date);
    records.push_back({"I", "N", text(table, "EAN"), text(table, "HSN"), text(table, "GHN")});
    records.push_back({"H", text(table, "BZ1"), text(table, "BZ2"), text(table, "TYP"), text(table, "HNAME"),
                       text(table, "HKUERZ"), text(table, "VMG"), text(table, "MGE"), "", text(table, "S_MGE"),
                       text(table, "Z_MGE"), text(table, "D_MGE"), text(table, "GEW"), text(table, "RGR"), "", "",
                       text(table, "WGR")});
    // The two prices are independent: an article with both PRS and LPRS gets two "P" records, kind
    // "4" before kind "1", and one with neither gets none.
    if (!text(table, "PRS").empty()) {
      records.push_back({"P", "4", money(table, "PRS"), text(table, "WAEHRUNG"), date, text(table, "PEH")});
    }
    if (!text(table, "LPRS").empty()) {
      records.push_back({"P", "1", money(table, "LPRS"), text(table, "WAEHRUNG"), date, text(table, "PEH")});
      // Extends the "P" record just added with a seventh value, so no other record may be pushed
      // between the two lines.
      if (!text(table, "RBS").empty()) records.back().push_back(money(table, "RBS"));
    }
    if (!text(table, "MATCH").empty()) records.push_back({"S", text(table, "MATCH")});
    for (const std::string& metal : metals[text(table, "KP_Z") + "|" + text(table, "KP_NR")]) {
      const StringList parts = STRING2ARRAY(metal, "|");
      records.push_back({"Z", parts[0], "", "", "", "", parts[1], parts[2]});
    }
  });
  return ok;
}

namespace {

namespace f = norm::norm0196;

// A number with two implied decimals (or none) as zero-padded digits of the column's width.
std::string digits(double value, const f::Column& column) {
  // With type '2', 12.5 becomes 1250 and in a column of width 7 "0001250". Rounding matters
  // because a product such as 1.15 * 100 lies just below 115 in binary, and a plain cast would cut
  // it to 114.
  const double scaled = column.type == '2' ? value * 100 : value;
  return padl(std::to_string(static_cast<long long>(std::llround(scaled))), static_cast<long>(column.length), "0");
}

double numberOf(const dbf::Table& table, const char* field) {
  double value = 0;
  table.getNumber(field, value);
  return value;
}

// Writes the values into the fields of slot 1 and the empty values into every further slot.
void oneSlot(FixedRecord& block, const f::Slots& slots, const StringList& used, const StringList& empty) {
  // Slots count from 1, the lists from 0. Both lists need one value for each entry of
  // slots.fields, in the same order, since the index i runs through all three.
  for (std::size_t n = 1; n <= slots.count; ++n) {
    for (std::size_t i = 0; i < slots.fields.size(); ++i) {
      block.text(slots.column(n, slots.fields[i]), slots.fields[i].length, n == 1 ? used[i] : empty[i]);
    }
  }
}

}  // namespace

// Unlike the 2000A form, the raw-material quotations share a single "N" block, and the
// construction times become blocks of their own.
bool zvehnorm0196Records(Prompter& owner, const Context& context, const std::string& supplier,
                         std::vector<StringList>& records) {
  FixedRecord header, control, quotations;
  header.text(1, 1, "V").text(f::header::kDate.first, 8, "15012026").text(f::header::kInfo1.first, 30, "Demo-Katalog")
      .text(f::header::kCurrency.first, 3, "EUR").text(f::header::kFlags.first, 6, "111111")
      .text(f::header::kVersion.first, 4, "0196");
  control.text(1, 1, "K").text(f::control::kIln.first, 13, "4399901000000").text(f::control::kName.first, 30, "QOR Demo")
      .text(f::control::kCatalogueKind.first, 2, "01").text(f::control::kYear.first, 2, "26");
  records = {header.record(), control.record()};
  quotations.text(1, 1, "N");
  std::size_t slot = 0;
  bool ok = eachRecord(owner, context, "ROHSTOFF.DBF", [&](const dbf::Table& table) {
    // Records beyond the last slot are dropped. The counter still moves on, which keeps the
    // filling loop below from starting.
    if (++slot > f::quotation::kSlots.count) return;
    quotations.text(f::quotation::kSlots.column(slot, f::quotation::kCode), 2, TXT_ROH(text(table, "ROHART")))
        .text(f::quotation::kSlots.column(slot, f::quotation::kBasis), 5, digits(val(text(table, "ROHBASIS")),
                                                                                   f::quotation::kBasis));
  });
  // After three records this starts at slot 4. The seven zeros written from the code column match
  // the widths used above, 2 for the code and 5 for the basis.
  for (std::size_t empty = slot + 1; empty <= f::quotation::kSlots.count; ++empty) {
    quotations.text(f::quotation::kSlots.column(empty, f::quotation::kCode), 7, "0000000");
  }
  records.push_back(quotations.record());
  std::map<std::string, std::vector<StringList>> lines;  // "M" blocks by position
  ok = ok && eachRecord(owner, context, "MATERIAL.DBF", [&](const dbf::Table& table) {
    FixedRecord line;
    line.text(1, 1, "M").text(f::bill::kNumber.first, 14, text(table, "LPOSNR")).text(f::bill::kIln.first, 7, text(table, "ILN"))
        .text(f::bill::kRunning.first, 3, text(table, "LFDNR"));
    // One block per bill line: slot 1 holds the line, and the further slots get switch "0", a
    // blank number and a zero quantity.
    oneSlot(line, f::bill::kSlots,
            {text(table, "SCHALTER"), text(table, "NUMMER"), digits(numberOf(table, "MENGE"), f::bill::kQuantity)},
            {"0", "", digits(0, f::bill::kQuantity)});
    lines[text(table, "LPOSNR")].push_back(line.record());
  });
  ok = ok && eachRecord(owner, context, "QOR.DBF", [&](const dbf::Table& table) {
    const std::string position = text(table, "LPOSNR");
    FixedRecord head;
    head.text(1, 1, "H").text(f::head::kMarker.first, 1, "N").text(f::head::kNumber.first, 14, position)
        .text(f::head::kIln.first, 7, text(table, "ILN")).text(f::head::kRunning.first, 3, text(table, "LFDNR"))
        .text(f::head::kInfo.first, 20, text(table, "INFO")).text(f::head::kTime.first, 7, digits(numberOf(table, "AE"), f::head::kTime))
        .text(f::head::kMaterial.first, 8, digits(numberOf(table, "MAT"), f::head::kMaterial));
    // The number n selects both the slot and the table field, so n = 2 reads ROHART2 and ROHGEW2.
    // A slot without a kind gets the code "00", and its weight is still written as digits to keep
    // the column numeric.
    for (std::size_t n = 1; n <= f::head::kRaw.count; ++n) {
      const std::string field = std::to_string(n);
      const std::string kind = text(table, ("ROHART" + field).c_str());
      head.text(f::head::kRaw.column(n, f::head::kRawCode), 2, kind.empty() ? "00" : TXT_ROH(kind))
          .text(f::head::kRaw.column(n, f::head::kRawWeight), 7,
                digits(val(text(table, ("ROHGEW" + field).c_str())), f::head::kRawWeight));
    }
    records.push_back(head.record());
    for (const StringList& line : lines[position]) records.push_back(line);
  });
  // Every row gives an "E" block whatever its switch, whereas the 2000A form takes the rows with
  // "2" and puts their time into the "C" record.
  ok = ok && eachRecord(owner, context, "BAUZEIT.DBF", [&](const dbf::Table& table) {
    FixedRecord block;
    block.text(1, 1, "E");
    oneSlot(block, f::times::kSlots,
            {text(table, "SCHALTER"), text(table, "NUMMER"), digits(numberOf(table, "AE100"), f::times::kTime)},
            {"0", "", digits(0, f::times::kTime)});
    records.push_back(block.record());
  });
  ok = ok && eachRecord(owner, context, "REFERENZ.DBF", [&](const dbf::Table& table) {
    if (text(table, "GH_KZ") != rtrim(supplier)) return;
    FixedRecord block;
    block.text(1, 1, "C");
    oneSlot(block, f::reference::kSlots, {text(table, "SCHALTER"), text(table, "NUMMER"), text(table, "ART_NUM")},
            {"0", "", ""});
    records.push_back(block.record());
  });
  return ok;
}

// Each article gives an "A" block and a "B" block, followed by a "Z" block when raw-material data
// were collected for its number.
bool eldanorm0196Records(Prompter& owner, const Context& context, const std::string& supplier,
                         std::vector<StringList>& records) {
  namespace e = f::eldanorm;
  // Takes position and width from the column description, so a call names the column and cannot
  // pair it with a wrong length.
  const auto put = [](FixedRecord& block, const f::Column& column, const std::string& value) {
    block.text(column.first, column.length, value);
  };
  FixedRecord header, control;
  put(header, e::article::kKind, "V");
  put(header, f::header::kDate, "15012026");
  put(header, f::header::kInfo1, "Demo-Artikel");
  put(header, e::header::kFlags, "10000001");
  put(header, f::header::kVersion, "0196");
  put(control, e::article::kKind, "K");
  put(control, f::control::kIln, "4012345000008");
  put(control, f::control::kName, "Demo-Hersteller");
  put(control, f::control::kIln2, "4399901000000");
  records = {header.record(), control.record()};
  std::map<std::string, StringList> metals;  // Z blocks by KP_NR
  bool ok = eachRecord(owner, context, "Z_DATEN.DBF", [&](const dbf::Table& table) {
    if (text(table, "GH_KZ") != rtrim(supplier)) return;
    FixedRecord block;
    put(block, e::raw::kKind, "Z");
    put(block, e::raw::kLink, text(table, "KP_NR"));
    for (std::size_t n = 1; n <= e::raw::kSlots.count; ++n) {
      const std::string slot = std::to_string(n);
      // Appends the slot number to the field name: for slot 2, "RG" reads RG2 and "RB" reads RB2.
      const auto value = [&](const char* name) { return val(text(table, (name + slot).c_str())); };
      const std::string code = text(table, ("RA" + slot).c_str());
      block.text(e::raw::kSlots.column(n, e::raw::kCode), 2, code.empty() ? "00" : code)
          .text(e::raw::kSlots.column(n, e::raw::kWeight), 7, digits(value("RG"), e::raw::kWeight))
          .text(e::raw::kSlots.column(n, e::raw::kBasis), 5, digits(value("RB"), e::raw::kBasis))
          .text(e::raw::kSlots.column(n, e::raw::kFlag), 12, "000000000000");
    }
    metals[text(table, "KP_NR")] = block.record();
  });
  ok = ok && eachRecord(owner, context, "ELDANORM.DBF", [&](const dbf::Table& table) {
    if (text(table, "GH_KZ") != rtrim(supplier)) return;
    FixedRecord article, commercial;
    put(article, e::article::kKind, "A");
    put(article, e::article::kMark, "N");
    put(article, e::article::kGtin, text(table, "EAN"));
    put(article, e::article::kManufacturerNumber, text(table, "HSN"));
    put(article, e::article::kSupplierNumber, text(table, "GHN"));
    put(article, e::article::kText1, text(table, "BZ1"));
    put(article, e::article::kText2, text(table, "BZ2"));
    put(article, e::article::kType, text(table, "TYP"));
    put(article, e::article::kManufacturer, text(table, "HNAME"));
    records.push_back(article.record());
    // The block has room for one price, so PRS wins when filled and LPRS is used otherwise. The
    // flag picks both the price kind and the field; the two uses have to stay in step.
    const bool net = !text(table, "PRS").empty();
    namespace b = e::commercial;
    put(commercial, b::kKind, "B");
    put(commercial, b::kLinkKind, "3");
    // The same GHN stands in the "A" block as the supplier number, which ties the two blocks
    // together.
    put(commercial, b::kLink, text(table, "GHN"));
    put(commercial, b::kGroup, text(table, "WGR"));
    put(commercial, b::kWeight, digits(val(text(table, "GEW")), b::kWeight));
    put(commercial, b::kQuantity, digits(val(text(table, "VMG")), b::kQuantity));
    put(commercial, b::kPacking, digits(val(text(table, "VPA")), b::kPacking));
    put(commercial, b::kUnit, text(table, "MGE"));
    put(commercial, b::kUnitKind, digits(0, b::kUnitKind));
    put(commercial, b::kUnitCount, digits(0, b::kUnitCount));
    put(commercial, b::kUnitDimension, digits(0, b::kUnitDimension));
    put(commercial, b::kPriceKind, net ? "3" : "1");
    put(commercial, b::kPriceUnit, text(table, "PEH"));
    put(commercial, b::kPrice, digits(val(text(table, net ? "PRS" : "LPRS")), b::kPrice));
    put(commercial, b::kCurrency, text(table, "WAEHRUNG"));
    put(commercial, b::kDate, "15012026");
    put(commercial, b::kDiscount, digits(val(text(table, "RBS")), b::kDiscount));
    put(commercial, b::kRawFlag, text(table, "RKZ"));
    put(commercial, b::kMatch, text(table, "MATCH"));
    records.push_back(commercial.record());
    // The count comes first because indexing the map with an unknown number would create an empty
    // entry and push it as a record.
    if (metals.count(text(table, "GHN"))) records.push_back(metals[text(table, "GHN")]);
  });
  return ok;
}

}  // namespace common::demo
