// The formats of the window's pages and the writer each one has.
#include "common/export/run/export_writer.h"

#include "common/export/formats/datanorm4_export.h"
#include "common/export/formats/gaeb2000_export.h"
#include "common/export/formats/gaeb90_export.h"
#include "common/export/formats/gaebxml_export.h"
#include "common/export/lists/list_exports.h"
#include "common/export/formats/norm0196_export.h"
#include "common/export/formats/qor87_export.h"
#include "common/export/formats/zvehnorm1094_export.h"
#include "common/export/formats/zvehnorm2000_export.h"

namespace common::exports {

// Maps what the user has chosen in the window to an ExportFormat, and that format to the object
// that produces its output. chosenFormat looks at the page first and then tests its buttons in
// ascending order, so the lowest set button wins: with buttons 6 and 11 both set on the Gaeb page
// the result is Gaeb90. The Info page, or a page with none of its tested buttons set, gives None.
// GenerationRun then asks isDirectOutput which of the two factories to call, and takes a null
// pointer from it as a format that is not available.
ExportFormat chosenFormat(const ConverterState& state) {
  const auto anyOf = [&](int first, int last) {
    for (int n = first; n <= last; ++n) {
      if (state.button(n)) return true;
    }
    return false;
  };
  switch (state.page) {
    case FormatPage::RireEldanorm:
      if (state.button(1)) return ExportFormat::Zvehnorm2000;
      if (state.button(2)) return ExportFormat::Norm0196;
      if (state.button(3)) return ExportFormat::Zvehnorm1094;
      if (state.button(4)) return ExportFormat::Qor87;
      return ExportFormat::None;
    case FormatPage::Datanorm:
      return state.button(1) ? ExportFormat::Datanorm4 : ExportFormat::None;
    case FormatPage::Gaeb:
      if (anyOf(6, 9)) return ExportFormat::Gaeb90;
      if (anyOf(11, 14)) return ExportFormat::Gaeb2000;
      if (anyOf(21, 24)) return ExportFormat::GaebXml;
      return ExportFormat::None;
    case FormatPage::Csv:
      if (state.button(1)) return ExportFormat::CsvPositions;
      if (state.button(2)) return ExportFormat::CsvSearchTree;
      if (state.button(3)) return ExportFormat::DatwrgSearchTree;
      return ExportFormat::None;
    case FormatPage::Articles:
      if (state.button(1) || state.button(2)) return ExportFormat::ArticleList;
      if (state.button(3)) return ExportFormat::Datpreis;
      if (state.button(4)) return ExportFormat::Datwrg;
      return ExportFormat::None;
    case FormatPage::Info:
      return ExportFormat::None;
  }
  return ExportFormat::None;
}

// Depends on the order of the enumerators in ExportFormat: None and the formats with an
// ExportWriter have to stand before CsvPositions, the list outputs from it onwards. A writer
// format placed after CsvPositions would be sent to makeDirectOutput, get null there and be
// reported as not available.
bool isDirectOutput(ExportFormat format) { return format >= ExportFormat::CsvPositions; }

// Each format's writer registers here with one case.
std::unique_ptr<ExportWriter> makeExportWriter(ExportFormat format, ExportRun& run) {
  switch (format) {
    case ExportFormat::Zvehnorm2000:
      return std::make_unique<Zvehnorm2000Export>(run);
    case ExportFormat::Norm0196:
      return std::make_unique<Norm0196Export>(run);
    case ExportFormat::Zvehnorm1094:
      return std::make_unique<Zvehnorm1094Export>(run);
    case ExportFormat::Qor87:
      return std::make_unique<Qor87Export>(run);
    case ExportFormat::Datanorm4:
      return std::make_unique<Datanorm4Export>(run);
    case ExportFormat::Gaeb90:
      return std::make_unique<Gaeb90Export>(run);
    case ExportFormat::Gaeb2000:
      return std::make_unique<Gaeb2000Export>(run);
    case ExportFormat::GaebXml:
      return std::make_unique<GaebXmlExport>(run);
    // A format without a case ends here; the run answers the null with its message and stops
    // before it locks the window.
    default:
      return nullptr;
  }
}

// The list outputs share one class and differ only in the second argument, so a further list needs
// a case here and an enumerator at or after CsvPositions.
std::unique_ptr<DirectOutput> makeDirectOutput(ExportFormat format, ExportRun& run) {
  switch (format) {
    case ExportFormat::CsvPositions:
      return std::make_unique<ListOutput>(run, DRUCKCSV);
    case ExportFormat::CsvSearchTree:
      return std::make_unique<ListOutput>(run, DRUCKCSV_SUCHBAUM);
    case ExportFormat::DatwrgSearchTree:
      return std::make_unique<ListOutput>(run, DRUCK_DATWRG_SUCHBAUM);
    case ExportFormat::ArticleList:
      return std::make_unique<ListOutput>(run, DRUCK_ARTIKEL);
    case ExportFormat::Datpreis:
      return std::make_unique<ListOutput>(run, DRUCK_DATPREIS);
    case ExportFormat::Datwrg:
      return std::make_unique<ListOutput>(run, DRUCK_DATWRG);
    default:
      return nullptr;
  }
}

}  // namespace common::exports
