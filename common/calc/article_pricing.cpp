// STUECKLISTE::ELDA_FIND: finding one wholesaler's article and pricing it for a bill-of-material line.
#include <cmath>

#include "common/calc/bill_of_material.h"
#include "common/domain/units.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"

namespace common::calc {
namespace {

// The index tag of a search kind; nullptr for an unknown kind.
const char* tagOf(const std::string& kind) {
  if (kind == "1") return "INEAN";
  if (kind == "2") return "INHSN";
  if (kind == "3") return "INGHN";
  return nullptr;
}

// The link marks: "U" for a web address, "L" for a long text.
std::string linkMarks(const dbf::Table& article) {
  std::string marks = alltrim(fieldText(article, "URL")).empty() ? "" : "U ";
  if (!alltrim(fieldText(article, "INFOLANG")).empty()) marks = left(padr(marks, 1), 1) + "L";
  return marks;
}

// The price per price unit before surcharge: list, own or normal price (texts in cents), less the
// discount and then the own discount (texts in hundredths of a percent). ownPriceFirst: the own price wins
// over the list price too.
double netPrice(const dbf::Table& article, bool listPrice, bool ownPriceFirst, int decimals) {
  const std::string own = fieldText(article, "EPRS");
  double price = 0;
  if ((ownPriceFirst || !listPrice) && !alltrim(own).empty()) {
    price = val(own) / 100;
  } else {
    price = val(fieldText(article, listPrice ? "LPRS" : "PRS")) / 100;
  }
  for (const char* discountField : {"RBS", "ERBS"}) {
    const double discount = val(fieldText(article, discountField));
    if (discount != 0) price -= round(price * discount / 100 / 100, decimals);
  }
  return price;
}

// The converter's report of an empty chosen price field, when no own price is set.
void reportEmptyPrice(const dbf::Table& article, const ArticleSearch& search, const ConverterPricing& converter) {
  if (!alltrim(fieldText(article, "EPRS")).empty()) return;
  const bool empty = alltrim(fieldText(article, search.listPrice ? "LPRS" : "PRS")).empty() ||
                     alltrim(fieldText(article, search.listPrice ? "LPKZ" : "PKZ")).empty();
  if (!empty) return;
  converter.report("Fehler im Artikelsatz A",
                   search.key + (search.listPrice ? " Das Feld Listenpreis und/oder Listen-Preiskennzeichen ist leer !"
                                                  : " Das Feld Nettopreis und/oder Netto-Preiskennzeichen ist leer !") +
                       "\r\n");
}

}  // namespace

ArticleResult STUECKLISTE::ELDA_FIND(Prompter& owner, const ArticleSearch& search, double quantity, PTempRow* row,
                                     const ConverterPricing* converter) {
  ArticleResult result;
  dbf::Table* articles = SERVER_OK(m_context.tables.A_Server) ? m_context.tables.A_Server.get() : nullptr;
  const char* tag = tagOf(search.kind);
  // Without the order of the search kind the seek would search another key: nothing is found then.
  const bool ordered = articles && articles->setOrder(tag ? tag : "INGHN").isOk();
  if (!tag) return result;

  const GlobalSettings& settings = m_context.settings;
  const int decimals = settings.Nachkomma;
  double price = 0;
  double surcharge = 0;
  if (!ordered || !seekKey(articles, rtrim(search.key))) {
    if (converter) {
      converter->report("Fehler Artikelsatz A", converter->linePosition + " Artikel-Nummer > " + rtrim(search.key) +
                                                    " Der Artikel konnte nicht gefunden werden !\r\n");
    } else {
      owner.information("Datenbank (ELDAFIND)",
                        "ELDANORM-Satz wurde nicht gefunden !\r\nSuchbegriff: >" + search.key + "<");
    }
  } else {
    const dbf::Table& article = *articles;
    result.recno = article.recno();
    result.supplier = fieldText(article, "GH_KZ");
    result.gtin = fieldText(article, "EAN");
    result.manufacturerNumber = fieldText(article, "HSN");
    result.wholesalerNumber = fieldText(article, "GHN");
    result.description = fieldText(article, "BZ1");
    result.type = fieldText(article, "TYP");
    const std::string priceUnit = fieldText(article, "PEH");
    const long divisor =
        m_edition == BillEdition::Basic || converter ? basicPriceUnit(priceUnit) : PREISEINHEIT(priceUnit);
    if (row) {
      row->write([&](PTempFields& p) {
        p.putString("EL_BEZ", alltrim(result.description) + " " + alltrim(fieldText(article, "BZ2")));
        p.putString("EL_TYP", result.type);
        p.putString("EL_PEH", std::to_string(divisor));
        p.putString("EL_VMG", fieldText(article, "VMG"));
        p.putString("EL_MGE", EXMENGENEINHEIT(fieldText(article, "MGE")));
        p.putString("EL_LINK", linkMarks(article));
      });
    }

    if (converter) reportEmptyPrice(article, search, *converter);
    price = netPrice(article, search.listPrice, converter != nullptr, decimals);
    if (!search.noSurcharge && fieldText(article, "RKZ") == "1") {
      result.surcharge = ROHSTOFF_BERECH(owner, m_context, article, divisor,
                                         converter ? RawMaterialCodes::Converter : RawMaterialCodes::Viewer);
      surcharge = result.surcharge->total;
      price += surcharge;
    }
    if (row) {
      row->write([&](PTempFields& p) {
        if (m_edition == BillEdition::Viewer) p.putNumber("EL_PREIS_A", round(price, decimals));
        p.putNumber("EL_PREIS_M", round(price / divisor, decimals));
        // The bases go with the kinds and weights of their own slots (common/calc/raw_material_surcharge.h).
        if (!result.surcharge) return;
        const std::array<int, 4> places = rawMaterialPlaces(*result.surcharge);
        for (std::size_t n = 0; n < places.size(); ++n) {
          p.putString("EL_BASIS" + std::to_string(places[n] + 1), result.surcharge->slotSurcharges[n].basis);
        }
      });
    }
    price = round(round(quantity * price, 4) / divisor, decimals);
    surcharge = round(surcharge * quantity / divisor, decimals);
  }

  if (settings.NullWert && price == 0) {
    const double unit = std::pow(10.0, -decimals);
    price = quantity > 0 ? unit : -unit;
  }
  if (row) {
    row->write([&](PTempFields& p) {
      p.putNumber("EL_PREIS", price);
      p.putNumber("SUZUSCHLAG", surcharge);
    });
  }
  result.linePrice = price;
  return result;
}

}  // namespace common::calc
