#include "common/demo/catalogue_norm_records.h"

#include <functional>
#include <map>
#include <set>

#include "common/domain/units.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"

namespace common::demo {

namespace {

constexpr long kPieceLength = 60;

// Reads every visible record of the data folder's table; false after the box of a failure.
bool eachRecord(Prompter& owner, const Context& context, const char* name,
                const std::function<void(const dbf::Table&)>& visit) {
  TableObject table = OPEN_SERVER(owner, context, context.folders.data / name, true, true);
  if (!table) return false;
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
  std::string value;
  table.getString(field, value);
  return rtrim(value);
}

std::string memo(const dbf::Table& table, const char* field) {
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
    if (next < lines.size()) breakSwitch = next + 1 < lines.size() && lines[next].empty() ? "3" : "2";
    const std::string& line = lines[i];
    const long length = static_cast<long>(len(line));
    long from = 1;
    do {
      const bool last = from + kPieceLength > length;
      records.push_back({"T", kind, substr(line, from, kPieceLength), last ? breakSwitch : "1"});
      from += kPieceLength;
    } while (from <= length);
    if (breakSwitch == "3") ++i;
  }
}

}  // namespace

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
    if (kind == "1") line.insert(line.end(), {number(table, "MENGE"), "", ""});
    if (kind == "2") line.insert(line.end(), {number(table, "MENGE"), ""});
    lines[text(table, "LPOSNR") + "|" + text(table, "ILN") + "|" + text(table, "LFDNR")].push_back(line);
  });
  std::map<std::string, std::string> names;
  ok = ok && eachRecord(owner, context, "GRUPPEN.DBF",
                        [&](const dbf::Table& table) { names[text(table, "GR")] = text(table, "BEZ"); });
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
      if (kind.empty()) continue;
      records.push_back({"Z", TXT_ROH(kind), text(table, ("ROHGEW" + std::string(n)).c_str()),
                         text(table, ("ROHBASIS" + std::string(n)).c_str()),
                         text(table, ("ROHKORR" + std::string(n)).c_str())});
    }
    for (const StringList& line : lines[position + "|" + text(table, "ILN") + "|" + text(table, "LFDNR")]) {
      records.push_back(line);
    }
    for (const auto& [group, level] : {std::pair{left(position, 2), "1"}, std::pair{left(position, 5), "2"}}) {
      if (names.count(group) && named.insert(group).second) records.push_back({"S", names[group], level});
    }
  });
  std::map<std::string, std::string> times;  // AE100 by reference number
  ok = ok && eachRecord(owner, context, "BAUZEIT.DBF", [&](const dbf::Table& table) {
    if (text(table, "SCHALTER") == "2") times[text(table, "NUMMER")] = number(table, "AE100");
  });
  ok = ok && eachRecord(owner, context, "REFERENZ.DBF", [&](const dbf::Table& table) {
    if (text(table, "GH_KZ") != rtrim(supplier)) return;
    const std::string reference = text(table, "NUMMER");
    records.push_back({"C", "", reference, text(table, "SCHALTER"), text(table, "ART_NUM"), "0", times[reference]});
  });
  return ok;
}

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
        lines.push_back(kind + "|" + text(table, ("RB" + std::string(n)).c_str()) + "|" +
                        text(table, ("RG" + std::string(n)).c_str()));
      }
    }
    metals[text(table, "KP_Z") + "|" + text(table, "KP_NR")] = lines;
  });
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
    if (!text(table, "PRS").empty()) {
      records.push_back({"P", "4", money(table, "PRS"), text(table, "WAEHRUNG"), date, text(table, "PEH")});
    }
    if (!text(table, "LPRS").empty()) {
      records.push_back({"P", "1", money(table, "LPRS"), text(table, "WAEHRUNG"), date, text(table, "PEH")});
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

}  // namespace common::demo
