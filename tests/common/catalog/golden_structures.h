// The field lists of every table the system creates, written down once more in a compact form
// ("NAME C14, AE N11.2", "S" standing for the decimals setting), so that the built-in structures and the
// files the creators write can be checked against an independent copy.
#pragma once

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "dbf/field.h"

namespace catalog_test {

// The map is built on the first call and shared by all later ones. In each list a field is a name,
// a blank, a type letter and a length, with decimals after a point; commas part the fields, with
// or without a blank after them. The pieces of a list are joined by the compiler, so each line but
// the last must end in a comma, or two fields would run together.
inline const std::map<std::string, std::string>& goldenFieldLists() {
  static const std::map<std::string, std::string> lists = {
    {"VORLAUF",
     "DATNAME C12, VERSION C5, G_DATUM D8, SATZART C10, WAEHRUNG C3, KATTEXT C30, KATALOG C2, JAHR C4,"
     "I_TEXT C60, COPYR C30, NAM_DA_UR C30, ILN_DA_UR C13, NAM_DA_HER C30, ILN_DA_HER C13, NAM_DA_EMP C30,"
     "ILN_DA_EMP C13, KDNR C15, OS C1, ZS C15, SA C15, SEPERATOR C1, AUSTAUSCH C1"},
    {"QOR",
     "LPOSNR C14, ILN C7, LFDNR C3, VARIANTE L1, MEH C2, KATALOG C2, JAHR C2, NEU_ALT C1, AE N11.2,"
     "MAT N13.2, GRUND N13.2, INFO C35, INFO_DAT C19, KNOTIZ M10, KNOTIZ_DAT C19, NOTIZ M10, NOTIZ_DAT C19,"
     "PNOTIZ M10, PNOTIZ_DAT C19, VNOTIZ M10, METAVTNR C12, STCKL L1, ROHART1 C2, ROHGEW1 C12,"
     "ROHBASIS1 C6, ROHKORR1 C12, ROHART2 C2, ROHGEW2 C12, ROHBASIS2 C6, ROHKORR2 C12, ROHART3 C2,"
     "ROHGEW3 C12, ROHBASIS3 C6, ROHKORR3 C12, ROHART4 C2, ROHGEW4 C12, ROHBASIS4 C6, ROHKORR4 C12,"
     "LOHNGR C2, LPOSNR_A C14"},
    {"ARTGRUP",
     "GR C6, BEZ C100, DATUM C19"},
    {"VORTEXT",
     "VT_ID C14, VT_KURZ C100, VT_BEZ M10, DATUM D8, STATUS C15"},
    {"MATERIAL",
     "LPOSNR C14, LPOSNR_A C14, LPOSNR_REK C14, LPOS_REK_A C14, MENGE_REK N10.2, LIST_ID C10, KNOTIZ C255,"
     "ILN C7, LFDNR C3, KATALOG C2, SCHALTER C1, NUMMER C14, MENGE N10.2, FOLGE N1, MBEZ1 C40, MBEZ2 C40,"
     "HIT N5"},
    {"BAUZEIT",
     "SCHALTER C1, NUMMER C14, KATALOG C2, AE60 N9.3, AE100 N9.3, STCKL L1, HIT N5"},
    {"REFERENZ",
     "GH_KZ1 C4, NUMMER C14, KATALOG C2, GH_KZ C4, SCHALTER C1, ART_NUM C15, ALTERNATE C15, HIT N5"},
    {"ROHSTOFF",
     "ROHART C2, ROHBASIS C6"},
    {"GRUPPEN",
     "GR C6, BEZ C100, DATUM C19"},
    {"ELDANORM",
     "GH_KZ C4, EAN C14, HSN C35, GHN C15, BZ1 C35, BZ2 C35, TYP C35, HNAME C35, HKUERZ C10, WGR C4,"
     "KATALOG C7, GEW C6, VMG C5, VPA C2, MGE C2, S_MGE C1, Z_MGE C3, D_MGE C2, PKZ C1, LPKZ C1, PEH C1,"
     "PRS C10, LPRS C10, EPRS C10, WAEHRUNG C3, DAT D8, PGR C3, RGR C4, RBS C4, ERBS C4, RKZ C1, MATCH C35,"
     "KP_Z C13, KP_NR C15, LOE_FLAG L1, HIT N5, PFLEGEEP D8, PFLEGELP D8, METAREFNR C8, INFOLANG M10,"
     "URL M10"},
    {"Z_DATEN",
     "GH_KZ C4, KP_Z C13, KP_NR C15, RA1 C2, RG1 C7, RB1 C5, KZ1 C1, ZGDM1 C4, SPR1 C5, KZ_SPR1 C1,"
     "KZ_GURB1 C1, RA2 C2, RG2 C7, RB2 C5, KZ2 C1, ZGDM2 C4, SPR2 C5, KZ_SPR2 C1, KZ_GURB2 C1, RA3 C2,"
     "RG3 C7, RB3 C5, KZ3 C1, ZGDM3 C4, SPR3 C5, KZ_SPR3 C1, KZ_GURB3 C1, RA4 C2, RG4 C7, RB4 C5, KZ4 C1,"
     "ZGDM4 C4, SPR4 C5, KZ_SPR4 C1, KZ_GURB4 C1"},
    {"HERSTEAN",
     "HERST C35, ILN C7"},
    {"GHKZ",
     "KZ C4, GH C50, POS C2"},
    {"VEINTRAG",
     "VERSION C4, NORM C1, SATZ C1, SLEN C2, BESCHR C50, EINTRAG C99"},
    {"DDS",
     "APOS C20, LPOS C14, LPTEXT C245, DDSTEXT C245"},
    {"LOHNMONT",
     "EINSTAND1 C7, LOHN1 C7, EINSTAND2 C7, LOHN2 C7, MATZU1 C6, MATZU2 C6, ABLPOS C14, BISLPOS C14,"
     "LOHNGR C2"},
    {"LOHNSTD",
     "ZEIT C4, E1_PG11 C7, S1_PG11 C7, E2_PG11 C7, S2_PG11 C7, E1_PG12 C7, S1_PG12 C7, E2_PG12 C7,"
     "S2_PG12 C7, MATZU1 C6, MATZU2 C6"},
    {"HISTORY",
     "LPOSNR C14, INFO C50, DATUM C19"},
    {"METNOT",
     "FIRMA C20, URL C250"},
    {"ZUGRIFF",
     "DATEI C30, DATEI_DE C30, ZUGRIFF L1, VERSION C19, TOTAL C7, TDATE C19, NEU C7, UPD C7, DEL C7,"
     "TOTAL_UP C7, TDATE_UP C19, NEU_UP C7, UPD_UP C7, DEL_UP C7, METAPAKET C1, TP_DATEI C50, STEUER_KZ C2"},
    {"GHNAME",
     "STEUER_KZ C2, NAME C30, ZUGRIFF L1, VERSION C19, TOTAL C7, TDATE C19, TOTAL_UP C7, TDATE_UP C19,"
     "NEU C7, UPD C7, DEL C7"},
    {"ZUPARAM",
     "DATEI C30, DATEI_DE C30, METAPAKET C1, TP_DATEI C50, STEUER_KZ C2"},
    {"P_TEMP",
     "M_SCHALTER C1, M_NUMMER C14, M_LPREK C14, M_TEXT_REK C255, M_MG_REK N10.2, M_MENGE N10.2, M_RECNO N10,"
     "E_AE100 N8.2, E_AE60 N8.2, E_AE60S N9.3, E_RECNO N10, C_SCHALTER C1, C_GH C4, C_ART_NUM C15,"
     "C_ALT_NUM C15, C_RECNO N10, EL_BEZ C60, EL_TYP C27, EL_PREIS N11.S, EL_PREIS_A N11.S,"
     "EL_PREIS_M N11.S, EL_PEH C5, EL_MGE C5, EL_VMG C5, EL_ROHART1 C2, EL_BASIS1 C5, EL_ROHGEW1 C9,"
     "EL_ROHART2 C2, EL_BASIS2 C5, EL_ROHGEW2 C9, EL_ROHART3 C2, EL_BASIS3 C5, EL_ROHGEW3 C9,"
     "EL_ROHART4 C2, EL_BASIS4 C5, EL_ROHGEW4 C9, SUZUSCHLAG N11.S, EL_RECNO N10, EL_LINK C2"},
    {"S_TEMP",
     "LPOS C10, SUCH C100, VPTEXT C200, RECNO N10"},
    {"PROJEKT",
     "LPOSNR C20, LOHNSTD N7.2, MATPROZ N7.2, MAT N11.4, AE60 N8.2, MENGE N8.3, EP N12.4, INFO C100,"
     "PLOHN C1, PPROZ C1, RECNO N6"},
    {"VERGLEICH",
     "WERT1 C15, WERT2 C1"},
    {"STRUK",
     "JSON C50, LFDNR C2, EBENE1 C50, EBENE2 C50, DBF C12, FELD C12, POS C2"},

  };
  return lists;
}

// The golden list of a table as a structure; "S" decimals become settingDecimals.
inline dbf::Structure golden(const std::string& table, int settingDecimals = 2) {
  // Looked up with find because the map is const and a missing name must be noticed, not added.
  const auto found = goldenFieldLists().find(table);
  // A mistyped table name ends the test with this message instead of comparing against an empty
  // structure.
  if (found == goldenFieldLists().end()) throw std::invalid_argument("no golden list for " + table);
  dbf::Structure structure;
  std::istringstream items(found->second);
  std::string item;
  // The comma can serve as the separator because decimals are written with a point.
  while (std::getline(items, item, ',')) {
    std::istringstream parts(item);
    std::string name, format;
    // Reading with >> skips leading blanks, so an item gives the same name whether or not a blank
    // follows the comma before it.
    parts >> name >> format;
    // The first character of the format is the type letter; length and decimals start at 0 and are
    // filled in below. Fields without a point keep 0 decimals.
    dbf::FieldDescriptor field{name, format[0], 0, 0};
    const std::size_t point = format.find('.');
    // For N11.2 the point is at 3, so two characters from 1 on give 11. For C14 there is no point:
    // npos - 1 is a huge count, which substr cuts at the end of the text, giving 14.
    field.length = std::stoi(format.substr(1, point - 1));
    if (point != std::string::npos) {
      const std::string decimals = format.substr(point + 1);
      // N11.S with a setting of 3 becomes length 11 and 3 decimals, while N11.4 keeps its 4
      // whatever the setting.
      field.decimals = decimals == "S" ? settingDecimals : std::stoi(decimals);
    }
    // The order of the list is kept, since it is part of what the tests compare.
    structure.push_back(field);
  }
  return structure;
}

// A structure in the golden list's compact form, for readable failure messages.
inline std::string compact(const dbf::Structure& structure) {
  // The text is built alike for golden and real structures, so that tests can compare two strings.
  // An empty structure gives an empty text.
  std::string text;
  for (const dbf::FieldDescriptor& field : structure) {
    // A comma and a blank, exactly as the Python reader in created_tables_test.cpp joins its
    // fields; the two texts are compared directly, so they have to change together.
    if (!text.empty()) text += ", ";
    // The sum starts with a string, so the type is added as a letter and not as a number.
    text += field.name + " " + field.type + std::to_string(field.length);
    // Decimals of 0 are left out, as in the golden lists and in the Python reader: FOLGE is N1,
    // not N1.0.
    if (field.decimals != 0) text += "." + std::to_string(field.decimals);
  }
  return text;
}

// Bytes of one record: the delete flag and every field.
inline int recordLength(const dbf::Structure& structure) {
  // Starts at 1 for the delete flag. METNOT gives 1 + 20 + 250 = 271; a memo field counts with the
  // 10 bytes it takes in the record, not with its text.
  int length = 1;
  for (const dbf::FieldDescriptor& field : structure) length += field.length;
  return length;
}

}  // namespace catalog_test
