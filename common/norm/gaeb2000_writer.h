// The blocks of a GAEB 2000 file as text (UTF-8): the header (the file, information, project and award
// blocks and the opening of the bill of quantities with its information block; "GAEB", "Vergabe" 3 and "LV"
// stay open), the blocks of one position with the LV areas it ends and begins, and the closing lines after
// the last position. The block tree is in common/norm/gaeb2000_format.md. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/norm/gaeb_header.h"
#include "common/norm/gaeb_item.h"
#include "common/norm/gaeb2000_format.h"

namespace common::norm::gaeb2000 {

// The number of the bill of quantities' block: the one after the last block of the award's parties (7 for
// DA81 and DA83, 9 for DA84 and DA86). Its information block and three level blocks take the next four.
int billBlockNumber(int phase);

// The header. The project name is cut to 8 characters, empty client and contractor names read "k.A.".
std::string headerLines(const gaeb::GaebHeader& header);

// What one position leaves for the next: the depth of the position blocks, the last block number used and
// the numbers of the open chapter and group areas (chapterBlock 0 while no area is open).
struct Blocks {
  int depth = kBillContentDepth;
  std::uint32_t lastBlock = 0, chapterBlock = 0, groupBlock = 0;
};

// A text as the content of an RTF group: "\", "{" and "}" escaped, every CR LF "\par ".
std::string rtfText(std::string_view text);

// The position's lines: without noAreas the areas that end before it and those that begin with it, then the
// position block and its description block; blocks is advanced past them.
std::string positionLines(const gaeb::GaebItem& item, Blocks& blocks, bool noAreas, bool suppressBlanks);

// The closing lines after the last position: the end lines of the group and chapter areas when they are open
// (not when no position was written or the areas were left out), the end of the LV block billBlock, of the
// award and of the file.
std::string closingLines(const Blocks& blocks, std::uint32_t billBlock, bool suppressBlanks);

}  // namespace common::norm::gaeb2000
