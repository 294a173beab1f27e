#include "common/demo/catalogue_tables.h"

#include <memory>

#include "common/catalog/dat_create.h"
#include "common/table_objects.h"
#include "platform/file_lookup.h"

namespace common::demo {
namespace {

struct StandardTag {
  std::string_view table;
  std::string_view tag;
  std::string_view expression;
};

// The standard index tags of the catalogue tables with their key expressions.
constexpr StandardTag kStandardTags[] = {
    {"QOR", "INPOS", "LPOSNR+ILN+LFDNR+KATALOG"},
    {"VORTEXT", "INVOR", "VT_ID"},
    {"GRUPPEN", "INGRUPPE", "GR"},
    {"MATERIAL", "INMAT", "LPOSNR+ILN+LFDNR+KATALOG+LIST_ID"},
    {"BAUZEIT", "INBAU", "NUMMER+KATALOG"},
    {"REFERENZ", "INREF", "GH_KZ1+NUMMER+KATALOG"},
    {"REFERENZ", "INREFNUM", "ART_NUM"},
    {"ELDANORM", "INEAN", "GH_KZ+EAN"},
    {"ELDANORM", "INHSN", "GH_KZ+HSN"},
    {"ELDANORM", "INGHN", "GH_KZ+GHN"},
    {"Z_DATEN", "INROH", "GH_KZ+KP_Z+KP_NR"},
};

}  // namespace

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
  const std::string extension(dbf::indexExtension(context.tables.defaultDriver));
  for (const StandardTag& tag : kStandardTags) {
    const std::filesystem::path file = context.folders.data / (std::string(tag.table) + ".DBF");
    const std::filesystem::path index = context.folders.data / (std::string(tag.tag) + extension);
    dbf::TableOptions options;
    options.exclusive = true;
    options.readOnly = true;
    std::unique_ptr<dbf::Table> table;
    dbf::Status status = dbf::Table::open(platform::findPath(file), options, table);
    if (status) status = dbf::createIndexFile(platform::findPath(index), std::string(tag.expression), *table, {});
    if (!status) {
      owner.error("Fehler", "Datenbankfehler !\r\nIndex-Datei " + index.string() +
                                "\r\nkonnte nicht erstellt werden\r\n\r\n" + status.toString());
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
  if (const dbf::Status& status = appender.status(); !status) {
    owner.error("Fehler", "Datenbankfehler !\r\nDatei " + table->path().string() +
                              "\r\nkonnte nicht beschrieben werden\r\n\r\n" + status.toString());
    return false;
  }
  return CLOSE_SERVER(owner, table);
}

}  // namespace common::demo
