/*
 * Holds the index definitions as constant tables that the re-index and the on-demand rebuild walk
 * through. The re-index rows refer to the standard tags by position, so these two arrays must be
 * changed together.
 */
#include "common/catalog/index_catalogue.h"

namespace common::catalog {

// The tags of one table must stand side by side, because a re-index row names them as a start and
// a count. A row inserted here shifts every firstTag behind it.
const std::array<IndexTag, 11> kStandardTags = {{
    {"QOR.DBF", "INPOS", "LPOSNR+ILN+LFDNR+KATALOG"},
    {"VORTEXT.DBF", "INVOR", "VT_ID"},
    {"MATERIAL.DBF", "INMAT", "LPOSNR+ILN+LFDNR+KATALOG+LIST_ID"},
    {"BAUZEIT.DBF", "INBAU", "NUMMER+KATALOG"},
    {"REFERENZ.DBF", "INREF", "GH_KZ1+NUMMER+KATALOG"},
    {"REFERENZ.DBF", "INREFNUM", "ART_NUM"},
    {"GRUPPEN.DBF", "INGRUPPE", "GR"},
    {"ELDANORM.DBF", "INEAN", "GH_KZ+EAN"},
    {"ELDANORM.DBF", "INHSN", "GH_KZ+HSN"},
    {"ELDANORM.DBF", "INGHN", "GH_KZ+GHN"},
    {"Z_DATEN.DBF", "INROH", "GH_KZ+KP_Z+KP_NR"},
}};

// INREFNUM and INGRUPPE repeat the key they have in kStandardTags; rebuildOnDemandIndexes passes
// over them by asking standardKey.
const std::array<IndexTag, 8> kOnDemandTags = {{
    {"MATERIAL.DBF", "INMATNUM", "NUMMER"},
    {"REFERENZ.DBF", "INNUM", "NUMMER"},
    {"ELDANORM.DBF", "INMETA", "METAREFNR"},
    {"REFERENZ.DBF", "INREFNUM", "ART_NUM"},
    {"MATERIAL.DBF", "INMANUM", "NUMMER"},
    {"ELDANORM.DBF", "INREFA", "METAREFNR"},
    {"HERSTEAN.DBF", "INHEREAN", "ILN+HERST"},
    {"GRUPPEN.DBF", "INGRUPPE", "GR"},
}};

// A tag name alone does not identify a row here: the two IREFIN keys differ in NUMMER, and INREF
// has another key than the standard tag of that name.
const std::array<IndexTag, 19> kWorkTags = {{
    {"REFERENZ.DBF", "IREFIN", "GH_KZ1 + NUMMER + KATALOG + GH_KZ + SCHALTER + ART_NUM"},
    {"REFERENZ.DBF", "IREFIN", "GH_KZ1 + KATALOG + GH_KZ + SCHALTER + ART_NUM"},
    {"REFERENZ.DBF", "INART", "GH_KZ + ART_NUM"},
    {"REFERENZ.DBF", "InART", "GH_KZ + ART_NUM"},
    {"REFERENZ.DBF", "INALTER", "GH_KZ + ALTERNATE"},
    {"REFERENZ.DBF", "INREF", "GH_KZ"},
    {"DDSTEMP.DBF", "INDDS", "APOS"},
    {"oTEMP.DBF", "oTEMP", "NUMMER"},
    {"QOR.DBF", "INT_POS", "LPOSNR"},
    {"MATERIAL.DBF", "INT_MAT", "LPOSNR+NUMMER"},
    {"BAUZEIT.DBF", "INT_BAU", "NUMMER"},
    {"REFERENZ.DBF", "INT_REF", "GH_KZ+NUMMER"},
    {"ELDANORM.DBF", "INT_GHNR", "GH_KZ+GHN"},
    {"Z_DATEN.DBF", "INT_Z", "GH_KZ+KP_Z+KP_NR"},
    {"GRUPPEN.DBF", "INT_GRUP", "GR"},
    {"VORTEXT.DBF", "INT_VOR", "VT_ID"},
    {"BAUZEIT.DBF", "INT_B", "NUMMER+KATALOG"},
    {"REFERENZ.DBF", "INT_R", "GH_KZ+NUMMER"},
    {"VERGLEICH.DBF", "INVER", "GH_KZ+NUM"},
}};

// Also serves as the test whether a tag is a standard one, since no standard key is empty. The
// returned view points into constant data and stays valid.
std::string_view standardKey(std::string_view tag) {
  for (const IndexTag& standard : kStandardTags) {
    if (standard.tag == tag) return standard.key;
  }
  return {};
}

// The numbers are firstTag and tagCount: ELDANORM with 7 and 3 covers INEAN, INHSN and INGHN. The
// counts add up to 11, so each standard tag is built once in a full run.
const std::array<ReindexTable, 8> kReindexTables = {{
    {"QOR", "QOR.DBF", &GlobalTables::H_Server, 0, 1, "", "RIRE"},
    {"VORTEXT", "VORTEXT.DBF", &GlobalTables::VT_Server, 1, 1, "", "RIRE"},
    {"MATERIAL", "MATERIAL.DBF", &GlobalTables::M_Server, 2, 1, "INMATNUM", "RIRE"},
    {"BAUZEIT", "BAUZEIT.DBF", &GlobalTables::E_Server, 3, 1, "", "RIRE"},
    {"REFERENZ", "REFERENZ.DBF", &GlobalTables::C_Server, 4, 2, "INNUM", "RIRE"},
    {"GRUPPEN", "GRUPPEN.DBF", &GlobalTables::G_Server, 6, 1, "", "RIRE"},
    {"ELDANORM", "ELDANORM.DBF", &GlobalTables::A_Server, 7, 3, "INMETA", "ELDA"},
    {"Z_DATEN", "Z_DATEN.DBF", &GlobalTables::Z_Server, 10, 1, "", "ELDA"},
}};

}  // namespace common::catalog
