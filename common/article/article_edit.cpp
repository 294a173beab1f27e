/*
 * Writes one edited article back to the shared tables and keeps its raw-material record in step.
 * saveArticleEdit holds the article lock from the first field to the end and takes a raw-material
 * lock inside it. Whether the edit has a kind and whether RKZ marks a record as attached decide if
 * a record is freed, rewritten, claimed or left alone. RKZ changes only after the raw-material
 * record has been dealt with, and failed writes gather in complete instead of stopping the save.
 */
#include "common/article/article_edit.h"

#include <algorithm>

#include "common/files/record_locks.h"
#include "common/strings/amount_text.h"
#include "common/strings/number_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "common/tables/table_objects.h"

namespace common::article {
namespace {

// False when a field did not take its value.
bool writeSlots(dbf::Table& raw, const std::array<RawSlotEdit, 4>& slots) {
  bool written = true;
  for (std::size_t k = 0; k < slots.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    // The call stands left of && so that the remaining fields are still tried after one has
    // failed.
    written = raw.putString("RA" + n, slots[k].kind).isOk() && written;
    written = raw.putString("RG" + n, slots[k].weight).isOk() && written;
    written = raw.putString("RB" + n, slots[k].basis).isOk() && written;
  }
  return written;
}

bool isFreeOf(const dbf::Table& raw, const std::string& supplier) {
  return fieldText(raw, "GH_KZ") == supplier && fieldText(raw, "KP_Z") == kFreeKeyNumber &&
         fieldText(raw, "KP_NR") == kFreeKeyArticle;
}

// A free record of the supplier, locked; else a new record, locked. 0 when the user gave up a lock or the
// append failed (appendFailed).
std::uint32_t claimRecord(Prompter& owner, Context& context, dbf::Table& raw, const std::string& supplier,
                          bool& appendFailed) {
  // The parts must follow the key order of the table's active index, or the exact seek misses the
  // free records.
  const std::string freeKey = supplier + std::string(kFreeKeyNumber) + std::string(kFreeKeyArticle);
  // Each pass seeks afresh, because a record taken meanwhile no longer carries the free key. A
  // failed seek counts as no match and leads to the append.
  for (;;) {
    bool found = false;
    if (!raw.seek(freeKey, dbf::SeekMode::Exact, found).isOk() || !found) break;
    if (!LOCK(owner, context.waiter(), &raw, "R")) return 0;
    // Another workstation may have taken it between the seek and the lock.
    if (raw.goTo(raw.recno()).isOk() && isFreeOf(raw, supplier)) return raw.recno();
    // Without this the other workstation's record would stay locked while the search goes on.
    raw.unlock();
  }
  if (!raw.appendBlank().isOk()) {
    appendFailed = true;
    return 0;
  }
  if (!LOCK(owner, context.waiter(), &raw, "R")) return 0;
  return raw.recno();
}

}  // namespace

std::optional<std::string> priceText(std::string_view amount) {
  const std::optional<double> value = readAmount(amount);
  if (!value) return std::nullopt;
  // Rounding removes binary fractions: "0,29" times 100 is 28.999999999999996 and must be stored
  // as "29".
  return numberText(common::round(*value * 100, 0), 0);
}

ArticleSave saveArticleEdit(Prompter& owner, Context& context, std::uint32_t articleRecno, std::uint32_t rawRecno,
                            const ArticleEdit& edit) {
  ArticleSave result;
  // Preset, so that a path that neither frees nor claims a record reports the old one.
  result.rawRecno = rawRecno;
  if (!SERVER_OK(context.tables.A_Server)) return result;
  dbf::Table& articles = *context.tables.A_Server;
  articles.goTo(articleRecno);
  if (!LOCK(owner, context.waiter(), &articles, "R")) return result;
  bool& complete = result.complete;
  auto put = [&complete](dbf::Table& table, const char* field, std::string_view text) {
    complete = table.putString(field, text).isOk() && complete;
  };
  const std::pair<const char*, const std::string*> texts[] = {
      {"BZ1", &edit.BZ1}, {"BZ2", &edit.BZ2}, {"TYP", &edit.TYP}, {"HNAME", &edit.HNAME},
      {"VMG", &edit.VMG}, {"VPA", &edit.VPA}, {"MGE", &edit.MGE}, {"PEH", &edit.PEH}};
  for (const auto& [field, text] : texts) put(articles, field, *text);
  if (edit.price) put(articles, edit.listPrice ? "LPRS" : "PRS", *edit.price);
  result.articleWritten = true;

  const bool anyKind = std::any_of(edit.rawSlots.begin(), edit.rawSlots.end(),
                                   [](const RawSlotEdit& slot) { return !alltrim(slot.kind).empty(); });
  const bool attached = alltrim(fieldText(articles, "RKZ")) == "1";
  dbf::Table* raw = SERVER_OK(context.tables.Z_Server) ? context.tables.Z_Server.get() : nullptr;
  // Needs raw positioned on a record already locked here. The callback sets the key fields, the
  // slots follow, and the unlock comes last so that others meet a finished record.
  auto writeRaw = [&](auto&& write) {
    write();
    complete = writeSlots(*raw, edit.rawSlots) && complete;
    complete = raw->unlock().isOk() && complete;
  };
  if (raw && (anyKind || attached)) {
    if (!anyKind) {
      // Free the record: it keeps its supplier code, loses its key and its slots.
      if (rawRecno == 0 || (raw->goTo(rawRecno).isOk() && LOCK(owner, context.waiter(), raw, "R"))) {
        // An article marked as attached but without a known record has nothing to free; only its
        // RKZ is reset.
        if (rawRecno != 0) {
          writeRaw([&] {
            put(*raw, "KP_Z", kFreeKeyNumber);
            put(*raw, "KP_NR", kFreeKeyArticle);
          });
        }
        put(articles, "RKZ", "0");
        result.rawRecno = 0;
      }
    } else if (attached) {
      // The record already carries its key, so the callback is empty and only the slots are
      // rewritten.
      if (rawRecno != 0 && raw->goTo(rawRecno).isOk() && LOCK(owner, context.waiter(), raw, "R")) writeRaw([] {});
    } else {
      const std::string supplier = fieldText(articles, "GH_KZ");
      bool appendFailed = false;
      if (const std::uint32_t claimed = claimRecord(owner, context, *raw, supplier, appendFailed)) {
        // The article's key replaces the free one before the unlock, so a workstation waiting for
        // this record fails its isFreeOf check and searches on.
        writeRaw([&] {
          put(*raw, "GH_KZ", supplier);
          put(*raw, "KP_Z", fieldText(articles, "KP_Z"));
          put(*raw, "KP_NR", fieldText(articles, "KP_NR"));
        });
        put(articles, "RKZ", "1");
        result.rawRecno = claimed;
      }
      // A lock given up also yields 0 but is no failure; only a failed append clears complete.
      complete = !appendFailed && complete;
    }
  }
  complete = articles.unlock().isOk() && complete;
  return result;
}

}  // namespace common::article
