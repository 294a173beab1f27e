// The work, search, project and field-mapping tables.
#include "common/catalog/field_spec.h"
#include "common/catalog/structures.h"

namespace common::catalog {
namespace {

// Stands for the decimals setting in the money fields of P_TEMP.
constexpr int kSettingDecimals = -1;

// Each row gives name, type, width and decimals. The width of an N field includes the decimal
// point, so M_MENGE with N 10,2 holds up to 9999999.99. Rows with kSettingDecimals are not a valid
// field definition yet; the list must go through withMoneyDecimals before a table is created from
// it.
constexpr FieldSpec kPTemp[] = {
    {"M_SCHALTER", 'C', 1, 0},
    {"M_NUMMER", 'C', 14, 0},
    {"M_LPREK", 'C', 14, 0},
    {"M_TEXT_REK", 'C', 255, 0},
    {"M_MG_REK", 'N', 10, 2},
    {"M_MENGE", 'N', 10, 2},
    {"M_RECNO", 'N', 10, 0},
    {"E_AE100", 'N', 8, 2},
    {"E_AE60", 'N', 8, 2},
    {"E_AE60S", 'N', 9, 3},
    {"E_RECNO", 'N', 10, 0},
    {"C_SCHALTER", 'C', 1, 0},
    {"C_GH", 'C', 4, 0},
    {"C_ART_NUM", 'C', 15, 0},
    {"C_ALT_NUM", 'C', 15, 0},
    {"C_RECNO", 'N', 10, 0},
    {"EL_BEZ", 'C', 60, 0},
    {"EL_TYP", 'C', 27, 0},
    {"EL_PREIS", 'N', 11, kSettingDecimals},
    {"EL_PREIS_A", 'N', 11, kSettingDecimals},
    {"EL_PREIS_M", 'N', 11, kSettingDecimals},
    {"EL_PEH", 'C', 5, 0},
    {"EL_MGE", 'C', 5, 0},
    {"EL_VMG", 'C', 5, 0},
    {"EL_ROHART1", 'C', 2, 0},
    {"EL_BASIS1", 'C', 5, 0},
    {"EL_ROHGEW1", 'C', 9, 0},
    {"EL_ROHART2", 'C', 2, 0},
    {"EL_BASIS2", 'C', 5, 0},
    {"EL_ROHGEW2", 'C', 9, 0},
    {"EL_ROHART3", 'C', 2, 0},
    {"EL_BASIS3", 'C', 5, 0},
    {"EL_ROHGEW3", 'C', 9, 0},
    {"EL_ROHART4", 'C', 2, 0},
    {"EL_BASIS4", 'C', 5, 0},
    {"EL_ROHGEW4", 'C', 9, 0},
    {"SUZUSCHLAG", 'N', 11, kSettingDecimals},
    {"EL_RECNO", 'N', 10, 0},
    {"EL_LINK", 'C', 2, 0},
};

// The basic edition's P_TEMP: no EL_PREIS_A, shorter quantities, E_AE60S with 2 decimals.
constexpr FieldSpec kBasicPTemp[] = {
    {"M_SCHALTER", 'C', 1, 0},
    {"M_NUMMER", 'C', 14, 0},
    {"M_LPREK", 'C', 14, 0},
    {"M_TEXT_REK", 'C', 255, 0},
    {"M_MG_REK", 'N', 7, 2},
    {"M_MENGE", 'N', 7, 2},
    {"M_RECNO", 'N', 10, 0},
    {"E_AE100", 'N', 8, 2},
    {"E_AE60", 'N', 8, 2},
    {"E_AE60S", 'N', 9, 2},
    {"E_RECNO", 'N', 10, 0},
    {"C_SCHALTER", 'C', 1, 0},
    {"C_GH", 'C', 4, 0},
    {"C_ART_NUM", 'C', 15, 0},
    {"C_ALT_NUM", 'C', 15, 0},
    {"C_RECNO", 'N', 10, 0},
    {"EL_BEZ", 'C', 60, 0},
    {"EL_TYP", 'C', 27, 0},
    {"EL_PREIS", 'N', 11, kSettingDecimals},
    {"EL_PREIS_M", 'N', 11, kSettingDecimals},
    {"EL_PEH", 'C', 5, 0},
    {"EL_MGE", 'C', 5, 0},
    {"EL_VMG", 'C', 5, 0},
    {"EL_ROHART1", 'C', 2, 0},
    {"EL_BASIS1", 'C', 5, 0},
    {"EL_ROHGEW1", 'C', 9, 0},
    {"EL_ROHART2", 'C', 2, 0},
    {"EL_BASIS2", 'C', 5, 0},
    {"EL_ROHGEW2", 'C', 9, 0},
    {"EL_ROHART3", 'C', 2, 0},
    {"EL_BASIS3", 'C', 5, 0},
    {"EL_ROHGEW3", 'C', 9, 0},
    {"EL_ROHART4", 'C', 2, 0},
    {"EL_BASIS4", 'C', 5, 0},
    {"EL_ROHGEW4", 'C', 9, 0},
    {"SUZUSCHLAG", 'N', 11, kSettingDecimals},
    {"EL_RECNO", 'N', 10, 0},
    {"EL_LINK", 'C', 2, 0},
};

// No field here depends on the decimals setting, so plain toStructure is enough. RECNO is as wide
// as the record number fields of P_TEMP, 10 digits.
constexpr FieldSpec kSTemp[] = {
    {"LPOS", 'C', 10, 0},
    {"SUCH", 'C', 100, 0},
    {"VPTEXT", 'C', 200, 0},
    {"RECNO", 'N', 10, 0},
};

// The decimals are fixed here, prices included: EP with N 12,4 holds up to 9999999.9999 whatever
// the decimals setting says. RECNO has 6 digits, so the largest record number it can take is
// 999999, less than the 10-digit RECNO of the search table.
constexpr FieldSpec kProjekt[] = {
    {"LPOSNR", 'C', 20, 0},
    {"LOHNSTD", 'N', 7, 2},
    {"MATPROZ", 'N', 7, 2},
    {"MAT", 'N', 11, 4},
    {"AE60", 'N', 8, 2},
    {"MENGE", 'N', 8, 3},
    {"EP", 'N', 12, 4},
    {"INFO", 'C', 100, 0},
    {"PLOHN", 'C', 1, 0},
    {"PPROZ", 'C', 1, 0},
    {"RECNO", 'N', 6, 0},
};

// All fields are character fields, LFDNR and POS too, so numbers in them are text of at most two
// characters and must be converted before they are compared as numbers.
constexpr FieldSpec kFieldMap[] = {
    {"JSON", 'C', 50, 0},
    {"LFDNR", 'C', 2, 0},
    {"EBENE1", 'C', 50, 0},
    {"EBENE2", 'C', 50, 0},
    {"DBF", 'C', 12, 0},
    {"FELD", 'C', 12, 0},
    {"POS", 'C', 2, 0},
};

// Returned by vergleichStructure, not by DBSTRUC_VERGLEICH, which returns kConverterPool.
constexpr FieldSpec kVergleich[] = {
    {"WERT1", 'C', 15, 0},
    {"WERT2", 'C', 1, 0},
};

// The converter's article pool and the bill of one position. Their number fields take every value the
// catalogue's tables give them: a quantity of MATERIAL.DBF (N 10,2), construction times of BAUZEIT.DBF
// (N 9,3) rounded to 2 places and multiplied by the construction-time factor, prices and their products.
constexpr FieldSpec kConverterPool[] = {
    {"GH_KZ", 'C', 4, 0},  {"NUM", 'C', 8, 0},   {"SCHALT", 'C', 1, 0}, {"ARTNUM", 'C', 15, 0},
    {"MENGE", 'N', 10, 2}, {"AE60", 'N', 12, 2}, {"AE100", 'N', 12, 2},
};

// Only M8 and M10 follow the decimals setting; M7, M9 and M11 keep 2 places. With a setting of 2,
// M8 becomes N 20,2 and has room for 17 digits before the point.
constexpr FieldSpec kMatfind[] = {
    {"GH_KZ1", 'C', 4, 0}, {"GH_KZ", 'C', 4, 0}, {"M1", 'C', 15, 0},
    {"M2", 'C', 8, 0},     {"M3", 'C', 1, 0},    {"M4", 'C', 15, 0},
    {"M5", 'C', 30, 0},    {"M6", 'C', 30, 0},   {"M7", 'N', 10, 2},
    {"M8", 'N', 20, kSettingDecimals},           {"M9", 'N', 12, 2},
    {"M10", 'N', 20, kSettingDecimals},          {"M11", 'N', 12, 2},
    {"M12", 'C', 2, 0},    {"M13", 'C', 9, 0},
};

// Converts the list and then replaces the marker in the copy, so the constant lists stay as they
// are and can serve calls with different settings. The field width does not grow with the
// decimals: EL_PREIS with N 11 holds up to 99999999.99 with 2 decimals, but only 999999.9999 with
// 4.
dbf::Structure withMoneyDecimals(std::span<const FieldSpec> specs, int moneyDecimals) {
  dbf::Structure structure = toStructure(specs);
  for (dbf::FieldDescriptor& field : structure) {
    // This works only as long as toStructure hands the marker on unchanged. Fields with decimals
    // of their own, such as M_MENGE with 2, are left alone.
    if (field.decimals == kSettingDecimals) field.decimals = moneyDecimals;
  }
  return structure;
}

}  // namespace

dbf::Structure pTempStructure(int moneyDecimals) { return withMoneyDecimals(kPTemp, moneyDecimals); }
// Kept as a separate list, so a change to a field that both editions share has to be made in
// kPTemp and in kBasicPTemp.
dbf::Structure basicPTempStructure(int moneyDecimals) { return withMoneyDecimals(kBasicPTemp, moneyDecimals); }
// Despite the similar name this is not the structure of VERGLEICH.DBF, which CREATEVERGL takes
// from vergleichStructure.
dbf::Structure DBSTRUC_VERGLEICH() { return toStructure(kConverterPool); }
dbf::Structure DBSTRUC_MATFIND(int moneyDecimals) { return withMoneyDecimals(kMatfind, moneyDecimals); }

dbf::Structure sTempStructure() { return toStructure(kSTemp); }
dbf::Structure projectStructure() { return toStructure(kProjekt); }
dbf::Structure vergleichStructure() { return toStructure(kVergleich); }
dbf::Structure fieldMapStructure() { return toStructure(kFieldMap); }

}  // namespace common::catalog
