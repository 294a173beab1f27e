/*
 * Writes the header lines that open the output files of a converter run. VORLAUF picks one block
 * function by page and pressed button; headerOf gathers entries, quotations and dates for it, or
 * gaebHeader the project, currency and tax data for GAEB. The block has its lines built by the
 * norm writers and passes them to HeaderWriter, returning at the first false. The GAEB blocks also
 * set the counters in state from which the item output goes on, so VORLAUF has to run before the
 * first item.
 */
#include "common/export/header/header_records.h"

#include <cstdint>
#include <string>

#include "common/export/formats/gaeb_export.h"
#include "common/files/record_io.h"
#include "common/norm/datanorm_writer.h"
#include "common/norm/gaeb2000_format.h"
#include "common/norm/gaeb2000_writer.h"
#include "common/norm/gaeb90_writer.h"
#include "common/norm/gaebxml_format.h"
#include "common/norm/gaebxml_writer.h"
#include "common/norm/eldanorm2000_writer.h"
#include "common/norm/norm_file_writer.h"
#include "common/norm/norm0196_writer.h"
#include "common/norm/qor87_writer.h"
#include "common/norm/zvehnorm1094_writer.h"
#include "common/norm/zvehnorm2000_writer.h"
#include "common/project/head_dialog.h"
#include "common/tables/table_objects.h"

namespace common::exports {

namespace {

using norm::NormHeader;

// The values index OutputFiles, so their order must match the order in which the run fills that
// array.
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
    // BIN_W is not reached in this branch, so the cancel flag and the message have to be set here.
    // It happens when a box asks for a file the run has not created.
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
  // Runs over the quotation slots of the header, so the raw material list of the settings must
  // hold at least as many entries.
  for (std::size_t i = 0; i < header.quotations.size(); ++i) {
    header.quotations[i] = context.settings.rawMaterials.basis[i].basis;
    header.quotationKinds[i] = context.settings.rawMaterials.basis[i].kind;
  }
  return header;
}

bool block2000(HeaderWriter& out, ConverterState& state, const NormHeader& header) {
  const std::string& version = state.displays.formatVersion;
  // Built once, before the loop below can add 'N' to the record kinds, so both files get the kinds
  // known at this point. The references file takes the record unconverted, the positions file
  // follows LASCII.
  const std::string record = norm::zvehnorm2000::headerRecord(header, version, state.displays.recordKinds);
  if (state.checkBox(16) && !out.text(References, record, false)) return false;
  if (state.checkBox(2)) {
    if (!out.text(Positions, record, state.LASCII)) return false;
    for (int material = 1; material <= 2; ++material) {
      // The record counts materials from 1 and the array from 0: material 2 reads quotations[1]. A
      // material without a quotation gives neither a record nor the letter 'N'.
      const std::string& quotation = header.quotations[static_cast<std::size_t>(material - 1)];
      if (quotation.empty()) continue;
      if (!out.text(Positions, norm::zvehnorm2000::quotationRecord(material, quotation), false)) return false;
      SATZART(state, 'N');
    }
  }
  // Box 6 has an effect only together with box 1, as in the other blocks that write an article
  // file.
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
// Each row ties a file to its box and its information entry: box 4 puts entry 3 into the
// construction times file. block0196 uses all four columns, block1094 leaves the order text aside.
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
    // This record goes out unconverted even when LASCII is set, unlike the two lines before it.
    if (!out.text(Positions, f::quotationRecord(header), false)) return false;
  }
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

// The norm writer delivers finished bytes here, so the lines go through bytes() and LASCII has no
// influence. Sending them through text() would encode them a second time.
bool block1094(HeaderWriter& out, const ConverterState& state, const NormHeader& header) {
  namespace f = norm::zvehnorm1094;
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
  // A catalogue table that is not open counts as 0 records; the count line is written all the
  // same.
  const std::uint32_t records = SERVER_OK(catalogue) ? catalogue->recordCount() : 0;
  return out.text(Positions, norm::qor87::countLine(header, records), state.LASCII);
}

bool blockDatanorm4(HeaderWriter& out, const ConverterState& state, const NormHeader& header) {
  namespace f = norm::datanorm::v4;
  const std::string customer = f::customerRecord(header.entry(13));
  // Writes the header and then the customer record, which is left out when its text is empty. The
  // && keeps the second write from running after a failed first one.
  const auto write = [&](File file, int infoEntry) {
    return out.text(file, f::headerRecord(header.creationDate, header.entry(infoEntry), header.entry(6)),
                    state.LASCII) &&
           (customer.empty() || out.text(file, customer, state.LASCII));
  };
  if (state.checkBox(2) && !write(Positions, 1)) return false;
  if (!state.checkBox(1)) return true;
  if (state.checkBox(3) && !write(MaterialLinks, 2)) return false;
  if (state.checkBox(4) && !write(ConstructionTimes, 3)) return false;
  // Box 5 is not asked in this block, so the references file gets no header in this format.
  return !state.checkBox(6) || write(Articles, 5);
}

// The date comes from state.fileDate, not from the creation date given to VORLAUF. The local
// NormHeader serves only to read AVK by entry number: 1 for the information text, 7 for the
// originator, 11 for the recipient.
norm::gaeb::GaebHeader gaebHeader(const Context& context, const ConverterState& state, const RunProject& project,
                                  int phase) {
  NormHeader entries;
  entries.entries = state.AVK;
  norm::gaeb::GaebHeader header;
  header.phase = phase;
  header.date = state.fileDate.text();
  header.time = project.time;
  header.information = entries.entry(1);
  header.originName = entries.entry(7);
  header.recipientName = entries.entry(11);
  header.projectName = project.name;
  header.projectDescription = project.description;
  header.currency = context.settings.Waehrung;
  header.vat = context.settings.MWST;
  header.outlinePattern = context.edition.POSNR_SCHEMA;
  header.suppressBlanks = state.suppressBlanks;
  return header;
}

constexpr std::size_t kGaeb90DescriptionWidth = 72;

bool blockGaeb90(HeaderWriter& out, ConverterState& state, const norm::gaeb::GaebHeader& header) {
  // The description is handed over as separate lines, wrapped at word ends. NTURN goes along from
  // state, where the counter stays for the records that follow.
  const std::vector<std::string> description = project::wrapWords(header.projectDescription, kGaeb90DescriptionWidth);
  return out.text(Positions, norm::gaeb90::headerLines(header, description, state.NTURN), state.LASCII);
}

// Written in Windows-1252 like the position blocks, whatever the conversion flag says.
bool blockGaeb2000(HeaderWriter& out, ConverterState& state, const norm::gaeb::GaebHeader& header) {
  const std::string text = norm::gaeb2000::headerLines(header);
  const int bill = norm::gaeb2000::billBlockNumber(header.phase);
  // The counters follow from the bill block number: if it is 5, N1 becomes 6 and N2 becomes 9.
  // They are set before the write, so they hold these values even when it fails.
  state.billBlock = static_cast<std::uint32_t>(bill);
  state.N1 = state.billBlock + 1;
  state.X = norm::gaeb2000::kBillContentDepth;
  state.N2 = state.billBlock + 4;
  state.N3 = 0;
  return out.text(Positions, text, false);
}

// Written in ISO-8859-1 like the items, whatever the conversion flag says.
bool blockGaebXml(HeaderWriter& out, ConverterState& state, const norm::gaeb::GaebHeader& header) {
  // X stays 0 when the write fails and gets the body depth once the header is in the file.
  // GaebXmlExport takes X as its nesting depth and N1 as its last id, so both must be set before
  // the first item.
  state.X = 0;
  if (!out.bytes(Positions, norm::gaebxml::fileBytes(norm::gaebxml::headerLines(header)))) return false;
  state.X = static_cast<std::uint32_t>(norm::gaebxml::bodyDepth(header));
  state.N1 = norm::gaebxml::kBillId;
  return true;
}

// Only the positions file gets a header.
bool blockGaeb(HeaderWriter& out, const Context& context, ConverterState& state, const RunProject& project) {
  const gaeb::GaebChoice choice = gaeb::gaebChoice(state);
  // Without a positions file the XML counters are still reset, so values from an earlier run do
  // not remain in state. The other formats leave state as it is.
  if (!state.checkBox(2)) {
    if (choice.format == gaeb::GaebFormat::Xml) {
      state.X = 0;
      state.N1 = norm::gaebxml::kBillId;
    }
    return true;
  }
  switch (choice.format) {
    case gaeb::GaebFormat::Gaeb90:
      return blockGaeb90(out, state, gaebHeader(context, state, project, choice.phase));
    case gaeb::GaebFormat::Gaeb2000:
      return blockGaeb2000(out, state, gaebHeader(context, state, project, choice.phase));
    case gaeb::GaebFormat::Xml:
      return blockGaebXml(out, state, gaebHeader(context, state, project, choice.phase));
    default:
      return true;
  }
}

}  // namespace

void SATZART(ConverterState& state, char letter, char target) {
  std::string& kinds = target == 'Z' ? state.displays.recordKinds : state.displays.articleKinds;
  // A letter is added once: two quotations in block2000 still leave a single 'N'.
  if (kinds.find(letter) == std::string::npos) kinds += letter;
}

bool VORLAUF(Prompter& owner, Context& context, ConverterState& state, const OutputFiles& files,
             std::string_view creationDate, const RunProject& project) {
  HeaderWriter out(owner, context, files);
  switch (state.page) {
    case FormatPage::RireEldanorm: {
      const NormHeader header = headerOf(context, state, creationDate);
      // The buttons are tested in the same order as in headerVariant, so with several pressed the
      // block written belongs to the variant whose entries are read there.
      if (state.button(1)) return block2000(out, state, header);
      if (state.button(2)) return block0196(out, state, header);
      if (state.button(3)) return block1094(out, state, header);
      if (state.button(4)) return block1987(out, context, state, header);
      return true;
    }
    case FormatPage::Datanorm:
      // Without button 1 the right side is not evaluated: no header is gathered, nothing is
      // written and the result is true.
      return !state.button(1) || blockDatanorm4(out, state, headerOf(context, state, creationDate));
    case FormatPage::Gaeb:
      return blockGaeb(out, context, state, project);
    default:
      return true;
  }
}

}  // namespace common::exports
