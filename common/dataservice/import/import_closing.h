// The closing steps of a data-service import on the tables it has filled and closed: the short pre-texts
// (COPYVORTEXT), the chapter and group rows the positions lack (PRUEFGRUPPEN) and the header records of the
// new data (VORLAUFSATZ). Each opens its tables exclusively and closes them before it returns; a table that
// does not open is told by OPEN_SERVER, a record that cannot be written by the box "Fehler" / "Datei " +
// path CR LF "konnte nicht geschrieben werden !". GUI thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "common/context.h"
#include "common/prompter.h"
#include "common/strings/date.h"

namespace common::dataservice {

// COPYVORTEXT: VT_KURZ of every record of VORTEXT.DBF := the first 100 characters of its memo VT_BEZ; then
// beep. False when the table did not open or a record was not written (no beep then).
bool COPYVORTEXT(Prompter& owner, const Context& context, const std::function<void()>& beep = {});

// PRUEFGRUPPEN: for every chapter (the first 2 characters of LPOSNR) and every group (the first 5) of the
// positions of QOR.DBF not marked deleted, in record order, that has no row in GRUPPEN.DBF (GR compared
// trimmed), a row GR, BEZ "k.A." is appended. False when a table did not open or a row was not written.
bool PRUEFGRUPPEN(Prompter& owner, const Context& context);

// What the header records name.
struct HeaderRecordRun {
  std::string package;  // _CPAKET: the permitted packages; "4" among them gives the article record
  std::string edition;  // the edition value; its first 4 characters go into JAHR
  Date today;           // G_DATUM
};

// VORLAUFSATZ: appends to VORLAUF.DBF the header records of the new data, each with G_DATUM, KATALOG "01"
// and JAHR: the positions (DATNAME "DATASETS", I_TEXT "QOR-Leistungspositionen"); with package "4" the
// articles (DATNAME "ELDANORM", I_TEXT "QOR-Artikel"); with supplierLinks one per supplier row of GHKZ.DBF
// after its built-in first row (DATNAME "ELDANORM", KATTEXT the supplier's name, I_TEXT
// "GH-Verknüpfungen " + its code). Logs CR LF "Vorlaufsatz, Anzahl der Einträge: " + count + CR LF. False when
// VORLAUF.DBF did not open or a record was not written (the count then names those written).
bool VORLAUFSATZ(Prompter& owner, const Context& context, const std::filesystem::path& logFile, bool supplierLinks,
                 const HeaderRecordRun& run);

}  // namespace common::dataservice
