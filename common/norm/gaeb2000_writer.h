// The header blocks of a GAEB 2000 file as text (UTF-8): the file, information, project and award blocks
// and the opening of the bill of quantities with its information block. The blocks "GAEB", "Vergabe" 3 and
// "LV" stay open.
#pragma once

#include <string>

#include "common/norm/gaeb_header.h"

namespace common::norm::gaeb2000 {

// The number of the bill of quantities' block: the one after the last block of the award's parties (7 for
// DA81 and DA83, 9 for DA84 and DA86). Its information block and three level blocks take the next four.
int billBlockNumber(int phase);

// The header. The project name is cut to 8 characters, empty client and contractor names read "k.A.".
std::string headerLines(const gaeb::GaebHeader& header);

}  // namespace common::norm::gaeb2000
