// The article-master run of the converter window (PSHMETASTAMM): the publisher's complete article master
// built from the article pages into its own work tables METASTAMM.DBF, VUZE_Z.DBF, METABAUZ.DBF and
// METAREF.DBF of the data folder (the structures of ELDANORM, Z_DATEN, BAUZEIT and REFERENZ, held in their
// globals on the tags INT_GHNR, INT_Z, INT_B and INT_R), while the live article tables are set aside as
// *.DBFX with their memo and index files. GUI thread only.
#pragma once

#include "common/context.h"
#include "common/dataservice/connect/download_lists.h"
#include "common/dataservice/import/service_import.h"
#include "common/prompter.h"

namespace common::dataservice {

// PSHMETASTAMM: BUTTONSET(FALSE); the backup when box 110 is ticked; the live tables set aside; the work
// tables made anew; the pages "article" and "article_plus", then each listed supplier's page, read with
// _LMETASTAMM TRUE and _CGHKZ "DXL " (an article or reference found again goes to DoppelArtikel.txt /
// DoppelGHVerkn.txt); the tables closed; the live tables put back and each opened once; BUTTONSET(TRUE).
// The live tables come back on every path, also when the run is cancelled or a page fails; a file that cannot
// be put back is named in the box "Fehler" with the place of its data. A *.DBFX left from before stops the
// run before anything is moved. The page lines go to the import's log. One run at a time (the run flag).
void PSHMETASTAMM(Prompter& owner, Context& context, ConverterLists& lists, const ServiceImportOptions& options,
                  const ServiceImportDesk& desk);

}  // namespace common::dataservice
