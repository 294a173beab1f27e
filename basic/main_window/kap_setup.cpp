/*
 * Prepares everything the main window needs before it is shown. KAP_SETUP reads the wage rows and
 * stored options, builds the caption, opens the global tables and last decides on the update
 * timer. The order counts: the options set the number of decimals with which the temporary bill
 * table is created, and that table must exist before it is opened. Results go partly into the
 * returned KapSetup and partly into the shared context, whose table slots are all closed again
 * when a needed table fails.
 */
#include "basic/main_window/kap_setup.h"

#include <cstdlib>
#include <initializer_list>

#include "basic/startup/basic_startup.h"
#include "common/catalog/creation_settings.h"
#include "common/catalog/work_tables.h"
#include "common/dataservice/update/update_check.h"
#include "common/dataservice/update/update_schedule.h"
#include "common/settings/registry.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"
#include "common/tables/table_objects.h"
#include "common/tables/table_orders.h"

namespace basic {
namespace {

bool isTrue(const std::string& value) { return common::upper(common::alltrim(value)) == "TRUE"; }
// An empty value counts as on, so a setting that was never stored takes effect.
bool trueOrEmpty(const std::string& value) { return common::alltrim(value).empty() || isTrue(value); }

// The table goes into the caller's global slot before it is checked, so a later fail() reaches
// everything opened so far. An empty tag list opens no orders.
bool openInto(common::Context& context, common::TableObject& table, const std::filesystem::path& file,
              std::initializer_list<std::string_view> tags, bool shared = true) {
  common::Prompter& prompter = context.prompter();
  table = common::OPEN_SERVER(prompter, context, file, shared);
  if (!common::SERVER_OK(table)) return false;
  if (tags.size() > 0) common::openOrders(prompter, *table, tags);
  return true;
}

bool fail(common::Context& context) {
  common::DATABASECLOSE(context.tables);
  return false;
}

// Reads the current record, so the caller must have positioned the table. The trimmed LPOSNR sets
// the length of position numbers: "01020304" gives POSNR_LAENGE 8.
void takeCatalogueFacts(common::Context& context, const dbf::Table& catalogue) {
  std::string number;
  std::string katalog;
  catalogue.getString("LPOSNR", number);
  catalogue.getString("KATALOG", katalog);
  number = common::alltrim(number);
  context.settings.Katalog = common::alltrim(katalog);
  context.edition.POSNR_SCHEMA = common::ORDNUNGSZAHL(number);
  context.edition.POSNR_LAENGE = static_cast<int>(common::len(number));
}

bool openTables(common::Context& context) {
  common::GlobalTables& tables = context.tables;
  common::Prompter& prompter = context.prompter();
  const std::filesystem::path& data = context.folders.data;
  if (!openInto(context, tables.H_Server, data / "QOR.DBF", {})) return fail(context);
  // QOR.DBF is opened without orders first, so an empty file is reported before INPOS is asked
  // for.
  if (tables.H_Server->recordCount() == 0) {
    common::CLOSE_SERVER(prompter, tables.H_Server);
    prompter.information("Daten", "Im gewählten Server-Pfad stehen keine QOR-Daten zur Verfügung !");
    return fail(context);
  }
  common::openOrders(prompter, *tables.H_Server, {"INPOS"});
  tables.H_Server->goTop();
  takeCatalogueFacts(context, *tables.H_Server);

  common::catalog::CreationSettings creation;
  // Nachkomma comes from readKapOptions, which therefore has to run before the tables are opened.
  creation.decimals = context.settings.Nachkomma;
  common::catalog::CREATETEMP(prompter, context, creation);

  // Without the pre-text table no pre-text is looked up in it.
  context.switches.preText = openInto(context, tables.VT_Server, data / "VORTEXT.DBF", {"INVOR"}) &&
                             tables.VT_Server->recordCount() > 0 &&
                             common::GETREG_EINZELWERT(context, "HKCU", "", "QORVText") != "TRUE";

  // The last argument turns sharing off. The file is the one CREATETEMP has just made, so this
  // cannot move above that call.
  if (!openInto(context, tables.P_Server, context.folders.temp / "P_TEMP.DBF", {}, false)) return fail(context);

  struct BillTable {
    common::TableObject& table;
    const char* file;
    std::initializer_list<std::string_view> tags;
    const char* emptyText;
  };
  // Material.DBF has to stay first: its pass switches the bill of material on, and the later
  // passes only test that switch or turn it off.
  const BillTable billTables[] = {
      {tables.M_Server, "Material.DBF", {"INMAT"},
       "Materialverknüpfungen wurden (noch) nicht eingelesen !\r\nDie Stückliste kann nicht angezeigt werden."},
      {tables.E_Server, "Bauzeit.DBF", {"INBAU"},
       "Bauzeiten wurden (noch) nicht eingelesen !\r\nDie Stückliste kann nicht berechnet werden."},
      {tables.C_Server, "REFERENZ.DBF", {"INREF"},
       "Referenzverweise wurden (noch) nicht eingelesen !\r\n"
       "Das Material der Stückliste kann nicht angezeigt werden."},
      {tables.A_Server, "ELDANORM.DBF", {"INEAN", "INGHN", "INHSN"},
       "Artikelstammdaten wurden (noch) nicht eingelesen !\r\n"
       "Das Material der Stückliste kann nicht angezeigt werden."},
  };
  for (const BillTable& bill : billTables) {
    if (!openInto(context, bill.table, data / bill.file, bill.tags)) return fail(context);
    // The slot is recognised by its address, since the entries hold references to the global
    // tables.
    if (&bill.table == &tables.M_Server) {
      context.switches.billOfMaterial = true;
      context.settings.RohBezug = true;
    }
    // The switch also limits the notices to one. If Material.DBF and Bauzeit.DBF are both empty,
    // the first shows its text and turns the switch off, and the second stays silent. The loop
    // still opens the remaining tables, and one that cannot be opened still fails the whole
    // set-up.
    if (bill.table->recordCount() == 0 && context.switches.billOfMaterial) {
      prompter.information("Daten", bill.emptyText);
      context.switches.billOfMaterial = false;
    }
  }
  if (!openInto(context, tables.Z_Server, data / "Z_Daten.DBF", {"INROH"})) return fail(context);
  if (!openInto(context, tables.G_Server, data / "GRUPPEN.DBF", {"INGRUPPE"})) return fail(context);
  return true;
}

}  // namespace

KapOptions readKapOptions(common::Context& context) {
  const auto buffer = [](std::size_t length) { return std::string(length, ' '); };
  const common::ValueList read = common::GETREGISTRY(
      context, "", {{"MergeVPText", buffer(10)}, {"Kurztext", buffer(10)}, {"Stueckl", buffer(10)},
                    {"StartGH", buffer(10)}, {"StartGHKZ", buffer(10)}, {"FontName", buffer(50)},
                    {"FontPoints", buffer(10)}, {"FontBold", buffer(10)}, {"FontItalic", buffer(10)},
                    {"Kalk", buffer(10)}, {"Lohn", buffer(20)}, {"MatZu", buffer(20)}, {"WndMove", buffer(10)}});
  // Values are fetched by their place in the request list above, counted from 0: 3 is StartGH, 10
  // is Lohn. An entry inserted in the middle shifts every index behind it.
  const auto value = [&read](std::size_t at) { return common::alltrim(read.at(at).second); };
  KapOptions options;
  context.settings.WndMove = trueOrEmpty(value(12));
  options.mergeVPText = isTrue(value(0));
  options.kurztext = isTrue(value(1));
  options.stueckl = isTrue(value(2));
  context.settings.Nachkomma = 2;
  context.settings.StartGH = value(3).empty() ? "1" : value(3);
  // Brought to four characters like the default "DXL ": a stored "AB" becomes "AB" with two
  // blanks.
  if (!value(4).empty()) options.startGHKZ = common::padr(value(4), 4);
  if (!value(5).empty()) options.fontName = value(5);
  // atoi gives 0 for empty or non-numeric text, so such a value leaves the default of 10 points.
  if (const int points = std::atoi(value(6).c_str()); points > 0) options.fontPoints = points;
  // Bold and italic are stored as "1", unlike the check box options, which are compared with TRUE.
  options.fontBold = value(7) == "1";
  options.fontItalic = value(8) == "1";
  options.kalk = isTrue(value(9));
  options.lohn = value(10);
  options.matZu = value(11);
  return options;
}

KapSetup KAP_SETUP(common::Context& context, std::chrono::system_clock::time_point now) {
  KapSetup setup;
  setup.wageRows = common::HOLELOHNMONT(context.prompter(), context);
  setup.options = readKapOptions(context);
  // The caption is made before the tables are opened, so it is filled in even when ok turns out
  // false.
  setup.caption = std::string(kProgramName) + " * Version " + context.profile.version +
                  " * aktueller Pfad = " + context.folders.data.string();
  setup.ok = openTables(context);
  if (!setup.ok) return setup;

  const common::ValueList read = common::GETREGISTRY(
      context, "", {{"PRGUpdate", std::string(10, ' ')}, {"UpdateDatum", std::string(15, ' ')},
                    {"Intervall", std::string(10, ' ')}});
  const auto value = [&read](std::size_t at) { return common::alltrim(read.at(at).second); };
  // With UpdateDatum on 1 March and an Intervall of 14, the timer is armed from 15 March on.
  setup.armUpdateTimer = common::startupCheckRuns(context, value(0), value(1), value(2), common::localDay(now));
  return setup;
}

}  // namespace basic
