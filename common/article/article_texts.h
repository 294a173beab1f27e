// Texts the article window builds from the shown article: the long description for the text viewer, the
// values handed to the link editor, and the web search for its GTIN. Pure functions; any thread.
#pragma once

#include <array>
#include <string>

#include "common/article/article_record.h"

namespace common::article {

// "Erweiterte Beschreibung:", a line break and INFOLANG trimmed. A description holding ";" or "&#", or both
// "<" and "</", is taken as HTML: converted by HTML2ANSI and preceded by the line
// "* unbekannte Textquelle: kann undefinierte Zeichen enthalten. *".
std::string longDescription(const std::string& infolang);

// {EAN, HSN, GHN, BZ1, TYP}, each trimmed: what "Material übernehmen" hands to the link editor.
std::array<std::string, 5> handOverValues(const ArticleRecord& article);

// The result page of a public web search for the trimmed GTIN, the GTIN percent-encoded as the value of q.
std::string webSearchAddress(const std::string& gtin);

}  // namespace common::article
