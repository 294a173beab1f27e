// The test of the full-text search: one or two terms against a text made of a record's fields. The terms
// and every text get the same treatment (blanks removed on request, upper-cased unless case counts), and
// the test is a plain substring test, so a term may span the blank that joins two fields.
// An empty term is left out: with AND both filled terms must occur, with OR one of them; when both are
// empty nothing matches. Pure; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common::search {

// The search options as the window's controls give them.
struct SearchOptions {
  std::string term1{};         // edit 100
  std::string term2{};         // edit 101
  bool either = false;         // "Verknüpfung UND - markiert ODER" checked: one term suffices
  bool withoutBlanks = false;  // "Leerzeichen im Suchtext entfernen"
  bool caseSensitive = false;  // "Groß/Kleinschreibung beachten"
};

class SearchMatcher {
 public:
  explicit SearchMatcher(const SearchOptions& options);

  // True when at least one term is filled, so that a text can match at all.
  bool searchesAnything() const { return !m_terms.empty(); }
  // The text prepared as the terms were, then tested.
  bool matches(std::string_view text) const;
  // The treatment of the terms, for a text that is tested more than once.
  std::string prepare(std::string_view text) const;
  bool matchesPrepared(std::string_view prepared) const;

 private:
  bool m_either;
  bool m_withoutBlanks;
  bool m_caseSensitive;
  std::vector<std::string> m_terms;  // the filled terms, prepared
};

}  // namespace common::search
