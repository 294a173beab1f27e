#include "common/texts/text_replace.h"

#include <optional>

#include "common/files/record_locks.h"
#include "common/strings/text.h"
#include "common/tables/table_fields.h"
#include "platform/codepage.h"

namespace common::texts {
namespace {

using platform::CodePage;

std::string ansi(std::string_view utf8) { return platform::fromUtf8(utf8, CodePage::Windows1252); }
std::string utf8(std::string_view bytes) { return platform::toUtf8(bytes, CodePage::Windows1252); }

// The text as searched: itself, or in capitals (the same length, ß unchanged).
std::string compareForm(const std::string& text, bool matchCase) {
  return matchCase ? text : ansi(upper(utf8(text)));
}

std::string number(const dbf::Table& table) { return rtrim(fieldText(table, "LPOSNR")); }

}  // namespace

Replaced replaceInText(std::string_view text, const ReplaceTerms& terms, const ReplaceOptions& options) {
  std::string x = ansi(text);
  const std::string t = ansi(terms.term);
  const std::string r = ansi(terms.replacement);
  const std::string t2 = ansi(terms.second);
  int count = 0;
  if (!t.empty() && !(terms.sequenceMode && t2.empty())) {
    std::size_t from = 0;
    for (std::string cmp = compareForm(x, options.matchCase);; cmp = compareForm(x, options.matchCase)) {
      const std::size_t p = cmp.find(t, from);
      if (p == std::string::npos) break;
      const std::size_t afterTerm = p + t.size();
      if (!terms.sequenceMode) {
        x = x.substr(0, p) + r + x.substr(afterTerm);
        from = p + r.size();
      } else {
        const std::size_t p2 = cmp.find(t2, afterTerm);
        if (p2 == std::string::npos) break;
        const std::string between = options.removeBetween ? "" : x.substr(afterTerm, p2 - afterTerm);
        x = x.substr(0, p) + r + between + x.substr(p2 + t2.size());
        from = p + r.size() + between.size();
      }
      ++count;
    }
  }
  return {count > 0 ? utf8(x) : std::string(text), count};
}

bool SATZAENDERN(Prompter& owner, Context& context, const ReplaceTerms& terms, const ReplaceOptions& options,
                 const std::tm& now) {
  if (!options.kind) return false;
  const TextKind kind = *options.kind;
  // Soft line breaks (character 141) count as CR.
  const std::string text = strtran(loadText(context, kind), "\u008D", "\r");
  const Replaced replaced = replaceInText(text, terms, options);
  if (replaced.count == 0) return false;
  dbf::Table* positions = context.tables.H_Server.get();
  if (!LOCK(owner, context.waiter(), positions, "R")) return false;
  putText(*positions, kind, TEXTFORM(replaced.text, options.form));
  positions->putString(stampField(kind), timeStamp(now));
  // Inside a run's batch the change is written with the batch.
  if (!positions->batching()) {
    positions->commit();
    positions->unlock();
  }
  return true;
}

std::string rangeBound(const std::string& digits) {
  return left(digits, 2) + "." + substr(digits, 3, 2) + "." + substr(digits, 5, 2);
}

std::optional<int> runReplace(Prompter& owner, Context& context, ReplaceTerms terms, ReplaceRange range,
                              const std::string& fromDigits, const std::string& toDigits, ReplaceMonitor& monitor,
                              const std::function<std::tm()>& clock) {
  terms.term = alltrim(terms.term);
  terms.replacement = alltrim(terms.replacement);
  terms.second = alltrim(terms.second);
  if (!monitor.options().matchCase) {
    terms.term = upper(terms.term);
    terms.second = upper(terms.second);
  }
  dbf::Table& positions = *context.tables.H_Server;
  const std::uint32_t noted = positions.recno();
  int changed = 0;
  if (range == ReplaceRange::Current) {
    if (SATZAENDERN(owner, context, terms, monitor.options(), clock())) monitor.changed(++changed);
    return changed;
  }
  const long n = static_cast<long>(positions.recordCount());
  positions.goTop();
  const std::string e = rangeBound(toDigits);
  if (range == ReplaceRange::Between) {
    const std::string s = rangeBound(fromDigits);
    if (!seekKey(&positions, s)) {
      owner.information("Eingabefehler", "Die erste Positionsnummer " + s + " gibt es nicht !");
      positions.goTo(noted);
      return std::nullopt;
    }
    owner.information(s + "Seek * stehe auf Satz", number(positions));
  }
  // The run's changes go out together, under one file lock and with one commit at the end. When another
  // holds the file or one of its records, the lock is not waited for: each change is then locked (with the
  // record lock's question) and committed on its own. Under the file lock no one else changes a key, so the
  // walk reads in one read scope too.
  bool batch = positions.beginBatch().isOk();
  std::optional<dbf::Table::ReadScope> scope;
  if (batch) scope.emplace(positions);
  auto endBatch = [&] {
    if (!batch) return;
    scope.reset();
    positions.commit();
    positions.unlock();
    batch = false;
  };
  for (long j = 1; !positions.eof(); ++j) {
    if (j % 10 == 0 || j == n) monitor.progress(static_cast<int>(j * 100 / n));
    if (monitor.stopRequested()) break;
    if (range == ReplaceRange::Between && left(number(positions), len(e)) > e) {
      endBatch();
      owner.information(e + "  Ende * stehe auf Satz", number(positions));
      break;
    }
    if (SATZAENDERN(owner, context, terms, monitor.options(), clock())) monitor.changed(++changed);
    positions.skip(1);
  }
  endBatch();
  positions.goTo(noted);
  return changed;
}

}  // namespace common::texts
