// The catalogue tables of the data folder.
#include "common/catalog/field_spec.h"
#include "common/catalog/structures.h"

namespace common::catalog {
namespace {

// Apart from the date G_DATUM these are character fields, so VERSION or JAHR can keep leading
// zeros. JAHR has four characters here but two in kQor, so the two values do not compare directly.
constexpr FieldSpec kVorlauf[] = {
    {"DATNAME", 'C', 12, 0},
    {"VERSION", 'C', 5, 0},
    {"G_DATUM", 'D', 8, 0},
    {"SATZART", 'C', 10, 0},
    {"WAEHRUNG", 'C', 3, 0},
    {"KATTEXT", 'C', 30, 0},
    {"KATALOG", 'C', 2, 0},
    {"JAHR", 'C', 4, 0},
    {"I_TEXT", 'C', 60, 0},
    {"COPYR", 'C', 30, 0},
    {"NAM_DA_UR", 'C', 30, 0},
    {"ILN_DA_UR", 'C', 13, 0},
    {"NAM_DA_HER", 'C', 30, 0},
    {"ILN_DA_HER", 'C', 13, 0},
    {"NAM_DA_EMP", 'C', 30, 0},
    {"ILN_DA_EMP", 'C', 13, 0},
    {"KDNR", 'C', 15, 0},
    {"OS", 'C', 1, 0},
    {"ZS", 'C', 15, 0},
    {"SA", 'C', 15, 0},
    {"SEPERATOR", 'C', 1, 0},
    {"AUSTAUSCH", 'C', 1, 0},
};

// ROHARTn, ROHGEWn and ROHKORRn are character fields, which is why BookRawSlot holds them as text,
// whereas MAT is numeric. A numeric width includes the decimal point: 13 with 2 decimals leaves
// ten places before it, one of them needed for a minus sign. The M fields hold only a reference;
// their text lies in a separate memo file.
constexpr FieldSpec kQor[] = {
    {"LPOSNR", 'C', 14, 0},
    {"ILN", 'C', 7, 0},
    {"LFDNR", 'C', 3, 0},
    {"VARIANTE", 'L', 1, 0},
    {"MEH", 'C', 2, 0},
    {"KATALOG", 'C', 2, 0},
    {"JAHR", 'C', 2, 0},
    {"NEU_ALT", 'C', 1, 0},
    {"AE", 'N', 11, 2},
    {"MAT", 'N', 13, 2},
    {"GRUND", 'N', 13, 2},
    {"INFO", 'C', 35, 0},
    {"INFO_DAT", 'C', 19, 0},
    {"KNOTIZ", 'M', 10, 0},
    {"KNOTIZ_DAT", 'C', 19, 0},
    {"NOTIZ", 'M', 10, 0},
    {"NOTIZ_DAT", 'C', 19, 0},
    {"PNOTIZ", 'M', 10, 0},
    {"PNOTIZ_DAT", 'C', 19, 0},
    {"VNOTIZ", 'M', 10, 0},
    {"METAVTNR", 'C', 12, 0},
    {"STCKL", 'L', 1, 0},
    {"ROHART1", 'C', 2, 0},
    {"ROHGEW1", 'C', 12, 0},
    {"ROHBASIS1", 'C', 6, 0},
    {"ROHKORR1", 'C', 12, 0},
    {"ROHART2", 'C', 2, 0},
    {"ROHGEW2", 'C', 12, 0},
    {"ROHBASIS2", 'C', 6, 0},
    {"ROHKORR2", 'C', 12, 0},
    {"ROHART3", 'C', 2, 0},
    {"ROHGEW3", 'C', 12, 0},
    {"ROHBASIS3", 'C', 6, 0},
    {"ROHKORR3", 'C', 12, 0},
    {"ROHART4", 'C', 2, 0},
    {"ROHGEW4", 'C', 12, 0},
    {"ROHBASIS4", 'C', 6, 0},
    {"ROHKORR4", 'C', 12, 0},
    {"LOHNGR", 'C', 2, 0},
    {"LPOSNR_A", 'C', 14, 0},
};

// DAT_CREATE and DAT_CREATECONNECT both create tables from this layout, so a change reaches both.
// DAT_CREATECONNECT builds its index on VT_ID, so that field has to keep its name.
constexpr FieldSpec kVortext[] = {
    {"VT_ID", 'C', 14, 0},
    {"VT_KURZ", 'C', 100, 0},
    {"VT_BEZ", 'M', 10, 0},
    {"DATUM", 'D', 8, 0},
    {"STATUS", 'C', 15, 0},
};

// KNOTIZ is cut off at 255 characters here, while the field of that name in kQor is a memo. MENGE
// and MENGE_REK reach 9999999.99, and FOLGE has a single digit, so it ends at 9.
constexpr FieldSpec kMaterial[] = {
    {"LPOSNR", 'C', 14, 0},
    {"LPOSNR_A", 'C', 14, 0},
    {"LPOSNR_REK", 'C', 14, 0},
    {"LPOS_REK_A", 'C', 14, 0},
    {"MENGE_REK", 'N', 10, 2},
    {"LIST_ID", 'C', 10, 0},
    {"KNOTIZ", 'C', 255, 0},
    {"ILN", 'C', 7, 0},
    {"LFDNR", 'C', 3, 0},
    {"KATALOG", 'C', 2, 0},
    {"SCHALTER", 'C', 1, 0},
    {"NUMMER", 'C', 14, 0},
    {"MENGE", 'N', 10, 2},
    {"FOLGE", 'N', 1, 0},
    {"MBEZ1", 'C', 40, 0},
    {"MBEZ2", 'C', 40, 0},
    {"HIT", 'N', 5, 0},
};

// SCHALTER, NUMMER and KATALOG have the same types and widths as in kMaterial and kReferenz, so a
// value fits uncut in each of the three. AE60 and AE100 reach 99999.999.
constexpr FieldSpec kBauzeit[] = {
    {"SCHALTER", 'C', 1, 0},
    {"NUMMER", 'C', 14, 0},
    {"KATALOG", 'C', 2, 0},
    {"AE60", 'N', 9, 3},
    {"AE100", 'N', 9, 3},
    {"STCKL", 'L', 1, 0},
    {"HIT", 'N', 5, 0},
};

constexpr FieldSpec kReferenz[] = {
    {"GH_KZ1", 'C', 4, 0},
    {"NUMMER", 'C', 14, 0},
    {"KATALOG", 'C', 2, 0},
    {"GH_KZ", 'C', 4, 0},
    {"SCHALTER", 'C', 1, 0},
    {"ART_NUM", 'C', 15, 0},
    {"ALTERNATE", 'C', 15, 0},
    {"HIT", 'N', 5, 0},
};

constexpr FieldSpec kRohstoff[] = {
    {"ROHART", 'C', 2, 0},
    {"ROHBASIS", 'C', 6, 0},
};

// DATUM is a text of 19 characters here, not a date field as in kVortext, so the two need
// different handling.
constexpr FieldSpec kGruppen[] = {
    {"GR", 'C', 6, 0},
    {"BEZ", 'C', 100, 0},
    {"DATUM", 'C', 19, 0},
};

// PRS, LPRS and EPRS are text and need converting before any arithmetic. KATALOG is seven
// characters wide here but two in kQor, kMaterial, kBauzeit and kReferenz.
constexpr FieldSpec kEldanorm[] = {
    {"GH_KZ", 'C', 4, 0},
    {"EAN", 'C', 14, 0},
    {"HSN", 'C', 35, 0},
    {"GHN", 'C', 15, 0},
    {"BZ1", 'C', 35, 0},
    {"BZ2", 'C', 35, 0},
    {"TYP", 'C', 35, 0},
    {"HNAME", 'C', 35, 0},
    {"HKUERZ", 'C', 10, 0},
    {"WGR", 'C', 4, 0},
    {"KATALOG", 'C', 7, 0},
    {"GEW", 'C', 6, 0},
    {"VMG", 'C', 5, 0},
    {"VPA", 'C', 2, 0},
    {"MGE", 'C', 2, 0},
    {"S_MGE", 'C', 1, 0},
    {"Z_MGE", 'C', 3, 0},
    {"D_MGE", 'C', 2, 0},
    {"PKZ", 'C', 1, 0},
    {"LPKZ", 'C', 1, 0},
    {"PEH", 'C', 1, 0},
    {"PRS", 'C', 10, 0},
    {"LPRS", 'C', 10, 0},
    {"EPRS", 'C', 10, 0},
    {"WAEHRUNG", 'C', 3, 0},
    {"DAT", 'D', 8, 0},
    {"PGR", 'C', 3, 0},
    {"RGR", 'C', 4, 0},
    {"RBS", 'C', 4, 0},
    {"ERBS", 'C', 4, 0},
    {"RKZ", 'C', 1, 0},
    {"MATCH", 'C', 35, 0},
    {"KP_Z", 'C', 13, 0},
    {"KP_NR", 'C', 15, 0},
    {"LOE_FLAG", 'L', 1, 0},
    {"HIT", 'N', 5, 0},
    {"PFLEGEEP", 'D', 8, 0},
    {"PFLEGELP", 'D', 8, 0},
    {"METAREFNR", 'C', 8, 0},
    {"INFOLANG", 'M', 10, 0},
    {"URL", 'M', 10, 0},
};

// ROHSTOFF_BERECH searches with the article's GH_KZ, KP_Z and KP_NR joined; the three have the
// same widths in kEldanorm (4 + 13 + 15 = 32), so a change belongs in both. It also forms the
// names RAn, RGn and RBn by appending 1 to 4, so the numbering must stay without gaps.
constexpr FieldSpec kZDaten[] = {
    {"GH_KZ", 'C', 4, 0},
    {"KP_Z", 'C', 13, 0},
    {"KP_NR", 'C', 15, 0},
    {"RA1", 'C', 2, 0},
    {"RG1", 'C', 7, 0},
    {"RB1", 'C', 5, 0},
    {"KZ1", 'C', 1, 0},
    {"ZGDM1", 'C', 4, 0},
    {"SPR1", 'C', 5, 0},
    {"KZ_SPR1", 'C', 1, 0},
    {"KZ_GURB1", 'C', 1, 0},
    {"RA2", 'C', 2, 0},
    {"RG2", 'C', 7, 0},
    {"RB2", 'C', 5, 0},
    {"KZ2", 'C', 1, 0},
    {"ZGDM2", 'C', 4, 0},
    {"SPR2", 'C', 5, 0},
    {"KZ_SPR2", 'C', 1, 0},
    {"KZ_GURB2", 'C', 1, 0},
    {"RA3", 'C', 2, 0},
    {"RG3", 'C', 7, 0},
    {"RB3", 'C', 5, 0},
    {"KZ3", 'C', 1, 0},
    {"ZGDM3", 'C', 4, 0},
    {"SPR3", 'C', 5, 0},
    {"KZ_SPR3", 'C', 1, 0},
    {"KZ_GURB3", 'C', 1, 0},
    {"RA4", 'C', 2, 0},
    {"RG4", 'C', 7, 0},
    {"RB4", 'C', 5, 0},
    {"KZ4", 'C', 1, 0},
    {"ZGDM4", 'C', 4, 0},
    {"SPR4", 'C', 5, 0},
    {"KZ_SPR4", 'C', 1, 0},
    {"KZ_GURB4", 'C', 1, 0},
};

constexpr FieldSpec kHerstean[] = {
    {"HERST", 'C', 35, 0},
    {"ILN", 'C', 7, 0},
};

}  // namespace

// Each of these functions takes no argument and returns its structure by value; DAT_CREATE and
// DAT_CREATECONNECT keep pointers to several of them in their name tables, so the signature has to
// stay the same.
dbf::Structure DBSTRUC_VORLAUF() { return toStructure(kVorlauf); }
dbf::Structure DBSTRUC_QOR() { return toStructure(kQor); }
dbf::Structure DBSTRUC_VORTEXT() { return toStructure(kVortext); }
dbf::Structure DBSTRUC_MATERIAL() { return toStructure(kMaterial); }
dbf::Structure DBSTRUC_BAUZEIT() { return toStructure(kBauzeit); }
dbf::Structure DBSTRUC_REFERENZ() { return toStructure(kReferenz); }
dbf::Structure DBSTRUC_ROHSTOFF() { return toStructure(kRohstoff); }
dbf::Structure DBSTRUC_GRUPPEN() { return toStructure(kGruppen); }
// Shares the layout of GRUPPEN. The name table of DAT_CREATE enters DBSTRUC_GRUPPEN for ARTGRUP,
// so a layout of its own would have to be entered there too.
dbf::Structure DBSTRUC_ARTGRUP() { return toStructure(kGruppen); }
dbf::Structure DBSTRUC_ELDANORM() { return toStructure(kEldanorm); }
dbf::Structure DBSTRUC_Z_DATEN() { return toStructure(kZDaten); }
dbf::Structure DBSTRUC_HERSTEAN() { return toStructure(kHerstean); }

}  // namespace common::catalog
