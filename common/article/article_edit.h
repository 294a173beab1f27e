// Saving the article window's edit mode: the article's texts, codes and (when changed) price into
// ELDANORM.DBF (A_Server), and its raw-material slots into its Z_DATEN.DBF record (Z_Server, order INROH),
// which is claimed when the article gets its first kind and freed when it loses its last one. A freed
// record keeps its supplier code and carries 13 "X" in KP_Z and 15 "X" in KP_NR; such a record of the
// article's supplier is taken again before a new one is appended.
// GUI thread; other workstations use both tables meanwhile (record locks with LOCK "R").
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/context.h"
#include "common/prompter.h"

namespace common::article {

inline constexpr std::string_view kFreeKeyNumber = "XXXXXXXXXXXXX";        // KP_Z of a free record
inline constexpr std::string_view kFreeKeyArticle = "XXXXXXXXXXXXXXX";    // KP_NR of a free record

struct RawSlotEdit {
  std::string kind;  // RA code of the chosen entry, "" for none
  std::string weight;
  std::string basis;
};

struct ArticleEdit {
  std::string BZ1, BZ2, TYP, HNAME, VMG;
  std::string VPA, MGE, PEH;          // codes of the chosen entries
  std::optional<std::string> price;   // the price text (priceText) of the edit, only when the user changed it
  bool listPrice = false;             // "Listenpreis anzeigen": the price goes into LPRS, else PRS
  std::array<RawSlotEdit, 4> rawSlots;
};

// The stored price text: the amount as common::readAmount reads it, times 100, whole, no leading blanks
// ("1.234,5" gives "123450"). Nothing for a text that is no number.
std::optional<std::string> priceText(std::string_view amount);

struct ArticleSave {
  bool articleWritten = false;  // false: the article lock was given up, nothing written
  bool complete = true;         // false: a value did not reach its field or the file, or no record was claimed
  std::uint32_t rawRecno = 0;   // the article's raw-material record afterwards (0: none)
};

// Writes the edit into article record articleRecno under its lock; rawRecno is the raw-material record
// the display found (0: none). When the lock of a raw-material record is given up, that record keeps its
// fields and RKZ stays as it was; that is no failure. A failed write goes on with the other fields and
// clears complete.
ArticleSave saveArticleEdit(Prompter& owner, Context& context, std::uint32_t articleRecno, std::uint32_t rawRecno,
                            const ArticleEdit& edit);

}  // namespace common::article
