// The evaluated bill of material of one position (the rows of P_TEMP) as a tree of two levels below a
// root, as the bill-of-material tree (POSTREE_WND) shows it: a node for every position the bill calls,
// holding the lines that come from it, and a node for every article the bill holds directly. The rows
// carry the called positions already (M_LPREK, M_TEXT_REK, M_MG_REK); the tree only groups them, so it
// needs no depth limit. Reading the rows is one step, building the tree another (pure).
// GUI thread for the reading; the table belongs to the caller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dbf/table.h"

namespace common::calc {

// One distinct pair of key and article number of the bill.
struct BillTreeEntry {
  // The article number of a row is its C_ART_NUM, or M_NUMMER (the GTIN) for a line of kind "1", trimmed.
  std::string key;            // the article number of an own row, M_LPREK of a row from a called position
  std::string article;        // "" for an own row, the article number of a row from a called position
  std::string articleText;    // EL_BEZ + " " + EL_TYP, each trimmed
  std::string positionText;   // M_TEXT_REK trimmed (rows from a called position)
  double quantity = 0;        // M_MENGE, for a called position's row divided by M_MG_REK when that is not 0
  double callQuantity = 0;    // M_MG_REK
  std::uint32_t record = 0;   // EL_RECNO, the article's record in ELDANORM.DBF
};

// The entries of the table's rows in record order, each pair of key and article number once (the first
// row of a pair wins; later ones add nothing), then sorted by key with exact comparison (stable). The
// record pointer ends on the first record.
std::vector<BillTreeEntry> readBillTreeEntries(dbf::Table& pTemp);

struct BillTreeNode {
  std::string name;  // "_ROOT", a position number (holds a point) or an article number
  std::string text;
  double value = 0;  // the article's record; 0 for the root and called positions
  std::vector<BillTreeNode> children;
};

struct BillTree {
  BillTreeNode root;
  int calledPositions = 0;
  int articles = 0;  // articles under the root and lines of called positions together
};

// The tree of the sorted entries below the root "Stücklistenstruktur > " + the trimmed position number.
BillTree buildBillTree(const std::string& positionNumber, const std::vector<BillTreeEntry>& entries);

// A quantity as the nodes show it: right-aligned in 8 characters with 2 decimals ("    3,00").
std::string treeQuantityText(double quantity);

}  // namespace common::calc
