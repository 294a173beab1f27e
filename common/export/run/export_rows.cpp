/*
 * Copies the records on which the run's open tables stand into the plain structs the record
 * writers take. The position functions read the record H_Server is on and do not move it, so a
 * seek such as seekRowPosition has to come first. During the walk collectBill runs MAT_FIND for
 * that same position and reads the resulting lines back from the work table. After the walk the
 * rows of poolRows go one by one to findArticle, and its FoundArticle is reshaped by article2000
 * or blockArticle for the chosen format.
 */
#include "common/export/run/export_rows.h"

#include "common/domain/pre_text_table.h"
#include "common/domain/text_markup.h"
#include "common/norm/norm_text.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"

namespace common::exports {
namespace {

namespace zv = norm::zvehnorm2000;

// A memo that cannot be read counts as an empty text, so callers cannot tell a failed read from an
// empty memo.
std::string memo(const dbf::Table& table, const char* name) {
  std::string text;
  return table.getMemo(name, text).ok() ? text : std::string();
}

// Array slots count from 0, the table's field names from 1: slot 0 gives "1" and so the field
// ROHART1.
std::string digit(std::size_t slot) { return std::to_string(slot + 1); }

}  // namespace

// The test of D_Server comes first so that a project table that is not open is never dereferenced.
bool seekRowPosition(Context& context) {
  return SERVER_OK(context.tables.D_Server) &&
         seekKey(context.tables.H_Server.get(), alltrim(fieldText(*context.tables.D_Server, "LPOSNR")));
}

zv::Position position2000(const dbf::Table& catalogue) {
  zv::Position p;
  p.number = fieldText(catalogue, "LPOSNR");
  p.iln = fieldText(catalogue, "ILN");
  p.running = fieldText(catalogue, "LFDNR");
  p.unit = fieldText(catalogue, "MEH");
  p.wageGroup = fieldText(catalogue, "LOHNGR");
  p.minutes = fieldNumber(catalogue, "AE");
  p.material = fieldNumber(catalogue, "MAT");
  p.base = fieldNumber(catalogue, "GRUND");
  // The size of slots decides how many numbered fields are read; a larger array needs matching
  // ROHART, ROHGEW and ROHKORR fields in the table.
  for (std::size_t n = 0; n < p.slots.size(); ++n) {
    p.slots[n] = {fieldText(catalogue, "ROHART" + digit(n)), fieldText(catalogue, "ROHGEW" + digit(n)),
                  fieldText(catalogue, "ROHKORR" + digit(n))};
  }
  p.info = fieldText(catalogue, "INFO");
  // Both memos go in with their markup; only positionTexts runs the long text through DELTAGS.
  p.shortText = memo(catalogue, "KNOTIZ");
  p.longText = memo(catalogue, "PNOTIZ");
  return p;
}

norm::CataloguePosition cataloguePosition(const dbf::Table& catalogue) {
  norm::CataloguePosition p;
  p.key = {fieldText(catalogue, "LPOSNR"), fieldText(catalogue, "ILN"), fieldText(catalogue, "LFDNR")};
  p.info = fieldText(catalogue, "INFO");
  p.minutes = fieldNumber(catalogue, "AE");
  p.material = fieldNumber(catalogue, "MAT");
  // Unlike position2000 this takes no ROHKORR, so a raw-material slot here is just kind and
  // weight.
  for (std::size_t n = 0; n < p.rawMaterials.size(); ++n) {
    p.rawMaterials[n] = {fieldText(catalogue, "ROHART" + digit(n)), fieldText(catalogue, "ROHGEW" + digit(n))};
  }
  return p;
}

// H_Server must be open and stand on the position. The preText switch passed on is the one
// OPENDATABASES set for this run.
PositionTexts positionTexts(Context& context, bool hints) {
  const dbf::Table& catalogue = *context.tables.H_Server;
  return {VORTEXTSUCHE(catalogue, context.tables.VT_Server.get(), context.switches.preText, hints, false,
                       HintPrefix::EveryBlock),
          DELTAGS(alltrim(memo(catalogue, "PNOTIZ")), hints, HintPrefix::EveryBlock)};
}

std::vector<std::string> wrapped40(const std::string& text) {
  std::vector<std::string> lines;
  // The early return guarantees no lines for an empty text, whatever the wrap would make of one.
  if (text.empty()) return lines;
  for (const norm::MemoLine& line : norm::memoLines(text, 40)) lines.push_back(line.text);
  return lines;
}

std::vector<zv::BillRow> billRows(dbf::Table& bill) {
  std::vector<zv::BillRow> rows;
  for (bill.goTop(); !bill.eof(); bill.skip(1)) {
    // The values follow the member order of BillRow, not the column numbers: M8 and M10 come after
    // M11. Sorting them would put numbers into the wrong members without a compiler error.
    rows.push_back({fieldText(bill, "GH_KZ"), fieldText(bill, "M2"), fieldText(bill, "M3"), fieldText(bill, "M4"),
                    fieldNumber(bill, "M7"), fieldNumber(bill, "M9"), fieldNumber(bill, "M11"), fieldNumber(bill, "M8"),
                    fieldNumber(bill, "M10")});
  }
  return rows;
}

// Leaves the table at its end, as billRows does; a caller that needs a certain record must
// position it again.
std::vector<zv::PoolRow> poolRows(dbf::Table& pool) {
  std::vector<zv::PoolRow> rows;
  const dbf::Table::ReadScope scope(pool);
  for (pool.goTop(); !pool.eof(); pool.skip(1)) {
    rows.push_back({fieldText(pool, "GH_KZ"), fieldText(pool, "NUM"), fieldText(pool, "SCHALT"),
                    fieldText(pool, "ARTNUM"), fieldNumber(pool, "AE60"), fieldNumber(pool, "AE100")});
  }
  return rows;
}

// Passes on five of the six values poolRows reads for a row.
norm::PoolRow blockPoolRow(const zv::PoolRow& row) {
  return {row.supplier, row.reference, row.linkKind, row.linkNumber, row.minutes};
}

std::vector<norm::PoolRow> blockPoolRows(const std::vector<zv::PoolRow>& rows) {
  std::vector<norm::PoolRow> block;
  block.reserve(rows.size());
  for (const zv::PoolRow& row : rows) block.push_back(blockPoolRow(row));
  return block;
}

std::vector<norm::BillLine> collectBill(ExportRun& run, bool links) {
  ConverterState& state = run.state;
  std::vector<norm::BillLine> lines;
  // MAT_FIND runs even without links, because the walk also has to gather the article pool for the
  // secondary files.
  if (!run.bill.MAT_FIND(positionKey(*run.context.tables.H_Server))) return lines;
  // Counted after MAT_FIND, so the display includes what this position brought in. It is updated
  // without links too, and shows 0 when the pool is not open.
  state.displays.articlePool = std::to_string(SERVER_OK(state.vergleich) ? state.vergleich->recordCount() : 0);
  if (!links || !SERVER_OK(state.matfind)) return lines;
  for (const zv::BillRow& row : billRows(*state.matfind)) lines.push_back({row.reference, row.quantity});
  return lines;
}

// The supplier goes into the search key as stored and the link number loses only its trailing
// blanks, so leading blanks still count. Record number 0 means not found.
std::optional<FoundArticle> findArticle(ExportRun& run, const zv::PoolRow& row) {
  if (run.bill.ELDA_FIND(alltrim(row.linkKind), row.supplier + rtrim(row.linkNumber)).recno == 0) return std::nullopt;
  // Valid only after the successful ELDA_FIND above, which has put A_Server on the article; moving
  // the table in between would mix two articles.
  const dbf::Table& articles = *run.context.tables.A_Server;
  FoundArticle found{article::readArticleRecord(articles), fieldText(articles, "HKUERZ"),
                     fieldText(articles, "GEW"), fieldText(articles, "METAREFNR"), std::nullopt};
  if (found.record.RKZ == "1") found.raw = article::findRawMaterial(run.context.tables.Z_Server.get(), found.record);
  return found;
}

// Dates are converted from their compact text here, while blockArticle hands on DAT as stored.
// Designated initializers must keep the order in which the members are declared.
norm::eldanorm2000::Article article2000(const FoundArticle& found) {
  const article::ArticleRecord& r = found.record;
  norm::eldanorm2000::Article a{.EAN = r.EAN, .HSN = r.HSN, .GHN = r.GHN, .BZ1 = r.BZ1, .BZ2 = r.BZ2, .TYP = r.TYP,
                                .HNAME = r.HNAME, .HKUERZ = found.HKUERZ, .VMG = r.VMG, .MGE = r.MGE,
                                .GEW = found.GEW, .URL = r.URL, .INFOLANG = r.INFOLANG,
                                .PFLEGEEP = Date::fromCompact(r.PFLEGEEP), .PFLEGELP = Date::fromCompact(r.PFLEGELP),
                                .DAT = Date::fromCompact(r.DAT), .PKZ = r.PKZ, .PRS = r.PRS, .LPKZ = r.LPKZ,
                                .LPRS = r.LPRS, .WAEHRUNG = r.WAEHRUNG, .PEH = r.PEH, .RKZ = r.RKZ,
                                .GH_KZ = r.GH_KZ, .raw = std::nullopt};
  // raw starts without a value, so emplace has to create the slots before their size can be asked.
  // Without a raw-material entry it stays without one.
  if (found.raw) {
    a.raw.emplace();
    for (std::size_t n = 0; n < a.raw->size(); ++n) {
      const article::RawMaterialSlotData& slot = found.raw->slotData[n];
      (*a.raw)[n] = {slot.kind, slot.weight, slot.basis};
    }
  }
  return a;
}

// Carries METAREFNR, which article2000 leaves out, but no raw material: that goes separately
// through blockRawMaterial.
norm::Article blockArticle(const FoundArticle& found) {
  const article::ArticleRecord& r = found.record;
  return {.ean = r.EAN, .hsn = r.HSN, .ghn = r.GHN, .bz1 = r.BZ1, .bz2 = r.BZ2, .typ = r.TYP, .hname = r.HNAME,
          .date = r.DAT, .weight = found.GEW, .packing = r.VMG, .unit = r.MGE, .priceUnit = r.PEH,
          .listPrice = r.LPRS, .netPrice = r.PRS, .currency = r.WAEHRUNG, .rawFlag = r.RKZ, .supplier = r.GH_KZ,
          .metaReference = found.METAREFNR};
}

std::array<norm::ArticleRawMaterial, 4> blockRawMaterial(const article::ArticleRawMaterial& raw) {
  std::array<norm::ArticleRawMaterial, 4> slots;
  for (std::size_t n = 0; n < slots.size(); ++n) {
    slots[n] = {raw.slotData[n].kind, raw.slotData[n].weight, raw.slotData[n].basis};
  }
  return slots;
}

}  // namespace common::exports
