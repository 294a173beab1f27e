/*
 * Writes the header records for the four variants of the RireEldanorm page and nothing for other
 * pages. VORLAUF collects the shared data in a NormHeader, then the first pressed button selects a
 * block, which goes through the files its check boxes ask for. Each line passes through
 * HeaderWriter, and a false from it ends the block at once, leaving earlier lines in place. Only
 * block2000 changes state, through SATZART, which extends the display of record kinds.
 */
#include "common/export/header_records.h"

#include <cstdint>
#include <string>

#include "common/files/record_io.h"
#include "common/norm/eldanorm2000_writer.h"
#include "common/norm/norm_file_writer.h"
#include "common/norm/norm0196_writer.h"
#include "common/norm/qor87_writer.h"
#include "common/norm/zvehnorm1094_writer.h"
#include "common/norm/zvehnorm2000_writer.h"
#include "common/tables/table_objects.h"

namespace common::exports {

namespace {

using norm::NormHeader;

// Slot numbers of OutputFiles; a further file needs a slot in that array as well.
enum File { Positions = 0, MaterialLinks, ConstructionTimes, References, Articles };

// Writes lines to the output files; stops at the first failure.
class HeaderWriter {
 public:
  HeaderWriter(Prompter& owner, Context& context, const OutputFiles& files)
      : m_owner(owner), m_context(context), m_files(files) {}

  // A line built as text (UTF-8), written in Windows-1252 and converted to OEM by BIN_W when asked.
  bool text(File file, const std::string& line, bool converted) {
    return bytes(file, norm::encodedLine(line, true), converted);
  }

  // A line already in its bytes.
  bool bytes(File file, const std::string& line, bool converted = false) {
    platform::RecordFile* handle = m_files[file];
    // A null slot has to be caught before the dereference below. It ends like a failed write:
    // cancel flag set, user told, false returned.
    if (handle == nullptr) {
      m_context.cancel = true;
      m_owner.message(MessageKind::Error, "", "Schreib-Fehler in Binär-Datei !\r\nDie Datei wurde nicht angelegt.");
      return false;
    }
    return BIN_W(m_owner, m_context, *handle, line, line.size(), converted, "");
  }

 private:
  Prompter& m_owner;
  Context& m_context;
  const OutputFiles& m_files;
};

NormHeader headerOf(const Context& context, const ConverterState& state, std::string_view creationDate) {
  NormHeader header;
  header.entries = state.AVK;
  header.creationDate = std::string(creationDate);
  header.catalogueYear = state.catalogueYear;
  // basis is indexed by quotation slot, so it must be at least as long as header.quotations.
  for (std::size_t i = 0; i < header.quotations.size(); ++i) {
    header.quotations[i] = context.settings.rawMaterials.basis[i].basis;
    header.quotationKinds[i] = context.settings.rawMaterials.basis[i].kind;
  }
  return header;
}

bool block2000(HeaderWriter& out, ConverterState& state, const NormHeader& header) {
  const std::string& version = state.displays.formatVersion;
  // The text is fixed here; an 'N' that SATZART adds further down changes the display but not this
  // record.
  const std::string record = norm::zvehnorm2000::headerRecord(header, version, state.displays.recordKinds);
  if (state.checkBox(16) && !out.text(References, record, false)) return false;
  if (state.checkBox(2)) {
    if (!out.text(Positions, record, state.LASCII)) return false;
    for (int material = 1; material <= 2; ++material) {
      const std::string& quotation = header.quotations[static_cast<std::size_t>(material - 1)];
      // With an empty first and a filled second quotation, material 1 is skipped, material 2 gets
      // its record and 'N' is added to the display.
      if (quotation.empty()) continue;
      if (!out.text(Positions, norm::zvehnorm2000::quotationRecord(material, quotation), false)) return false;
      SATZART(state, 'N');
    }
  }
  // The article header reads the article kinds, not the record kinds used above. With either box
  // off the block ends in success without touching the article file.
  if (state.checkBox(1) && state.checkBox(6)) {
    return out.text(Articles, norm::eldanorm2000::headerRecord(header, version, state.displays.articleKinds),
                    state.LASCII);
  }
  return true;
}

// The files after the positions file, with their check boxes and information entries.
struct LinkedFile {
  File file;
  int checkBox;
  int infoEntry;
  std::string_view order;
};
// A row added here takes effect in both block0196 and block1094. Box and information entry are
// separate columns, although the box number is one higher in each of these rows.
constexpr LinkedFile kLinkedFiles[] = {{MaterialLinks, 3, 2, norm::norm0196::kOrderMaterialLinks},
                                       {ConstructionTimes, 4, 3, norm::norm0196::kOrderConstructionTimes},
                                       {References, 5, 4, norm::norm0196::kOrderReferences}};

bool block0196(HeaderWriter& out, const ConverterState& state, const NormHeader& header) {
  namespace f = norm::norm0196;
  const bool oem = state.LASCII;
  const std::string customer = f::customerRecord(header);
  if (state.checkBox(2)) {
    if (!out.text(Positions, f::headerRecord(header, 1, f::kOrderPositions), oem)) return false;
    if (!out.text(Positions, customer, oem)) return false;
    // Conversion is fixed to false for the quotation record, so LASCII does not affect it.
    if (!out.text(Positions, f::quotationRecord(header), false)) return false;
  }
  // With box 1 off the block is done after the positions file, and the boxes 3 to 6 have no
  // effect.
  if (!state.checkBox(1)) return true;
  for (const LinkedFile& linked : kLinkedFiles) {
    if (!state.checkBox(linked.checkBox)) continue;
    if (!out.text(linked.file, f::headerRecord(header, linked.infoEntry, linked.order), oem)) return false;
    if (!out.text(linked.file, customer, oem)) return false;
  }
  if (state.checkBox(6)) {
    if (!out.text(Articles, f::articleHeaderRecord(header), oem)) return false;
    if (!out.text(Articles, f::articleCustomerRecord(header), oem)) return false;
  }
  return true;
}

bool block1094(HeaderWriter& out, const ConverterState& state, const NormHeader& header) {
  namespace f = norm::zvehnorm1094;
  // Built once and written to the positions file and each linked file asked for; the article file
  // gets a customer record of its own.
  const std::string customer = f::customerRecord(header);
  if (state.checkBox(2)) {
    if (!out.bytes(Positions, f::headerRecord(header, 1))) return false;
    if (!out.bytes(Positions, customer)) return false;
    if (!out.bytes(Positions, f::quotationRecord(header))) return false;
  }
  if (!state.checkBox(1)) return true;
  for (const LinkedFile& linked : kLinkedFiles) {
    if (!state.checkBox(linked.checkBox)) continue;
    if (!out.bytes(linked.file, f::headerRecord(header, linked.infoEntry))) return false;
    if (!out.bytes(linked.file, customer)) return false;
  }
  if (state.checkBox(6)) {
    if (!out.bytes(Articles, f::articleHeaderRecord(header))) return false;
    if (!out.bytes(Articles, f::articleCustomerRecord(header))) return false;
  }
  return true;
}

bool block1987(HeaderWriter& out, const Context& context, const ConverterState& state, const NormHeader& header) {
  if (!state.checkBox(2)) return true;
  if (!out.text(Positions, norm::qor87::infoLines(header), state.LASCII)) return false;
  const TableObject& catalogue = context.tables.H_Server;
  // SERVER_OK has to be asked before the table is dereferenced. Without an open catalogue the
  // count line states 0 records.
  const std::uint32_t records = SERVER_OK(catalogue) ? catalogue->recordCount() : 0;
  return out.text(Positions, norm::qor87::countLine(header, records), state.LASCII);
}

}  // namespace

void SATZART(ConverterState& state, char letter, char target) {
  std::string& kinds = target == 'Z' ? state.displays.recordKinds : state.displays.articleKinds;
  // Adding 'N' to "VA" gives "VAN", and adding it again changes nothing. Any target other than 'Z'
  // goes to the article display.
  if (kinds.find(letter) == std::string::npos) kinds += letter;
}

bool VORLAUF(Prompter& owner, Context& context, ConverterState& state, const OutputFiles& files,
             std::string_view creationDate) {
  // Another page is no failure: the result is true, and neither the files nor the settings are
  // touched.
  if (state.page != FormatPage::RireEldanorm) return true;
  HeaderWriter out(owner, context, files);
  const NormHeader header = headerOf(context, state, creationDate);
  // The order of the tests decides when several buttons are pressed: with 2 and 3 both down,
  // block0196 runs and block1094 does not.
  if (state.button(1)) return block2000(out, state, header);
  if (state.button(2)) return block0196(out, state, header);
  if (state.button(3)) return block1094(out, state, header);
  if (state.button(4)) return block1987(out, context, state, header);
  return true;
}

}  // namespace common::exports
