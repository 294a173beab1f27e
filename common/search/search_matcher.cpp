#include "common/search/search_matcher.h"

#include <algorithm>

#include "common/strings/text.h"

namespace common::search {

SearchMatcher::SearchMatcher(const SearchOptions& options)
    : m_either(options.either), m_withoutBlanks(options.withoutBlanks), m_caseSensitive(options.caseSensitive) {
  for (const std::string& term : {options.term1, options.term2}) {
    std::string prepared = prepare(alltrim(term));
    if (!prepared.empty()) m_terms.push_back(std::move(prepared));
  }
}

std::string SearchMatcher::prepare(std::string_view text) const {
  std::string prepared(text);
  if (m_withoutBlanks) std::erase(prepared, ' ');
  return m_caseSensitive ? prepared : upper(prepared);
}

bool SearchMatcher::matchesPrepared(std::string_view prepared) const {
  if (m_terms.empty()) return false;
  const auto occurs = [&](const std::string& term) { return prepared.find(term) != std::string_view::npos; };
  return m_either ? std::any_of(m_terms.begin(), m_terms.end(), occurs)
                  : std::all_of(m_terms.begin(), m_terms.end(), occurs);
}

bool SearchMatcher::matches(std::string_view text) const { return matchesPrepared(prepare(text)); }

}  // namespace common::search
