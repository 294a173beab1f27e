#include "common/norm/eldanorm2000_writer.h"

#include "common/norm/zvehnorm2000_writer.h"
#include "common/strings/text.h"

namespace common::norm::eldanorm2000 {

std::string headerRecord(const NormHeader& header, std::string_view version, std::string_view articleKinds) {
  return zvehnorm2000::joinedRecord({"V", left(version, 4) + "A", zvehnorm2000::yearFirstDate(header.creationDate),
                                     padr(alltrim(articleKinds), 10), header.entry(5), header.entry(7),
                                     header.entry(8), header.entry(9), header.entry(10), header.entry(11),
                                     header.entry(12), header.entry(13), header.entry(15), header.entry(16),
                                     header.entry(14)});
}

}  // namespace common::norm::eldanorm2000
