/*
 * Stores the bill lines, times and references of decoded 01/96 blocks as rows of M_Server,
 * E_Server and C_Server. Each row is appended first and then filled field by field, and the first
 * write that fails ends the method, leaving the rows before it in place. A switch of "0" marks an
 * unused slot, but the three methods react to it differently. The catalogue code from the settings
 * goes into every row.
 */
#include <algorithm>
#include <cmath>

#include "common/import/run_tables.h"
#include "common/import/zvehnorm0196_records.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"

namespace common::import {

namespace format = norm::norm0196;

std::string Zvehnorm0196Records::catalogue(const ImportRun& run) {
  // Exactly two characters, because bill() cuts its key at fixed positions and references() seeks
  // with the code inside a longer key.
  return padr(left(run.context().settings.Katalog, 2), 2);
}

// The lines are gathered before anything is written, so that slots with the same key end up as one
// row with the summed quantity.
void Zvehnorm0196Records::bill(ImportRun& run, const norm::Block0196& block) {
  namespace m = format::bill;
  // These parts must be 26 characters wide (14 + 7 + 3 + 2). The write loop cuts the key apart
  // again and expects the kind at character 27 and the article number from 28 on.
  const std::string position = block.text(m::kNumber) + block.text(m::kIln) + block.text(m::kRunning) + catalogue(run);
  std::vector<BillLine> lines;
  for (std::size_t slot = 1; slot <= m::kSlots.count; ++slot) {
    const std::string kind = block.text(m::kSlots, slot, m::kLineKind);
    BillLine line{position + kind + block.text(m::kSlots, slot, m::kArticle), block.number(m::kSlots, slot, m::kQuantity),
                  block.text(m::kSlots, slot, m::kQuantity)};
    // Slot 1 is exempt, so a block whose first slot has the kind "0" still yields a row.
    if (slot > 1 && kind == "0") break;  // the first empty slot after slot 1 ends the lines
    auto same = std::find_if(lines.begin(), lines.end(), [&](const BillLine& l) { return l.key == line.key; });
    if (slot == 1 || same == lines.end()) {
      lines.push_back(line);
    } else {
      // Rounding after each addition keeps the sum at two decimals: 1.5 and 2.25 give 3.75, and
      // the text for the log becomes 375 in hundredths, padded to six characters.
      same->quantity = round(same->quantity + line.quantity, 2);
      same->quantityText = padl(std::to_string(std::llround(same->quantity * 100)), 6);
    }
  }
  dbf::Table& material = *run.context().tables.M_Server;
  for (const BillLine& line : lines) {
    // Tested on the merged quantity. The line is only logged here and its row is still written.
    if (line.quantity == 0) {
      run.host().SCHREIBPROT("M-Satz - Fehler in " + substr(line.key, 28, 14) + "Feldinhalt :" + line.quantityText +
                             "\r\n");
    }
    if (!run.written(material.appendBlank())) return;
    countWritten(run);
    if (!run.written(material.putString("LPOSNR", substr(line.key, 1, 14))) ||
        !run.written(material.putString("ILN", substr(line.key, 15, 7))) ||
        !run.written(material.putString("LFDNR", substr(line.key, 22, 3))) ||
        !run.written(material.putString("KATALOG", substr(line.key, 25, 2))) ||
        !run.written(material.putString("SCHALTER", substr(line.key, 27, 1))) ||
        !run.written(material.putString("NUMMER", substr(line.key, 28, 14))) ||
        !run.written(material.putNumber("MENGE", line.quantity))) {
      return;
    }
  }
}

void Zvehnorm0196Records::times(ImportRun& run, const norm::Block0196& block) {
  namespace e = format::times;
  dbf::Table& times = *run.context().tables.E_Server;
  for (std::size_t slot = 1; slot <= e::kSlots.count; ++slot) {
    const std::string kind = block.text(e::kSlots, slot, e::kSwitch);
    // Gaps are allowed: later slots are still read, whereas references() stops at its first unused
    // slot.
    if (kind == "0") continue;
    const double ae100 = round(block.number(e::kSlots, slot, e::kTime), 3);
    if (!run.written(times.appendBlank())) return;
    countWritten(run);
    // AE60 is computed from the already rounded AE100, so the two fields agree: 12.5 is stored
    // with 7.5.
    if (!run.written(times.putString("SCHALTER", kind)) ||
        !run.written(times.putString("NUMMER", block.text(e::kSlots, slot, e::kArticle))) ||
        !run.written(times.putNumber("AE100", ae100)) || !run.written(times.putNumber("AE60", round(ae100 * 0.6, 3))) ||
        !run.written(times.putString("KATALOG", catalogue(run)))) {
      return;
    }
  }
}

void Zvehnorm0196Records::references(ImportRun& run, const norm::Block0196& block) {
  namespace c = format::reference;
  dbf::Table& references = *run.context().tables.C_Server;
  for (std::size_t slot = 1; slot <= c::kSlots.count; ++slot) {
    const std::string wholesaler = norm::withoutOwnPrefix(block.text(c::kSlots, slot, c::kWholesaler));
    const std::string kind = block.text(c::kSlots, slot, c::kSwitch);
    if (kind == "0") break;
    const std::string number = block.text(c::kSlots, slot, c::kNumber);
    // The wholesaler number is not part of the key. A row with the same article, catalogue and
    // supplier therefore counts as present even if it holds another ART_NUM.
    const std::string key = padr(kDefaultSupplierCode, 4) + padr(number, 14) + catalogue(run) + m_supplier;
    bool found = false;
    if (!run.written(references.seek(key, dbf::SeekMode::Partial, found))) return;
    if (found) {
      run.host().SCHREIBPROT("Die Referenz " + key + " ist bereits vorhanden. Keine erneute Speicherung.");
      continue;
    }
    // In this mode a reference is left out when characters 2 to 7 of the article number already
    // begin with the wholesaler number. The test follows the seek, so an existing row is logged in
    // either case.
    if (run.host().mode() == ImportMode::SupplierData && startsWith(substr(number, 2, 6), alltrim(wholesaler))) {
      continue;
    }
    if (!run.written(references.appendBlank())) return;
    countWritten(run);
    if (!run.written(references.putString("GH_KZ1", kDefaultSupplierCode)) ||
        !run.written(references.putString("NUMMER", number)) ||
        !run.written(references.putString("KATALOG", catalogue(run))) ||
        !run.written(references.putString("GH_KZ", m_supplier)) ||
        !run.written(references.putString("SCHALTER", kind)) ||
        !run.written(references.putString("ART_NUM", wholesaler))) {
      return;
    }
  }
}

}  // namespace common::import
