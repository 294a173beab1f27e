// The import dialog as the import runs see it: its options, its display fields, its log and its record-
// error question. NORMEIN_WND implements it; tests use a scripted host that records every line and field.
// The runs call it from the GUI thread only; the host must outlive the run.
#pragma once

#include <array>
#include <string>

#include "common/import/run/raw_material_entry.h"
#include "common/strings/string_list.h"

namespace common::import {

// The import mode of the dialog's radio buttons 105 to 108.
enum class ImportMode { Positions = 105, SupplierData = 106, PricesOnly = 107, LinkOriginal = 108 };

class ImportHost {
 public:
  virtual ~ImportHost() = default;

  // --- Options -------------------------------------------------------------------------------------
  virtual ImportMode mode() const = 0;
  // The current text of the supplier box 102 ("GH01 <> Name"); the runs take its first 4 characters.
  virtual std::string supplierText() const = 0;
  // Box 117 "Dateiformat = ASCII / markiert = ANSI": ticked, the file is read without the OEM conversion.
  virtual bool ansiFile() const = 0;
  virtual void setAnsiFile(bool ticked) = 0;
  // Box 118 "Zeichenfehler Anzeige ein" and box 119 "DATANORM Feld-Fehler-Abbruch ein".
  virtual bool characterCheck() const = 0;
  virtual bool datanormFieldAbort() const = 0;
  // Box 111 "mit VUZE-GH Kürzel verknüpfen" and edit 112, the VUZE supplier code (at most 3 characters).
  virtual bool linkByVuzeCode() const = 0;
  virtual std::string vuzeCode() const = 0;

  // --- Display -------------------------------------------------------------------------------------
  virtual void setRecordText(const std::string& text) = 0;  // field 146: the record just read
  // Whether field 146 is shown at all; a run without it need not make the record's text.
  virtual bool showsRecordText() const { return true; }
  virtual void setLineNumber(long number) = 0;             // field 148 "gelesen Satz"
  virtual void setRecordCount(long count) = 0;             // field 149 "von"
  virtual void setWritten(long count) = 0;                 // field 150 "geschrieben"
  virtual void setElapsed(const std::string& hhmmss) = 0;  // field 152 "Einlesezeit Sek."
  virtual void setProgress(int percent) = 0;               // bar 124, range 1 to 100
  // Lets pending window events run; the dialog's Cancel button sets the context's cancel flag meanwhile.
  virtual void processEvents() = 0;
  // The running mark _LTURN: while it is on, Cancel only sets the cancel flag.
  virtual void setRunning(bool running) = 0;
  // Whether the run tells its end ("Das Einlesen der Datei ... wurde durch das Datei-Ende beendet.") in a
  // box; the log line is written either way.
  virtual bool endBox() const { return true; }

  // --- Log and questions ---------------------------------------------------------------------------
  // SCHREIBPROT: writes text + CR LF to the import log; unless kind is 2 it counts one error in field 151.
  virtual void SCHREIBPROT(const std::string& text, int kind = 1) = 0;
  // TB: logs text through SCHREIBPROT and asks "Fehler in Satz " + line, text + CR LF CR LF + "Soll der
  // Einlesevorgang abgebrochen werden ?". False when the user answers Yes (abort), true otherwise.
  virtual bool TB(long line, const std::string& text) = 0;
  // ZEICHENPRUEF: logs the characters of text that are not allowed (only while box 118 is ticked).
  virtual void ZEICHENPRUEF(const std::string& text, long record) = 0;
  // PRUEFZV2000: the header check of ZVEHNORM 2000 (fields 2 to 10); logs and shows each fault itself.
  virtual bool PRUEFZV2000(const StringList& fields) = 0;
  // PRUEFEV2000: the header check of ELDANORM 2000 (fields 2 to 6).
  virtual bool PRUEFEV2000(const StringList& fields) = 0;
  // PRUEFZVK96 / PRUEFEVK96: the header checks of ZVEHNORM / ELDANORM 01/96 (header and control record as
  // read, UTF-8).
  virtual bool PRUEFZVK96(const std::string& header, const std::string& control) = 0;
  virtual bool PRUEFEVK96(const std::string& header, const std::string& control) = 0;

  // --- Manual entry --------------------------------------------------------------------------------
  // The raw materials' base values that a DATANORM 4 catalogue does not carry: the list (kind and basis of
  // four rows) as the entry leaves it. Without an entry window the entry's preset values stand.
  virtual void enterRawMaterialBases(std::array<RawMaterialBasis, 4>& list) { list = rawMaterialEntryPreset(); }
};

}  // namespace common::import
