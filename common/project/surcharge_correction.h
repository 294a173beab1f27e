// The raw-material correction of a project line's material price (ZUSCHLAGKORREKTURWERT) after the day's
// quotations changed. With the bill-of-material data switch on the position's bill of material is priced
// afresh and summed; with it off the catalogue's book price is corrected slot by slot with the weights and
// correction values QOR.DBF stores for the position.
// GUI thread; the project table (D_Server) and the catalogue (H_Server, order INPOS) are the caller's.
#pragma once

#include <array>
#include <string>

#include "common/context.h"
#include "common/domain/raw_materials.h"
#include "common/prompter.h"
#include "common/tables/global_tables.h"

namespace common::project {

// One raw-material slot of a catalogue position: ROHARTn, ROHGEWn, ROHKORRn as stored.
struct CorrectionSlot {
  std::string kind;
  std::string weight;
  std::string correction;
};

// The book price corrected by the slots: per filled slot old = R((1,01 × basis × weight / 1000 −
// correction) / 100, 3) and new the same with the day's quotation, price := R(price − old + new, 2). A kind
// without a quotation changes nothing.
double correctedBookPrice(double bookPrice, const std::array<CorrectionSlot, 4>& slots, const RawMaterials& raw);

// One correction pass. With the bill switch on the five bill tables (MATERIAL, BAUZEIT, REFERENZ, ELDANORM,
// Z_DATEN) are opened from the data folder into table objects of its own, so an open position display keeps
// the global ones; they are closed when the object ends.
class SurchargeCorrection {
 public:
  SurchargeCorrection(Prompter& owner, Context& context);
  ~SurchargeCorrection();
  SurchargeCorrection(const SurchargeCorrection&) = delete;
  SurchargeCorrection& operator=(const SurchargeCorrection&) = delete;

  // False when a bill table did not open (the opening has told it); material prices then stay.
  bool ready() const { return m_ready; }

  // The new material price of the project table's current line. material comes back unchanged when the
  // position is not in the catalogue (box "Rohstoff-Korrekturwert-Berechnung") or the tables are not ready.
  double ZUSCHLAGKORREKTURWERT(double material);

 private:
  double billPrice(const std::string& positionNumber);

  Prompter& m_owner;
  Context& m_context;
  bool m_bill = false;
  bool m_ready = true;
  GlobalTables m_tables;  // the bill tables of the pass
};

}  // namespace common::project
