// The prolog and header elements of a GAEB DA XML file as text (UTF-8), up to the start tag of the bill's
// body; "GAEB", "Award", "BoQ" and "BoQBody" stay open.
#pragma once

#include <string>
#include <string_view>

#include "common/norm/gaeb_header.h"

namespace common::norm::gaebxml {

// The depth of the body's start tag, where the items begin: 2 for the bill of quantities, one more after a
// project description, then 2 more (3 for DA84) for its information element.
int bodyDepth(const gaeb::GaebHeader& header);

// The header. Entries and the project name are escaped and cut to what the schema allows; the description
// goes in as paragraph markup (CRLF2LABELTXT). The date is written YYYY-MM-DD.
std::string headerLines(const gaeb::GaebHeader& header);

// The file's bytes of a text: ISO-8859-1, a character outside it as its numeric character reference.
std::string fileBytes(std::string_view text);

}  // namespace common::norm::gaebxml
