/*
 * Stores the blocks that hold several entries in slots: bill lines, construction times and
 * references. Each handler goes through the slots, takes the catalogue identifier from the
 * settings the header has filled, and appends and counts one record per entry it keeps. Bill lines
 * are first collected and merged, while references are looked up in the work index so that a known
 * one is not stored again. A failed table access leaves the handler at once.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "common/import/run/run_tables.h"
#include "common/import/catalogue/zvehnorm0196_records.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"

namespace common::import {

namespace format = norm::norm0196;

// Always two characters, cut or filled with a blank, because the reference key is built from fixed
// widths.
std::string Zvehnorm0196Records::catalogue(const ImportRun& run) {
  return padr(left(run.context().settings.Katalog, 2), 2);
}

void Zvehnorm0196Records::bill(ImportRun& run, const norm::Block0196& block) {
  namespace m = format::bill;
  // The lines of the slots; equal lines (kind and article) are merged.
  std::array<BillLine, m::kSlots.count> lines;
  std::size_t count = 0;
  for (std::size_t slot = 1; slot <= m::kSlots.count; ++slot) {
    std::string kind = block.text(m::kSlots, slot, m::kLineKind);
    if (slot > 1 && kind == "0") break;  // the first empty slot after slot 1 ends the lines
    std::string article = block.text(m::kSlots, slot, m::kArticle);
    const double quantity = block.number(m::kSlots, slot, m::kQuantity);
    BillLine* same = std::find_if(lines.data(), lines.data() + count,
                                  [&](const BillLine& l) { return l.kind == kind && l.article == article; });
    // Slot 1 is stored whatever its kind, so a block gives at least one line.
    if (slot == 1 || same == lines.data() + count) {
      lines[count++] = {std::move(kind), std::move(article), quantity, slot, {}};
    } else {
      // Quantities 1.50 and 2.25 of the same article become one line of 3.75, and the text becomes
      // 375, right-aligned in six places. Rounding keeps binary remainders from adding up.
      same->quantity = round(same->quantity + quantity, 2);
      same->quantityText = padl(std::to_string(std::llround(same->quantity * 100)), 6);
    }
  }
  const std::string number = block.text(m::kNumber), iln = block.text(m::kIln), running = block.text(m::kRunning);
  const std::string katalog = catalogue(run);
  dbf::Table& material = *run.context().tables.M_Server;
  const BillLines::Shared shared{number, iln, running, katalog};
  for (std::size_t i = 0; i < count; ++i) {
    const BillLine& line = lines[i];
    // A zero quantity is only logged; the line is still written. The log shows the block's own
    // text, or the summed text when lines were merged.
    if (line.quantity == 0) {
      const std::string quantity =
          line.quantityText.empty() ? block.text(m::kSlots, line.slot, m::kQuantity) : line.quantityText;
      run.host().SCHREIBPROT("M-Satz - Fehler in " + line.article + "Feldinhalt :" + quantity + "\r\n");
    }
    const BillLines::Line written{line.kind, line.article, line.quantity};
    if (!run.written(m_billLines.append(material, shared, written))) return;
    countWritten(run);
    dbf::Status quantityWritten;
    // The quantity's result comes back separately from that of the other fields, so both have to
    // be checked.
    if (!run.written(m_billLines.put(material, m_billFields, shared, written, quantityWritten)) ||
        !run.written(quantityWritten)) {
      return;
    }
  }
}

void Zvehnorm0196Records::times(ImportRun& run, const norm::Block0196& block) {
  namespace e = format::times;
  dbf::Table& times = *run.context().tables.E_Server;
  const std::string katalog = catalogue(run);
  for (std::size_t slot = 1; slot <= e::kSlots.count; ++slot) {
    const std::string kind = block.text(e::kSlots, slot, e::kSwitch);
    // Skips the slot and goes on, unlike the bill and reference loops, which stop at an empty one.
    if (kind == "0") continue;
    // The time is stored twice, as read and multiplied by 0.6, both to three places: 12.5 gives
    // 12.5 and 7.5.
    const double ae100 = round(block.number(e::kSlots, slot, e::kTime), 3);
    if (!run.written(times.appendBlank())) return;
    countWritten(run);
    const auto& t = m_timeFields;
    if (!run.written(times.putString(t[0], kind)) ||
        !run.written(times.putString(t[1], block.text(e::kSlots, slot, e::kArticle))) ||
        !run.written(times.putNumber(t[2], ae100)) || !run.written(times.putNumber(t[3], round(ae100 * 0.6, 3))) ||
        !run.written(times.putString(t[4], katalog))) {
      return;
    }
  }
}

void Zvehnorm0196Records::references(ImportRun& run, const norm::Block0196& block) {
  namespace c = format::reference;
  dbf::Table& references = *run.context().tables.C_Server;
  const std::string katalog = catalogue(run);
  for (std::size_t slot = 1; slot <= c::kSlots.count; ++slot) {
    const std::string wholesaler = norm::withoutOwnPrefix(block.text(c::kSlots, slot, c::kWholesaler));
    const std::string kind = block.text(c::kSlots, slot, c::kSwitch);
    if (kind == "0") break;
    const std::string number = block.text(c::kSlots, slot, c::kNumber);
    // Must match the start of the IREFIN expression, 4 + 14 + 2 + 4 = 24 characters. Kind and
    // article number are not part of it, so a reference that differs only in these counts as
    // already present.
    const std::string key = padr(kDefaultSupplierCode, 4) + padr(number, 14) + katalog + m_supplier;
    bool found = false;
    if (!run.written(references.seek(key, dbf::SeekMode::Partial, found))) return;
    if (found) {
      run.host().SCHREIBPROT("Die Referenz " + key + " ist bereits vorhanden. Keine erneute Speicherung.");
      continue;
    }
    // In this mode a reference whose number already contains the wholesaler's article number at
    // this place is left out without a log entry.
    if (run.host().mode() == ImportMode::SupplierData && startsWith(substr(number, 2, 6), alltrim(wholesaler))) {
      continue;
    }
    if (!run.written(references.appendBlank())) return;
    countWritten(run);
    const auto& r = m_referenceFields;
    if (!run.written(references.putStrings({{r[0], kDefaultSupplierCode},
                                            {r[1], number},
                                            {r[2], katalog},
                                            {r[3], m_supplier},
                                            {r[4], kind},
                                            {r[5], wholesaler}}))) {
      return;
    }
  }
}

}  // namespace common::import
