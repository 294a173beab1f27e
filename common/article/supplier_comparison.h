// The supplier price-comparison list "Preisvergleich.CSV": every article of the publisher's own data (supplier
// "DXL ", the VUZE article) beside the articles of the chosen suppliers that REFERENZ.DBF links to it, with
// their unit prices and the differences. The texts are pure functions of the options and the records; the
// run walks the tables. Texts are UTF-8 ("€" becomes byte 0x80 in the file); the file is written in
// Windows-1252 with CR LF, cells separated by ";" and never quoted. GUI thread for the run.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/domain/raw_materials.h"
#include "common/files/open_file_check.h"

namespace common::article {

struct SupplierComparisonOptions {
  bool listPrices = false;    // CHK1 "Netto- / markiert=Listenpreis" checked
  bool onlyMatching = true;   // CHK2 "nur korrespondierende Daten"
  bool detailed = false;      // CHK3 "ausführliches Format"
  bool vuzeRaw = true;        // CHK4 "VUZE-Daten inkl. Rohstoff"
  bool originalRaw = true;    // CHK5 "Original-GH-Rohstoff rechnen"
  std::vector<std::string> suppliers;  // the chosen codes, trimmed, in list order
};

bool withRawColumns(const SupplierComparisonOptions& options);

// A row of the dialog's supplier list.
struct ComparisonSupplier {
  std::string code;
  std::string name;
  double place = 0;
};
// The suppliers of GHKZ.DBF but the publisher's "DXL" and the old "RIRE", by their place.
std::vector<ComparisonSupplier> comparisonSuppliers(Context& context);

// The fields of ELDANORM.DBF the list reads, as stored.
struct ComparedArticle {
  std::string ghKz, ghn, ean, bz1, bz2, typ, hname, peh, vmg, rkz, pkz, lpkz, prs, lprs, pflegeep;
};

// What ROHSTOFF_BERECH gave for an article: its surcharge, the kind and the weight text of its first slot.
struct RawResult {
  double surcharge = 0;
  std::string kind;
  std::string weight;
};

// The title block and the heading line, each line ending in CR LF, and one more line break.
std::string comparisonHeader(const SupplierComparisonOptions& options, const RawMaterials& rawMaterials,
                             const std::tm& now);

// The cells of the VUZE article that begin its line (no leading ";"). raw is its ROHSTOFF_BERECH result when
// a raw-material box is checked and RKZ is "1".
std::string vuzeCells(const SupplierComparisonOptions& options, const ComparedArticle& article,
                      const std::optional<RawResult>& raw, int decimals);

// What the blocks compare a supplier's article with: the VUZE article's divisor, packing quantity, weight
// and unit price.
struct VuzeValues {
  long divisor = 1;
  long packing = 0;
  double weight = 0;
  double unitPrice = 0;
};
// The VUZE values of the article; raw is its ROHSTOFF_BERECH result when RKZ is "1", whatever the boxes say.
VuzeValues vuzeValues(const SupplierComparisonOptions& options, const ComparedArticle& article,
                      const std::optional<RawResult>& raw, int decimals);

// The unit price of a supplier's article: (price field / 100 + surcharge) / divisor, rounded to decimals.
double supplierUnitPrice(const SupplierComparisonOptions& options, const ComparedArticle& article,
                         const std::optional<RawResult>& raw, int decimals);

// The cells of one found supplier article, each introduced by ";". raw is its ROHSTOFF_BERECH result when the
// supplier's raw-material box applies (supplierRawApplies) and RKZ is "1".
std::string supplierBlock(const SupplierComparisonOptions& options, const ComparedArticle& article,
                          const std::optional<RawResult>& raw, const VuzeValues& vuze, int decimals);
bool supplierRawApplies(const SupplierComparisonOptions& options, const ComparedArticle& article);
// The article on which the table stands.
ComparedArticle comparedArticle(const dbf::Table& table);
// ROHSTOFF_BERECH of the supplier article on which A_Server stands, when its raw-material box applies.
std::optional<RawResult> supplierRaw(Context& context, const SupplierComparisonOptions& options,
                                     const ComparedArticle& supplier);

// Walks the references of the article whose whole number key C_Server finds in INREFNUM: every reference of
// the same NUMMER (INNUM) from one of the suppliers whose article A_Server finds by the order its SCHALTER
// names. found(place in suppliers) is called with A_Server on that article. Answers the reference's NUMMER,
// nothing when key has no reference. The orders of both tables are left changed.
std::optional<std::string> forEachSupplierArticle(Context& context, const std::string& key,
                                                  const std::vector<std::string>& suppliers,
                                                  const std::function<void(std::size_t)>& found);
// The block of a supplier without a found article: as many ";" as a block has cells.
std::string emptyBlock(const SupplierComparisonOptions& options);
// The block-wide cells after the blocks, for more than one chosen supplier.
std::string blockWideCells(double lowest, double highest);

// The closing lines: the counters of the VUZE block and of every chosen supplier, and the cancel line.
std::string comparisonClosing(const SupplierComparisonOptions& options, const std::vector<long>& counters,
                              bool cancelled);

// What the run asks of its dialog.
struct SupplierComparisonHost {
  std::function<void(bool)> setControlsEnabled;  // BUTTONSET
  std::function<void(long)> showCount;           // VUZE articles read
  std::function<void(int)> showProgress;         // percent, on every tenth article
  std::function<void(bool)> setRunning;
  std::function<void()> pumpEvents;
};

// PSHOK: writes "Preisvergleich.CSV" into the temp folder and hands it to the table program (CALLEXPLORER).
// counters receives the VUZE counter and one per chosen supplier. Closes the global tables on every way out.
// True after a written list, false when it stopped before or at a failed write.
bool compareSuppliers(Context& context, OpenFileProbe& probe, SupplierComparisonHost& host,
                      const SupplierComparisonOptions& options, const std::tm& now, std::vector<long>& counters);

}  // namespace common::article
