/*
 * Translates the short codes of article data by walking small constant tables and returning the
 * first row that matches. An unknown input never fails: each function has its own fallback, such
 * as "K.A.", "01" or "00". The viewer and the converter share the tables, and a flag narrows what
 * the converter sees of them.
 */
#include "common/domain/units.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/strings/number_text.h"
#include "common/strings/text.h"

namespace common {
namespace {

struct QuantityUnit {
  std::string_view code;
  std::string_view text;                   // code to text
  std::array<std::string_view, 3> forms;   // accepted texts, upper case; empty entries unused
  std::size_t converterForms;              // the leading forms the converter accepts; 0: not its unit
};

// The order within forms matters, because the converter reads only the leading ones: for "13" it
// accepts "M" and "LFM", while the viewer also accepts "LFDM".
constexpr std::array<QuantityUnit, 14> kQuantityUnits{{
    {"01", "STCK", {"STCK", "ST", ""}, 2},
    {"11", "MM", {"MM", "LFMM", ""}, 1},
    {"12", "CM", {"CM", "LFCM", ""}, 1},
    {"13", "M", {"M", "LFM", "LFDM"}, 2},
    {"21", "MG", {"MG", "", ""}, 1},
    {"22", "G", {"G", "", ""}, 1},
    {"23", "KG", {"KG", "", ""}, 1},
    {"31", "ML", {"ML", "", ""}, 1},
    {"32", "CL", {"CL", "", ""}, 1},
    {"33", "L", {"L", "LTR", "LTR."}, 1},
    {"41", "MM2", {"MM²", "MM2", ""}, 2},
    {"42", "CM2", {"CM²", "CM2", "QCM"}, 2},
    {"43", "M2", {"M²", "M2", "QM"}, 2},
    {"53", "STD", {"STD", "STD.", ""}, 0},
}};

struct Packaging {
  std::string_view code;
  std::string_view text;
};

constexpr std::array<Packaging, 22> kPackagings{{
    {"01", "Paar"},   {"02", "Satz"},     {"03", "Folie"},    {"04", "Blister"}, {"05", "Display"}, {"06", "Karton"},
    {"07", "Palette"}, {"11", "Rolle"},   {"12", "Ring"},     {"13", "Spule"},   {"14", "Trommel"}, {"21", "Dose"},
    {"22", "Flasche"}, {"23", "Kanister"}, {"24", "Eimer"},   {"25", "Fass"},    {"31", "Tüte"},    {"32", "Beutel"},
    {"33", "Sack"},    {"41", "Bund"},    {"42", "Gebinde"},  {"43", "Sonstiges"},
}};

struct RawMaterial {
  std::string_view code;
  std::string_view symbol;       // written by ROH_TXT
  std::string_view readSymbol;   // accepted by TXT_ROH
  std::string_view name;
};

// Platinum is the one row whose two symbols differ: ROH_TXT writes "PT", TXT_ROH reads "PL".
constexpr std::array<RawMaterial, 7> kRawMaterials{{
    {"01", "CU", "CU", "KUPFER"},
    {"02", "AL", "AL", "ALUMINIUM"},
    {"03", "PB", "PB", "BLEI"},
    {"04", "AG", "AG", "SILBER"},
    {"05", "MS", "MS", "MESSING"},
    {"06", "AU", "AU", "GOLD"},
    {"07", "PT", "PL", "PLATIN"},
}};

constexpr std::array<long, 4> kDivisors{1, 10, 100, 1000};

long priceUnit(double value, bool toCode) {
  if (toCode) {
    // The negated comparison also catches a value that is not a number, which would fail a plain
    // "value < 1" test.
    if (!(value >= 1)) return 1;
    long code = 1;
    // Counts the divisions by 10 until the value falls below 10: 1000 goes to 100, 10 and 1, three
    // steps, so the code is 4.
    for (double d = value; d >= 10; d /= 10) ++code;
    return code;
  }
  // This range keeps the index below within 0 to 3. A value of 3.7 passes, is cut to 3 and gives
  // kDivisors[2], which is 100.
  if (!(value >= 1 && value < 5)) return 1;
  return kDivisors[static_cast<std::size_t>(value) - 1];
}

}  // namespace

long PREISEINHEIT(std::string_view value, bool toCode) { return priceUnit(val(value), toCode); }
long PREISEINHEIT(double value, bool toCode) { return priceUnit(value, toCode); }

long basicPriceUnit(std::string_view code) {
  constexpr double kLargestCode = 19;
  const double value = val(code);
  if (!(value >= 1)) return 1;
  // The value is cut only after the power is taken, so a fraction counts here: 2.5 gives 10 to the
  // power 1.5, cut to 31, where priceUnit would give 10.
  return static_cast<long>(std::pow(10.0, std::min(value, kLargestCode) - 1));
}

std::string EXMENGENEINHEIT(std::string_view text, bool toCode, UnitCodes codes) {
  const bool converter = codes == UnitCodes::Converter;
  if (!toCode) {
    for (const auto& unit : kQuantityUnits) {
      // A unit with converterForms 0 is passed over for the converter, so "53" ends in "K.A."
      // there and in "STD" for the viewer.
      if (unit.code == text && (!converter || unit.converterForms > 0)) return std::string(unit.text);
    }
    return "K.A.";
  }
  const std::string wanted = upper(text);
  for (const auto& unit : kQuantityUnits) {
    const std::size_t forms = converter ? unit.converterForms : unit.forms.size();
    for (std::size_t i = 0; i < forms; ++i) {
      if (!unit.forms[i].empty() && unit.forms[i] == wanted) return std::string(unit.code);
    }
  }
  // An unknown text becomes the code of "STCK", so a caller cannot tell it from a real match.
  return "01";
}

std::string EXVERPACKUNGSART(std::string_view code) {
  for (const auto& packaging : kPackagings) {
    if (packaging.code == code) return std::string(packaging.text);
  }
  return "k.A.";
}

std::string ROH_TXT(std::string_view value, RawMaterialCodes codes) {
  const bool converter = codes == RawMaterialCodes::Converter;
  const std::string name = upper(value);
  for (const auto& raw : kRawMaterials) {
    // Codes are compared with the value as given, names with its upper-case form. The "XX"
    // replaces "MS" only in the converter's answer; the table row stays the same for both.
    if (raw.code == value) return converter && raw.code == "05" ? "XX" : std::string(raw.symbol);
    if (!converter && raw.name == name) return std::string(raw.symbol);
  }
  return {};
}

std::string TXT_ROH(std::string_view value) {
  const std::string name = upper(value);
  for (const auto& raw : kRawMaterials) {
    // Only the name ignores case: "kupfer" gives "01", but "cu" gives "00".
    if (raw.readSymbol == value || raw.name == name) return std::string(raw.code);
  }
  return "00";
}

}  // namespace common
