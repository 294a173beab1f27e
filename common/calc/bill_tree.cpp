/*
 * Turns the rows of P_TEMP into a two-level tree of called positions and articles.
 * readBillTreeEntries reduces the rows to distinct entries and sorts them by key; buildBillTree
 * then starts a new node whenever the key changes. It compares only with the key before, so
 * unsorted entries would give the same key several nodes.
 */
#include "common/calc/bill_tree.h"

#include "common/strings/number_text.h"
#include "common/strings/sort_exact.h"
#include "common/tables/table_fields.h"
#include "common/strings/text.h"

namespace common::calc {
namespace {

// The wholesaler's article number of the row's reference; a line that names its article by its GTIN (kind
// "1") has no reference row, so its GTIN stands for it.
std::string articleNumber(const dbf::Table& row) {
  // The reference number wins for every kind of line. A line of another kind than "1" without a
  // reference yields an empty number.
  const std::string reference = alltrim(fieldText(row, "C_ART_NUM"));
  if (!reference.empty() || alltrim(fieldText(row, "M_SCHALTER")) != "1") return reference;
  return alltrim(fieldText(row, "M_NUMMER"));
}

BillTreeEntry entryOf(const dbf::Table& row) {
  BillTreeEntry entry;
  const std::string called = alltrim(fieldText(row, "M_LPREK"));
  const std::string article = articleNumber(row);
  const double quantity = fieldNumber(row, "M_MENGE");
  entry.articleText = alltrim(fieldText(row, "EL_BEZ")) + " " + alltrim(fieldText(row, "EL_TYP"));
  entry.record = static_cast<std::uint32_t>(fieldNumber(row, "EL_RECNO"));
  // An empty article marks a directly held row, and buildBillTree relies on that to add no child
  // for it.
  if (called.empty()) {
    entry.key = article;
    entry.quantity = quantity;
  } else {
    entry.key = called;
    entry.article = article;
    entry.positionText = alltrim(fieldText(row, "M_TEXT_REK"));
    entry.callQuantity = fieldNumber(row, "M_MG_REK");
    // Brings the quantity down to one call: 6 pieces with a call quantity of 2 become 3. A call
    // quantity of 0 leaves the quantity undivided.
    entry.quantity = entry.callQuantity != 0 ? quantity / entry.callQuantity : quantity;
  }
  return entry;
}

bool isPositionNumber(const std::string& key) { return key.find('.') != std::string::npos; }

std::string nodeText(double quantity, const std::string& name, const std::string& text) {
  return treeQuantityText(quantity) + " x " + name + " | " + text;
}

}  // namespace

std::vector<BillTreeEntry> readBillTreeEntries(dbf::Table& pTemp) {
  std::vector<BillTreeEntry> entries;
  for (pTemp.goTop(); !pTemp.eof(); pTemp.skip(1)) {
    BillTreeEntry entry = entryOf(pTemp);
    bool known = false;
    // Both parts must match, so an article held directly and the same article under a called
    // position remain two entries.
    for (const BillTreeEntry& e : entries) known = known || (e.key == entry.key && e.article == entry.article);
    if (!known) entries.push_back(std::move(entry));
  }
  pTemp.goTop();
  if (entries.size() > 1) {
    ASORTEXACT(entries, [](const BillTreeEntry& a, const BillTreeEntry& b) { return a.key < b.key; });
  }
  return entries;
}

BillTree buildBillTree(const std::string& positionNumber, const std::vector<BillTreeEntry>& entries) {
  BillTree tree;
  tree.root = {"_ROOT", "Stücklistenstruktur > " + alltrim(positionNumber), 0, {}};
  std::string lastKey;
  BillTreeNode* keyNode = nullptr;
  for (const BillTreeEntry& entry : entries) {
    if (entry.key != lastKey) {
      // An empty key gets no node (and had no lines to hold).
      if (isPositionNumber(entry.key)) {
        // The node takes call quantity and text from the first entry of its key; later entries of
        // that key only add children.
        tree.root.children.push_back({entry.key, nodeText(entry.callQuantity, entry.key, entry.positionText), 0, {}});
        ++tree.calledPositions;
      } else {
        tree.root.children.push_back(
            {entry.key, nodeText(entry.quantity, entry.key, entry.articleText), double(entry.record), {}});
        ++tree.articles;
      }
      // The pointer stays valid because root.children grows only when a new key begins, and it is
      // set again right after that.
      keyNode = &tree.root.children.back();
      lastKey = entry.key;
    }
    if (!entry.article.empty() && keyNode) {
      keyNode->children.push_back(
          {entry.article, nodeText(entry.quantity, entry.article, entry.articleText), double(entry.record), {}});
      ++tree.articles;
    }
  }
  return tree;
}

std::string treeQuantityText(double quantity) {
  // A quantity too wide for the 8 characters is shown with all its digits.
  const std::string text = numberText(quantity, 2);
  // "3,00" gets four blanks in front, while "12345,00" already fills the 8 characters and is
  // returned unchanged.
  return len(text) < 8 ? padl(text, 8) : text;
}

}  // namespace common::calc
