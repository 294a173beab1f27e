// Writing the 2000 A, 01/96 and 10/94 positions files over the generated catalogue: the bare pass reads, for
// every position of QOR.DBF, the fields the positions file carries; a writer pass reads the same and builds
// and encodes its records (01/96 and 10/94: "H" and the "T" records of the pre-text and long text wrapped at
// 40). The bill of material is not part of it: its collection belongs to the generation run, whose 2000 A
// run with the bill over the whole catalogue as a project is measured against its own bare pass below, and so
// are the 01/96 and the 10/94 (with ELDANORM 05/90) runs with the bill, all five files, over the same project.
// GAEB DA XML DA86: a 5,000-line project sorted into its copy and written by our writer, against the same
// items built as a pugixml element tree and saved to a file, in the same run. GAEB 90 and GAEB 2000 DA86:
// the whole catalogue as a project, against a pass that reads the same tables.
// DATANORM 4 with bill, all four files: the whole catalogue as a project, against a pass that reads the same
// table records.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_size.h"
#include "bench/generated_data.h"
#include "common/article/article_record.h"
#include "common/calc/project_transfer.h"
#include "common/catalog/work_tables.h"
#include "common/domain/pre_text_table.h"
#include "common/export/run/bill_collection.h"
#include "common/export/formats/datanorm4_export.h"
#include "common/export/run/export_rows.h"
#include "common/export/run/export_tables.h"
#include "common/export/run/export_writer.h"
#include "common/export/formats/gaeb_export.h"
#include "common/export/formats/gaebxml_export.h"
#include "common/export/run/generation_log.h"
#include "common/export/run/generation_run.h"
#include "common/export/header/header_data.h"
#include "common/export/header/header_records.h"
#include "common/files/record_io.h"
#include "common/norm/norm0196_writer.h"
#include "common/norm/norm_file_writer.h"
#include "common/norm/norm_text.h"
#include "common/norm/zvehnorm1094_writer.h"
#include "common/norm/zvehnorm2000_writer.h"
#include "common/strings/text.h"
#include "common/tables/scoped_reads.h"
#include "common/tables/table_fields.h"
#include "dbf/table.h"
#include "tests/support/quiet_run_window.h"

namespace {

namespace zv = common::norm::zvehnorm2000;

std::string memo(const dbf::Table& table, const char* name) {
  std::string text;
  return table.getMemo(name, text).ok() ? text : std::string();
}

zv::Position readPosition(const dbf::Table& table) {
  zv::Position p;
  p.number = common::fieldText(table, "LPOSNR");
  p.iln = common::fieldText(table, "ILN");
  p.running = common::fieldText(table, "LFDNR");
  p.unit = common::fieldText(table, "MEH");
  p.wageGroup = common::fieldText(table, "LOHNGR");
  p.minutes = common::fieldNumber(table, "AE");
  p.material = common::fieldNumber(table, "MAT");
  p.base = common::fieldNumber(table, "GRUND");
  for (int n = 1; n <= 4; ++n) {
    const std::string digit = std::to_string(n);
    p.slots[static_cast<std::size_t>(n - 1)] = {common::fieldText(table, "ROHART" + digit),
                                                common::fieldText(table, "ROHGEW" + digit),
                                                common::fieldText(table, "ROHKORR" + digit)};
  }
  p.info = common::fieldText(table, "INFO");
  p.shortText = memo(table, "KNOTIZ");
  p.preText = memo(table, "NOTIZ");
  p.longText = memo(table, "PNOTIZ");
  return p;
}

class EncodedLines final : public common::norm::LineOutput {
 public:
  bool write(std::string_view line, bool converted) override {
    bytes += common::norm::encodedLine(line, !converted);
    return true;
  }
  std::string bytes;
};

// The positions of the catalogue, each read and, with write, written.
void positionsFile(benchmark::State& state, bool write) {
  static bench::GeneratedData data("export", "QOR_EXPORT_BENCH_ARTICLES");
  std::unique_ptr<dbf::Table> table;
  bench::check(dbf::Table::open(data.context.folders.data / "QOR.DBF", {}, table));
  const zv::GroupNames names = [](const std::string&) { return std::optional<std::string>(); };
  zv::PositionOptions options;
  std::size_t positions = 0;
  for (auto _ : state) {
    zv::PositionRun run;
    EncodedLines out;
    positions = 0;
    for (bench::check(table->goTop()); !table->eof(); bench::check(table->skip(1)), ++positions) {
      const zv::Position position = readPosition(*table);
      if (write) {
        if (!zv::writePosition(data.context, position, options, run, names, out)) std::abort();
      } else {
        benchmark::DoNotOptimize(position);
      }
    }
    benchmark::DoNotOptimize(out.bytes);
  }
  state.counters["positions"] = static_cast<double>(positions);
}

void BM_Positions2000BarePass(benchmark::State& state) { positionsFile(state, false); }
void BM_Positions2000File(benchmark::State& state) { positionsFile(state, true); }

std::vector<std::string> wrapped(const std::string& text) {
  std::vector<std::string> lines;
  if (common::alltrim(text).empty()) return lines;
  for (const common::norm::MemoLine& line : common::norm::memoLines(common::alltrim(text), 40)) {
    lines.push_back(line.text);
  }
  return lines;
}

common::norm::CataloguePosition cataloguePosition(const zv::Position& p) {
  common::norm::CataloguePosition position{{p.number, p.iln, p.running}, p.info, p.minutes, p.material, {}};
  for (std::size_t n = 0; n < position.rawMaterials.size(); ++n) {
    position.rawMaterials[n] = {p.slots[n].kind, p.slots[n].weight};
  }
  return position;
}

// The 01/96 or 10/94 positions file of the catalogue: each position's "H" and "T" records, encoded.
void blockPositionsFile(benchmark::State& state, bool version1094) {
  static bench::GeneratedData data("export", "QOR_EXPORT_BENCH_ARTICLES");
  std::unique_ptr<dbf::Table> table;
  bench::check(dbf::Table::open(data.context.folders.data / "QOR.DBF", {}, table));
  std::size_t positions = 0;
  for (auto _ : state) {
    std::string bytes;
    std::string previous;
    positions = 0;
    for (bench::check(table->goTop()); !table->eof(); bench::check(table->skip(1)), ++positions) {
      const zv::Position p = readPosition(*table);
      const common::norm::CataloguePosition position = cataloguePosition(p);
      const bool repeated = p.preText == previous;
      previous = p.preText;
      if (version1094) {
        namespace f = common::norm::zvehnorm1094;
        const auto lines = common::norm::textLines(wrapped(p.preText), wrapped(p.longText), f::preTextKind(repeated));
        bytes += f::positionRecord(position, lines.empty() ? nullptr : &lines[0]);
        for (std::size_t i = 1; i < lines.size(); i += 2) {
          bytes += f::textRecord(p.number, lines[i], i + 1 < lines.size() ? &lines[i + 1] : nullptr);
        }
      } else {
        namespace f = common::norm::norm0196;
        const auto lines = common::norm::textLines(wrapped(p.preText), wrapped(p.longText), f::preTextKind(repeated));
        bytes += common::norm::encodedLine(f::positionRecord(position), false);
        for (std::size_t i = 0; i < lines.size(); i += 2) {
          const auto* second = i + 1 < lines.size() ? &lines[i + 1] : nullptr;
          bytes += common::norm::encodedLine(f::textRecord(position.key, lines[i], second), false);
        }
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["positions"] = static_cast<double>(positions);
}

void BM_Positions0196File(benchmark::State& state) { blockPositionsFile(state, false); }
void BM_Positions1094File(benchmark::State& state) { blockPositionsFile(state, true); }

// The catalogue's tables open as a run opens them and two projects in reverse order (so that the sort has
// work), quantity 2 each: "GAEB" of the first 5,000 positions and "GAEBALL" of the whole catalogue; the
// GAEB page on "GAEB XML - DA86".
struct GaebProject {
  static inline const std::uint32_t kLines = bench::scaled(5000);
  bench::GeneratedData data{"gaebxml", "QOR_EXPORT_BENCH_ARTICLES"};
  common::exports::ConverterState state;
  std::uint32_t catalogueLines = 0;

  GaebProject() {
    common::Context& context = data.context;
    state.page = common::exports::FormatPage::Gaeb;
    state.LBUTTON.assign(24, false);
    state.LBUTTON[23] = true;
    state.LCHECKBOX.assign(26, false);
    state.LCHECKBOX[1] = true;
    state.AVK = common::exports::headerEntries(common::exports::LESVKSTANDARD());
    state.fileDate = common::Date::fromYmd(2026, 12, 19);
    if (!common::exports::OPENDATABASES(data.prompter, context, state)) std::abort();
    catalogueLines = context.tables.H_Server->recordCount();
    makeProject("GAEB", kLines);
    makeProject("GAEBALL", catalogueLines);
  }

  // The project name of lines positions from the last of them back to the first.
  void makeProject(const std::string& name, std::uint32_t lines) {
    common::Context& context = data.context;
    if (!common::catalog::CREATEPROJEKT(data.prompter, context, name)) std::abort();
    std::unique_ptr<dbf::Table> project;
    bench::check(dbf::Table::open(projectFile(name), {}, project));
    dbf::Table& catalogue = *context.tables.H_Server;
    for (std::uint32_t recno = lines; recno >= 1; --recno) {
      bench::check(catalogue.goTo(recno));
      bench::check(project->appendBlank());
      bench::check(project->putString("LPOSNR", common::fieldText(catalogue, "LPOSNR")));
      bench::check(project->putNumber("MENGE", 2));
      bench::check(project->putNumber("AE60", common::fieldNumber(catalogue, "AE")));
      bench::check(project->putNumber("MAT", common::fieldNumber(catalogue, "MAT")));
      bench::check(project->putNumber("MATPROZ", 15));
      bench::check(project->putNumber("LOHNSTD", 52.5));
    }
    bench::check(project->close());
  }

  std::filesystem::path projectFile(const std::string& name = "GAEB") const {
    return data.context.folders.data / ("Projekt/" + name + ".DBF");
  }

  void press(int button) {
    state.LBUTTON.assign(24, false);
    state.LBUTTON[static_cast<std::size_t>(button - 1)] = true;
  }

  // The project opened as D_Server and sorted by writer, the counters as the run sets them.
  dbf::Table& sortedProject(common::exports::ExportWriter& writer, const std::string& name = "GAEB") {
    common::Context& context = data.context;
    context.tables.D_Server = common::OPEN_SERVER(data.prompter, context, projectFile(name));
    if (!writer.sortProject()) std::abort();
    state.CPOSNR = "000000";
    state.NTURN = 0;
    return *context.tables.D_Server;
  }

  common::exports::GenerationLog log{data.prompter, data.context};
  common::exports::BillCollection bill{data.prompter, data.context, state, {}};
  common::exports::ExportRun run{data.prompter, data.context, state, bill, log};
};

GaebProject& gaebProject() {
  static GaebProject project;
  return project;
}

// A GAEB file of a project as the run writes it, through the writer the run gets for the button: the
// sorted copy, the header, every line, the closing lines; GAEB 90 converted to code page 850 (LASCII, which
// the other writers leave set). Returns the file.
std::filesystem::path writeGaebFile(GaebProject& p, int button, const std::string& projectName) {
  common::Context& context = p.data.context;
  p.press(button);
  p.state.LASCII = true;
  const std::filesystem::path file = context.folders.temp / "QOR.GAEB";
  {
    const auto writer = common::exports::makeExportWriter(common::exports::chosenFormat(p.state), p.run);
    dbf::Table& project = p.sortedProject(*writer, projectName);
    common::FileHandle out = common::BIN_CREATE(p.data.prompter, file);
    const common::exports::OutputFiles files{out.get()};
    if (!common::exports::VORLAUF(p.data.prompter, context, p.state, files, "19122026", {"Bench", "", "00:00:00"})) {
      std::abort();
    }
    for (bench::check(project.goTop()); !project.eof(); bench::check(project.skip(1))) {
      p.run.row = project.recno();
      if (!writer->write(1, out.get())) std::abort();
    }
    if (!writer->writeClosing(*out, project.recordCount())) std::abort();
  }
  p.press(24);
  return file;
}

// The FNV-1a hash of a file's bytes, 32 bits (a counter holds it exactly).
std::uint32_t fileHash(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::uint32_t hash = 2166136261u;
  for (std::istreambuf_iterator<char> c(in), end; c != end; ++c) {
    hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
  }
  return hash;
}

void gaebFile(benchmark::State& state, int button) {
  GaebProject& p = gaebProject();
  for (auto _ : state) benchmark::DoNotOptimize(writeGaebFile(p, button, "GAEB"));
  state.counters["lines"] = GaebProject::kLines;
}

void BM_GaebXmlDa86(benchmark::State& state) { gaebFile(state, 24); }

// GAEB 90 and GAEB 2000 DA86 of the whole catalogue as a project. Every file is the same each time; its size
// and hash tell that a change kept the output.
void wholeCatalogueGaebFile(benchmark::State& state, int button) {
  GaebProject& p = gaebProject();
  std::uint32_t hash = 0;
  std::uintmax_t size = 0;
  for (auto _ : state) {
    const std::filesystem::path file = writeGaebFile(p, button, "GAEBALL");
    state.PauseTiming();
    const std::uint32_t written = fileHash(file);
    if (size != 0 && written != hash) std::abort();
    hash = written;
    size = std::filesystem::file_size(file);
    state.ResumeTiming();
  }
  state.counters["lines"] = p.catalogueLines;
  state.counters["bytes"] = static_cast<double>(size);
  state.counters["hash"] = hash;
}

void BM_Gaeb90Da86(benchmark::State& state) { wholeCatalogueGaebFile(state, 9); }
void BM_Gaeb2000Da86(benchmark::State& state) { wholeCatalogueGaebFile(state, 14); }

// The bare reading pass of the same run: every line of the whole-catalogue project read, its position sought
// in the catalogue with its number, unit, short, info and long text and its pre-text, and the chapter and
// group names sought where the number's chapter or group changes.
void BM_GaebDa86BarePass(benchmark::State& state) {
  GaebProject& p = gaebProject();
  common::GlobalTables& t = p.data.context.tables;
  std::unique_ptr<dbf::Table> project;
  bench::check(dbf::Table::open(p.projectFile("GAEBALL"), {}, project));
  for (auto _ : state) {
    std::size_t bytes = 0;
    std::string chapter, group;
    for (bench::check(project->goTop()); !project->eof(); bench::check(project->skip(1))) {
      common::exports::gaeb::ProjectLine line;
      if (!common::exports::gaeb::readProjectLine(*project, line)) std::abort();
      if (!common::seekKey(t.H_Server.get(), common::alltrim(line.number))) std::abort();
      const std::string number = common::fieldText(*t.H_Server, "LPOSNR");
      bytes += number.size() + common::fieldText(*t.H_Server, "MEH").size() +
               memo(*t.H_Server, "KNOTIZ").size() + common::fieldText(*t.H_Server, "INFO").size() +
               memo(*t.H_Server, "PNOTIZ").size() +
               common::VORTEXTSUCHE(*t.H_Server, t.VT_Server.get(), p.data.context.switches.preText).size();
      // The keys of "01.01.00010": chapter "01   ", group "01.01".
      if (number.substr(0, 2) != chapter && common::seekKey(t.G_Server.get(), number.substr(0, 2) + "   ")) {
        bytes += common::fieldText(*t.G_Server, "BEZ").size();
      }
      if (number.substr(0, 5) != group && common::seekKey(t.G_Server.get(), number.substr(0, 5))) {
        bytes += common::fieldText(*t.G_Server, "BEZ").size();
      }
      chapter = number.substr(0, 2);
      group = number.substr(0, 5);
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["lines"] = p.catalogueLines;
}

// The part both writers share: the sorted copy, and the item records of its lines read from the tables.
void BM_GaebXmlDa86Items(benchmark::State& state) {
  GaebProject& p = gaebProject();
  for (auto _ : state) {
    common::exports::GaebXmlExport sorter(p.run);
    dbf::Table& project = p.sortedProject(sorter);
    for (bench::check(project.goTop()); !project.eof(); bench::check(project.skip(1))) {
      common::exports::gaeb::ProjectLine line;
      if (!common::exports::gaeb::readProjectLine(project, line)) std::abort();
      const auto item = common::exports::gaeb::gaebItem(p.data.context, p.state, line, common::exports::gaeb::GaebFormat::Xml);
      if (!item) std::abort();
      p.state.CPOSNR = item->ordinal;
      benchmark::DoNotOptimize(item);
    }
  }
  state.counters["lines"] = GaebProject::kLines;
}

// The same items as an element tree: categories with their labels, items with values and texts.
void appendText(pugi::xml_node parent, const std::string& text) {
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", at);
    pugi::xml_node paragraph = parent.append_child("p");
    paragraph.append_attribute("style") = "text-align:left;";
    pugi::xml_node span = paragraph.append_child("span");
    span.append_attribute("style") = "font-family:'Arial';font-size:10pt;";
    span.text() = text.substr(at, end - at).c_str();
    if (end == std::string::npos) break;
    at = end + 2;
  }
}

pugi::xml_node category(pugi::xml_node body, std::uint32_t& id, const std::string& part, const std::string& name) {
  pugi::xml_node node = body.append_child("BoQCtgy");
  node.append_attribute("ID") = ("id" + std::to_string(++id)).c_str();
  node.append_attribute("RNoPart") = part.c_str();
  node.append_child("LblTx").append_child("p").append_child("span").text() = name.c_str();
  return node.append_child("BoQBody");
}

void BM_GaebXmlDa86Pugixml(benchmark::State& state) {
  GaebProject& p = gaebProject();
  common::Context& context = p.data.context;
  const std::filesystem::path file = context.folders.temp / "pugixml.X86";
  for (auto _ : state) {
    common::exports::GaebXmlExport sorter(p.run);
    dbf::Table& project = p.sortedProject(sorter);
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("GAEB");
    root.append_attribute("xmlns") = "http://www.gaeb.de/GAEB_DA_XML/200407";
    pugi::xml_node body = root.append_child("Award").append_child("BoQ").append_child("BoQBody");
    pugi::xml_node chapter, list;
    std::uint32_t id = 1;
    for (bench::check(project.goTop()); !project.eof(); bench::check(project.skip(1))) {
      common::exports::gaeb::ProjectLine line;
      if (!common::exports::gaeb::readProjectLine(project, line)) std::abort();
      const auto item = common::exports::gaeb::gaebItem(context, p.state, line, common::exports::gaeb::GaebFormat::Xml);
      if (!item) std::abort();
      p.state.CPOSNR = item->ordinal;
      if (item->newChapter) chapter = category(body, id, item->chapterPart, item->chapterName);
      if (item->newGroup) list = category(chapter, id, item->groupPart, item->groupName).append_child("Itemlist");
      pugi::xml_node node = list.append_child("Item");
      node.append_attribute("ID") = ("id" + std::to_string(++id)).c_str();
      node.append_attribute("RNoPart") = item->itemPart.c_str();
      node.append_child("UPBkdn").text() = "Yes";
      const std::pair<const char*, const std::string*> values[] = {
          {"Qty", &item->quantity},      {"QU", &item->unit},      {"UP", &item->unitPrice},
          {"UPComp1", &item->materialPart}, {"UPComp2", &item->wagePart}, {"IT", &item->total},
          {"TimeQu", &item->time}};
      for (const auto& [name, value] : values) node.append_child(name).text() = value->c_str();
      pugi::xml_node text = node.append_child("Description").append_child("CompleteText");
      appendText(text.append_child("DetailTxt").append_child("Text"), item->longText);
      appendText(text.append_child("OutlineText").append_child("OutlTxt").append_child("TextOutlTxt"),
                 item->shortText);
    }
    if (!document.save_file(file.c_str(), " ", pugi::format_default, pugi::encoding_latin1)) std::abort();
  }
  state.counters["lines"] = GaebProject::kLines;
}

// "2000 A with bill, all files": the whole generated catalogue as one project, written by the generation run
// as 2000 A with its bill of material into the positions, reference and article files. The bare pass reads
// the same tables for every project row: the position with its texts, and its bill lines with each line's
// construction time and its article (by GTIN) or reference.
bench::GeneratedData& wholeCatalogueProject() {
  static bench::GeneratedData data("run2000", "QOR_EXPORT_BENCH_ARTICLES");
  static const bool made = [] {
    common::Context& c = data.context;
    if (!common::exports::DAT_CREATE(data.prompter, c, "VEINTRAG")) std::abort();
    if (!common::catalog::CREATEPROJEKT(data.prompter, c, "ALLES")) std::abort();
    std::unique_ptr<dbf::Table> catalogue, project;
    bench::check(dbf::Table::open(c.folders.data / "QOR.DBF", {}, catalogue));
    bench::check(dbf::Table::open(common::calc::projectTablePath(c, "ALLES"), {}, project));
    for (bench::check(catalogue->goTop()); !catalogue->eof(); bench::check(catalogue->skip(1))) {
      bench::check(project->appendBlank());
      bench::check(project->putString("LPOSNR", common::fieldText(*catalogue, "LPOSNR")));
      bench::check(project->putNumber("MENGE", 1));
    }
    bench::check(project->close());
    return true;
  }();
  (void)made;
  return data;
}

void BM_Run2000WithBillBarePass(benchmark::State& state) {
  bench::GeneratedData& data = wholeCatalogueProject();
  common::Context& c = data.context;
  common::exports::ConverterState run;
  if (!common::exports::OPENDATABASES(data.prompter, c, run)) std::abort();
  std::unique_ptr<dbf::Table> project;
  bench::check(dbf::Table::open(common::calc::projectTablePath(c, "ALLES"), {}, project));
  common::GlobalTables& t = c.tables;
  std::size_t lines = 0;
  for (auto _ : state) {
    lines = 0;
    for (bench::check(project->goTop()); !project->eof(); bench::check(project->skip(1))) {
      if (!common::seekKey(t.H_Server.get(), common::alltrim(common::fieldText(*project, "LPOSNR")))) continue;
      zv::Position position = common::exports::position2000(*t.H_Server);
      position.preText = common::VORTEXTSUCHE(*t.H_Server, t.VT_Server.get(), c.switches.preText);
      benchmark::DoNotOptimize(position);
      const std::string key = common::exports::positionKey(*t.H_Server);
      if (!common::seekKey(t.M_Server.get(), key)) continue;
      for (; !t.M_Server->eof() && common::exports::positionKey(*t.M_Server) == key; bench::check(t.M_Server->skip(1))) {
        const std::string kind = common::fieldText(*t.M_Server, "SCHALTER");
        const std::string number = common::fieldText(*t.M_Server, "NUMMER");
        const std::string catalogue = common::fieldText(*t.M_Server, "KATALOG");
        benchmark::DoNotOptimize(common::fieldNumber(*t.M_Server, "MENGE"));
        if (common::seekKey(t.E_Server.get(), number + catalogue)) {
          benchmark::DoNotOptimize(common::fieldNumber(*t.E_Server, "AE100"));
        }
        if (kind == "1" && common::seekKey(t.A_Server.get(), "DXL " + number)) {
          benchmark::DoNotOptimize(common::article::readArticleRecord(*t.A_Server));
        } else if (kind == "2" && common::seekKey(t.C_Server.get(), number + catalogue)) {
          benchmark::DoNotOptimize(common::fieldText(*t.C_Server, "ART_NUM"));
        }
        ++lines;
      }
    }
  }
  common::DATABASECLOSE(t);
  state.counters["lines"] = static_cast<double>(lines);
}

// The run's state for the variant of the RIRE-ELDANORM page with the boxes and the files' names, into out.
common::exports::ConverterState runState(const std::filesystem::path& out, int variant,
                                         std::initializer_list<int> boxes,
                                         const std::array<std::string, 5>& names) {
  common::exports::ConverterState run;
  run.page = common::exports::FormatPage::RireEldanorm;
  run.LBUTTON.assign(24, false);
  run.LBUTTON[static_cast<std::size_t>(variant - 1)] = true;
  run.LCHECKBOX.assign(26, false);
  for (const int box : boxes) run.LCHECKBOX[static_cast<std::size_t>(box - 1)] = true;
  for (std::size_t slot = 0; slot < names.size(); ++slot) run.ALIST[slot] = names[slot];
  run.displays.targetFolder = out.string() + "/";
  run.fileDate = common::Date::fromYmd(2026, 12, 19);
  run.CCMB2TEXT = "DXL ";
  run.CBAUFAKTOR = "1";
  return run;
}

// 2000 A with bill, all three files.
common::exports::ConverterState run2000State(const std::filesystem::path& out) {
  return runState(out, 1, {1, 2, 5, 6, 16}, {"ZVEHNORM.001", "", "", "ZVEHNORM.099", "ELDANORM.001"});
}
// 01/96 (variant 2) or 10/94 with ELDANORM 05/90 (variant 3) with bill, all five files.
common::exports::ConverterState blockRunState(const std::filesystem::path& out, int variant) {
  return runState(out, variant, {1, 2, 3, 4, 5, 6},
                  {"ZVEHNORM.001", "ZVEHNORM.002", "ZVEHNORM.003", "ZVEHNORM.004", "ELDANORM.001"});
}

using RunWriter = decltype(common::exports::RunSetup::makeWriter);
using RunChoice = std::function<common::exports::ConverterState(const std::filesystem::path&)>;

// The whole-catalogue project through the run as chosen into data.dir/out; makeWriter empty: the registered
// writer.
void runWholeProject(benchmark::State& state, const RunChoice& choose, const RunWriter& makeWriter = {}) {
  bench::GeneratedData& data = wholeCatalogueProject();
  const std::filesystem::path out = data.dir / "out";
  testing_support::QuietRunWindow window;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    common::exports::ConverterState run = choose(out);
    common::exports::RunSetup setup;
    setup.projectName = "ALLES";
    if (makeWriter) setup.makeWriter = makeWriter;
    state.ResumeTiming();
    common::exports::GenerationRun(data.prompter, data.context, run, data.progress, window, setup).AUSFUEHREN();
    state.PauseTiming();
    common::DATABASECLOSE(data.context.tables, run.vergleich, run.matfind);
    state.ResumeTiming();
  }
}

// The bytes of the run's files in data.dir/out; each must hold more than a header.
double writtenBytes(std::initializer_list<const char*> names) {
  const std::filesystem::path out = wholeCatalogueProject().dir / "out";
  std::uintmax_t bytes = 0;
  for (const char* name : names) {
    const std::uintmax_t size = std::filesystem::file_size(out / name);
    if (size < 1000) std::abort();
    bytes += size;
  }
  return static_cast<double>(bytes);
}

void BM_Run2000WithBillAllFiles(benchmark::State& state) {
  runWholeProject(state, run2000State);
  state.counters["bytes"] = writtenBytes({"ZVEHNORM.001", "ZVEHNORM.099", "ELDANORM.001"});
}

void BM_Run0196WithBillAllFiles(benchmark::State& state) {
  runWholeProject(state, [](const std::filesystem::path& out) { return blockRunState(out, 2); });
  state.counters["bytes"] =
      writtenBytes({"ZVEHNORM.001", "ZVEHNORM.002", "ZVEHNORM.003", "ZVEHNORM.004", "ELDANORM.001"});
}

void BM_Run1094WithBillAllFiles(benchmark::State& state) {
  runWholeProject(state, [](const std::filesystem::path& out) { return blockRunState(out, 3); });
  state.counters["bytes"] =
      writtenBytes({"ZVEHNORM.001", "ZVEHNORM.002", "ZVEHNORM.003", "ZVEHNORM.004", "ELDANORM.001"});
}

// The run frame alone: the same project through the run with a writer that only collects each position's
// bill into the work tables (MAT_FIND, every article priced) and writes no record.
class CollectingWriter final : public common::exports::ExportWriter {
 public:
  explicit CollectingWriter(common::exports::ExportRun& run) : m_run(run) {}
  bool write(int mode, platform::RecordFile*) override {
    common::GlobalTables& tables = m_run.context.tables;
    if (mode == 1 &&
        common::seekKey(tables.H_Server.get(), common::alltrim(common::fieldText(*tables.D_Server, "LPOSNR")))) {
      m_run.bill.MAT_FIND(common::exports::positionKey(*tables.H_Server));
    }
    return true;
  }

 private:
  common::exports::ExportRun& m_run;
};

void BM_Run2000CollectOnly(benchmark::State& state) {
  runWholeProject(state, run2000State, [](common::exports::ExportFormat, common::exports::ExportRun& run) {
    return std::make_unique<CollectingWriter>(run);
  });
}

// DATANORM 4 with bill, all four files: the generated catalogue as one project (every position a line), the
// DATANORM page with "mit Stückliste" and the four file slots. The writer pass runs the modes as the run
// calls them (each position with its bill collected into the work tables, then the time and article files
// from the pool); the bare pass reads the same table records: each position's fields, its bill lines with
// their construction times, references and articles.
struct DatanormProject {
  bench::GeneratedData data{"datanorm4", "QOR_EXPORT_BENCH_ARTICLES"};
  common::exports::ConverterState state;
  std::uint32_t lines = 0;

  DatanormProject() {
    common::Context& context = data.context;
    state.page = common::exports::FormatPage::Datanorm;
    state.LBUTTON.assign(1, true);
    state.LCHECKBOX.assign(26, false);
    for (int box : {1, 2, 3, 4, 6}) state.LCHECKBOX[static_cast<std::size_t>(box - 1)] = true;
    state.CCMB2TEXT = "DXL  <> Demo";
    state.CDATATXTK = "10";
    state.CBAUFAKTOR = "1";
    state.LASCII = true;
    if (!common::exports::OPENDATABASES(data.prompter, context, state)) std::abort();
    if (!common::catalog::CREATEPROJEKT(data.prompter, context, "DATANORM")) std::abort();
    std::unique_ptr<dbf::Table> project;
    bench::check(dbf::Table::open(projectFile(), {}, project));
    dbf::Table& catalogue = *context.tables.H_Server;
    for (bench::check(catalogue.goTop()); !catalogue.eof(); bench::check(catalogue.skip(1)), ++lines) {
      bench::check(project->appendBlank());
      bench::check(project->putString("LPOSNR", common::fieldText(catalogue, "LPOSNR")));
      bench::check(project->putNumber("MENGE", 1));
    }
    bench::check(project->close());
    context.tables.D_Server = common::OPEN_SERVER(data.prompter, context, projectFile());
  }
  std::filesystem::path projectFile() const { return data.context.folders.data / "Projekt/DATANORM.DBF"; }
};

DatanormProject& datanormProject() {
  static DatanormProject project;
  return project;
}

void BM_Datanorm4WithBill(benchmark::State& state) {
  DatanormProject& p = datanormProject();
  common::Context& context = p.data.context;
  for (auto _ : state) {
    if (!common::exports::prepareWorkTables(p.data.prompter, context, p.state)) std::abort();
    common::exports::GenerationLog log(p.data.prompter, context);
    common::exports::BillCollection bill(p.data.prompter, context, p.state,
                                         [](std::span<const common::exports::Finding>) {});
    common::exports::ExportRun run{p.data.prompter, context, p.state, bill, log};
    common::exports::Datanorm4Export writer(run);
    std::array<common::FileHandle, 5> files;
    const char* names[] = {"DATANORM.001", "DATASETS.001", "DATANORM.003", nullptr, "DATANORM.002"};
    for (std::size_t slot = 0; slot < files.size(); ++slot) {
      if (names[slot]) files[slot] = common::BIN_CREATE(p.data.prompter, context.folders.temp / names[slot]);
    }
    dbf::Table& project = *context.tables.D_Server;
    // The reads of the project rows under the run's read scopes, as its walk holds them.
    common::GlobalTables& t = context.tables;
    common::ScopedReads reads({&project, t.H_Server.get(), t.VT_Server.get(), t.M_Server.get(), t.E_Server.get(),
                               t.C_Server.get(), t.A_Server.get(), t.Z_Server.get(), t.G_Server.get()});
    for (bench::check(project.goTop()); !project.eof(); bench::check(project.skip(1))) {
      if (!writer.write(1, files[0].get()) || !writer.write(2, files[1].get())) std::abort();
    }
    reads.end();
    // The time and article files from the pool, under the scopes the run holds for them.
    common::ScopedReads poolReads({t.A_Server.get(), t.Z_Server.get(), t.C_Server.get(), t.E_Server.get()});
    if (!writer.write(3, files[2].get()) || !writer.write(5, files[4].get())) std::abort();
  }
  state.counters["positions"] = p.lines;
}

void BM_Datanorm4BarePass(benchmark::State& state) {
  DatanormProject& p = datanormProject();
  common::GlobalTables& tables = p.data.context.tables;
  for (auto _ : state) {
    std::size_t bytes = 0;
    dbf::Table& project = *tables.D_Server;
    for (bench::check(project.goTop()); !project.eof(); bench::check(project.skip(1))) {
      const std::string number = common::alltrim(common::fieldText(project, "LPOSNR"));
      if (!common::seekKey(tables.H_Server.get(), number)) std::abort();
      const zv::Position position = readPosition(*tables.H_Server);
      bytes += position.longText.size() + position.preText.size();
      const std::string key = common::exports::positionKey(*tables.H_Server);
      dbf::Table& lines = *tables.M_Server;
      for (bool found = common::seekKey(&lines, key); found && !lines.eof(); bench::check(lines.skip(1))) {
        if (common::fieldText(lines, "LPOSNR") + common::fieldText(lines, "ILN") + common::fieldText(lines, "LFDNR") +
                common::fieldText(lines, "KATALOG") != key) {
          break;
        }
        const std::string kind = common::fieldText(lines, "SCHALTER");
        const std::string lineNumber = common::fieldText(lines, "NUMMER");
        common::seekKey(tables.E_Server.get(), common::alltrim(lineNumber));
        bytes += common::fieldText(*tables.E_Server, "AE100").size();
        // The article by GTIN (order 1 of OPENDATABASES) or, through the reference, by its link kind.
        std::string article = "DXL " + common::alltrim(lineNumber);
        std::size_t order = 1;
        if (kind == "2" && common::seekKey(tables.C_Server.get(), "RIRE" + common::alltrim(lineNumber))) {
          article = common::fieldText(*tables.C_Server, "GH_KZ") +
                    common::alltrim(common::fieldText(*tables.C_Server, "ART_NUM"));
          order = common::fieldText(*tables.C_Server, "SCHALTER") == "1" ? 1 : 2;
        }
        bench::check(tables.A_Server->setOrder(order));
        if (kind != "3" && common::seekKey(tables.A_Server.get(), article)) {
          bytes += common::fieldText(*tables.A_Server, "BZ1").size() + common::fieldText(*tables.A_Server, "PRS").size();
        }
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["positions"] = p.lines;
}

}  // namespace


BENCHMARK(BM_GaebXmlDa86Items)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_GaebXmlDa86)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_GaebXmlDa86Pugixml)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_GaebDa86BarePass)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Gaeb90Da86)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Gaeb2000Da86)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Positions2000BarePass)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Positions2000File)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Positions0196File)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Positions1094File)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Run2000WithBillBarePass)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Run2000WithBillAllFiles)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Run2000CollectOnly)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Run0196WithBillAllFiles)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Run1094WithBillAllFiles)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Datanorm4BarePass)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
BENCHMARK(BM_Datanorm4WithBill)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));
