// The master, parameter and data-service set-up tables.
#include "common/catalog/field_spec.h"
#include "common/catalog/structures.h"

namespace common::catalog {
namespace {

// The order of the rows becomes the order of the fields in the structure. POS is text of two
// characters, which is why GHKZ_ANPASSEN turns it into a number and back to move a supplier up.
constexpr FieldSpec kGhkz[] = {
    {"KZ", 'C', 4, 0},
    {"GH", 'C', 50, 0},
    {"POS", 'C', 2, 0},
};

constexpr FieldSpec kVeintrag[] = {
    {"VERSION", 'C', 4, 0},
    {"NORM", 'C', 1, 0},
    {"SATZ", 'C', 1, 0},
    {"SLEN", 'C', 2, 0},
    {"BESCHR", 'C', 50, 0},
    {"EINTRAG", 'C', 99, 0},
};

// The widths add up to 524, so a DBF record takes 525 bytes with its deletion mark.
constexpr FieldSpec kDds[] = {
    {"APOS", 'C', 20, 0},
    {"LPOS", 'C', 14, 0},
    {"LPTEXT", 'C', 245, 0},
    {"DDSTEXT", 'C', 245, 0},
};

// MATZU1 and MATZU2 have the same width in kLohnstd, so their values fit either table uncut.
constexpr FieldSpec kLohnmont[] = {
    {"EINSTAND1", 'C', 7, 0},
    {"LOHN1", 'C', 7, 0},
    {"EINSTAND2", 'C', 7, 0},
    {"LOHN2", 'C', 7, 0},
    {"MATZU1", 'C', 6, 0},
    {"MATZU2", 'C', 6, 0},
    {"ABLPOS", 'C', 14, 0},
    {"BISLPOS", 'C', 14, 0},
    {"LOHNGR", 'C', 2, 0},
};

constexpr FieldSpec kLohnstd[] = {
    {"ZEIT", 'C', 4, 0},
    {"E1_PG11", 'C', 7, 0},
    {"S1_PG11", 'C', 7, 0},
    {"E2_PG11", 'C', 7, 0},
    {"S2_PG11", 'C', 7, 0},
    {"E1_PG12", 'C', 7, 0},
    {"S1_PG12", 'C', 7, 0},
    {"E2_PG12", 'C', 7, 0},
    {"S2_PG12", 'C', 7, 0},
    {"MATZU1", 'C', 6, 0},
    {"MATZU2", 'C', 6, 0},
};

// LPOSNR is as wide as LPOS in kDds and as ABLPOS and BISLPOS in kLohnmont; a narrower field here
// would cut such values.
constexpr FieldSpec kHistory[] = {
    {"LPOSNR", 'C', 14, 0},
    {"INFO", 'C', 50, 0},
    {"DATUM", 'C', 19, 0},
};

constexpr FieldSpec kMetnot[] = {
    {"FIRMA", 'C', 20, 0},
    {"URL", 'C', 250, 0},
};

// DATEI, DATEI_DE, METAPAKET, TP_DATEI and STEUER_KZ match kZuparam in type and width, so a value
// from there fits without being cut. Keep the two in step.
constexpr FieldSpec kZugriff[] = {
    {"DATEI", 'C', 30, 0},
    {"DATEI_DE", 'C', 30, 0},
    {"ZUGRIFF", 'L', 1, 0},
    {"VERSION", 'C', 19, 0},
    {"TOTAL", 'C', 7, 0},
    {"TDATE", 'C', 19, 0},
    {"NEU", 'C', 7, 0},
    {"UPD", 'C', 7, 0},
    {"DEL", 'C', 7, 0},
    {"TOTAL_UP", 'C', 7, 0},
    {"TDATE_UP", 'C', 19, 0},
    {"NEU_UP", 'C', 7, 0},
    {"UPD_UP", 'C', 7, 0},
    {"DEL_UP", 'C', 7, 0},
    {"METAPAKET", 'C', 1, 0},
    {"TP_DATEI", 'C', 50, 0},
    {"STEUER_KZ", 'C', 2, 0},
};

// All fields but NAME also occur in kZugriff with equal type and width, but in another order: NEU,
// UPD and DEL come last here. Values can be carried over by name, not by position.
constexpr FieldSpec kGhname[] = {
    {"STEUER_KZ", 'C', 2, 0},
    {"NAME", 'C', 30, 0},
    {"ZUGRIFF", 'L', 1, 0},
    {"VERSION", 'C', 19, 0},
    {"TOTAL", 'C', 7, 0},
    {"TDATE", 'C', 19, 0},
    {"TOTAL_UP", 'C', 7, 0},
    {"TDATE_UP", 'C', 19, 0},
    {"NEU", 'C', 7, 0},
    {"UPD", 'C', 7, 0},
    {"DEL", 'C', 7, 0},
};

// DATEI comes before DATEI_DE, while PackageRow has dateiDe first, so filling a record by position
// would swap the two.
constexpr FieldSpec kZuparam[] = {
    {"DATEI", 'C', 30, 0},
    {"DATEI_DE", 'C', 30, 0},
    {"METAPAKET", 'C', 1, 0},
    {"TP_DATEI", 'C', 50, 0},
    {"STEUER_KZ", 'C', 2, 0},
};

}  // namespace

dbf::Structure DBSTRUC_GHKZ() { return toStructure(kGhkz); }
dbf::Structure DBSTRUC_VEINTRAG() { return toStructure(kVeintrag); }
dbf::Structure DBSTRUC_DDS() { return toStructure(kDds); }
dbf::Structure DBSTRUC_LOHNMONT() { return toStructure(kLohnmont); }
dbf::Structure DBSTRUC_LOHNSTD() { return toStructure(kLohnstd); }
dbf::Structure DBSTRUC_HISTORY() { return toStructure(kHistory); }
dbf::Structure DBSTRUC_METNOT() { return toStructure(kMetnot); }
dbf::Structure DBSTRUC_ZUGRIFF() { return toStructure(kZugriff); }
dbf::Structure DBSTRUC_GHNAME() { return toStructure(kGhname); }
dbf::Structure DBSTRUC_ZUPARAM() { return toStructure(kZuparam); }

}  // namespace common::catalog
