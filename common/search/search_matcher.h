// The test of the full-text search: one or two terms against a text made of a record's fields. The terms
// and every text get the same treatment (blanks removed on request, upper-cased unless case counts), and
// the test is a plain substring test, so a term may span the blank that joins two fields.
// An empty term is left out: with AND both filled terms must occur, with OR one of them; when both are
// empty nothing matches. Pure; any thread.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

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
  // The filled terms, prepared.
  const std::vector<std::string>& terms() const { return m_terms; }

 private:
  bool m_either;
  bool m_withoutBlanks;
  bool m_caseSensitive;
  std::vector<std::string> m_terms;  // the filled terms, prepared
};

// The same test on text kept in a single-byte code page (the stored bytes of a table's fields), so that only
// hits need decoding. Each byte stands for one character, so bytes are mapped to the characters' upper case
// through a table and the terms are mapped the same way once. Answers as SearchMatcher::matches does on the
// decoded text; a term with a character that no byte's text can hold never occurs.
class StoredTextMatcher {
 public:
  StoredTextMatcher(const SearchOptions& options, platform::CodePage codePage);

  // Appends UTF-8 text in the code page; false when it holds a character the code page lacks (text then
  // holds what came before it).
  bool appendEncoded(std::string& text, std::string_view utf8) const;
  // Tests text (bytes of the code page) as the terms were prepared; without blanks it removes them first.
  bool matches(std::string& text) const;

 private:
  // A term as the numbers of its characters' treated forms, with the bytes whose form is its first and last.
  // When each end has one byte, or two that differ in one bit only (a letter's two cases), a byte b is one of
  // them exactly when (b | bit) == value.
  struct Term {
    std::string forms;
    std::string firstBytes;
    std::string lastBytes;
    bool byBit = false;
    unsigned char firstBit = 0, firstValue = 0, lastBit = 0, lastValue = 0;
  };
  bool occurs(std::string_view text, const Term& term) const;
  bool occursAt(const char* at, const Term& term) const;

  bool m_either;
  bool m_withoutBlanks;
  bool m_caseSensitive;
  char m_blank = ' ';                               // the byte of U+0020
  std::array<char, 256> m_fold{};                  // byte -> number of its character's treated form
  std::array<short, 128> m_asciiBytes{};           // ASCII character -> byte, -1 for none
  std::vector<std::pair<char32_t, char>> m_bytes;  // character -> byte, sorted
  std::vector<Term> m_terms;                       // the filled terms that can occur
  bool m_termMissing = false;                      // a filled term cannot occur
};

}  // namespace common::search
