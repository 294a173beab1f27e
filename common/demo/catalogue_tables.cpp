/*
 * Creates the catalogue tables of a data folder, appends records to them field by field and builds
 * their index files. A caller creates the tables first, fills them one at a time through fillTable
 * and its Appender, and builds the indexes again once the records are in. Each step stops at its
 * first failure and reports it as false or as a dbf::Status.
 */
#include "common/demo/catalogue_tables.h"

#include "common/catalog/dat_create.h"
#include "common/catalog/index_build.h"
#include "common/catalog/index_catalogue.h"
#include "common/tables/table_objects.h"

namespace common::demo {

const std::initializer_list<std::string_view> kCatalogueTables = {
    "QOR", "VORTEXT", "GRUPPEN", "MATERIAL", "BAUZEIT", "REFERENZ", "ELDANORM", "Z_DATEN", "ROHSTOFF", "GHKZ"};

bool createCatalogueTables(Prompter& owner, Context& context) {
  catalog::CreationSettings settings;
  settings.decimals = context.settings.Nachkomma;
  for (const std::string_view name : kCatalogueTables) {
    if (!catalog::DAT_CREATE(owner, context, settings, context.folders.data / name, false)) return false;
  }
  return buildCatalogueIndexes(owner, context);
}

bool buildCatalogueIndexes(Prompter& owner, Context& context) {
  // The table is opened anew for each tag and its handle goes out of scope before the next one, so
  // a table with several tags is opened several times.
  for (const catalog::IndexTag& tag : catalog::kStandardTags) {
    TableObject table = OPEN_SERVER(owner, context, context.folders.data / tag.table, false, true);
    if (!table || !catalog::INDEX(owner, context, *table, context.folders.data / tag.tag, tag.key, false)) {
      return false;
    }
  }
  return true;
}

dbf::Status appendRecord(dbf::Table& table, std::initializer_list<FieldValue> fields) {
  if (dbf::Status status = table.appendBlank(); !status) return status;
  return putFields(table, fields);
}

dbf::Status putFields(dbf::Table& table, std::initializer_list<FieldValue> fields) {
  // Fields before a failing one have already been put, so a record can be left partly filled.
  for (const FieldValue& field : fields) {
    dbf::Status status;
    if (const auto* text = std::get_if<std::string>(&field.value)) {
      status = table.putString(field.name, *text);
    } else if (const auto* number = std::get_if<double>(&field.value)) {
      status = table.putNumber(field.name, *number);
    } else {
      status = table.putLogical(field.name, std::get<bool>(field.value));
    }
    if (!status) return status;
  }
  return dbf::Status::ok();
}

bool fillTable(Prompter& owner, Context& context, std::string_view name, const std::function<void(Appender&)>& fill) {
  TableObject table = OPEN_SERVER(owner, context, context.folders.data / (std::string(name) + ".DBF"), false);
  if (!table) return false;
  Appender appender(*table);
  fill(appender);
  // fill returns nothing, and the Appender ignores every add after its first failure, so this one
  // check covers the whole run.
  if (const dbf::Status& status = appender.status(); !status) {
    owner.error("Fehler", "Datenbankfehler !\r\nDatei " + table->path().string() +
                              "\r\nkonnte nicht beschrieben werden\r\n\r\n" + status.toString());
    return false;
  }
  return CLOSE_SERVER(owner, table);
}

}  // namespace common::demo
