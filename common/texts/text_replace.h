// Search and replace in the texts of catalogue positions: a term replaced by a replacement (word mode), or
// two marker sequences removed with or without the text between them (sequence mode), in one text kind of
// the current position, of every position or of a range of position numbers. Each changed text is cleaned
// up by the dialog's TEXTFORM and written with its time stamp under a record lock.
// GUI thread; works on the context's H_Server (order INPOS), shared with other programs: each write takes
// the record lock and releases it at once.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/prompter.h"
#include "common/texts/text_form.h"
#include "common/texts/text_save.h"

namespace common::texts {

struct ReplaceTerms {
  bool sequenceMode = false;  // _LMODUS
  std::string term;           // the search term, or sequence 1
  std::string replacement;
  std::string second;         // sequence 2
};

// The dialog's state that a run reads anew for every record.
struct ReplaceOptions {
  std::optional<TextKind> kind;  // none chosen: every text counts as empty
  bool matchCase = true;         // "Groß-Kleinschreibung im Suchwort/Sequenz beachten"
  bool removeBetween = false;    // "Text zwischen den Sequenzen entfernen"
  ReplaceFormOptions form;
};

// Every occurrence replaced, each search going on behind the text just inserted, so a replacement that
// holds the term ends. Case-blind search (matchCase off) expects the terms in capitals and keeps the case
// of the rest. In sequence mode the second sequence is looked for behind the first; where it is missing
// the text from there on stays. An empty term finds nothing. The text comes back unchanged with count 0
// when nothing was found; it is not yet cleaned up.
struct Replaced {
  std::string text;
  int count = 0;
};
Replaced replaceInText(std::string_view text, const ReplaceTerms& terms, const ReplaceOptions& options);

// SATZAENDERN: the text of the chosen kind of the current record (soft line breaks, character 141, made CR)
// with every occurrence replaced, cleaned up, and written once with the time stamp under LOCK "R" and
// committed (inside a batch of the position table: written with the batch). The Infotext is stored cut to
// its field. False when the term does not occur, nothing chosen, or the user gave
// up the lock (the record is then left as it was).
bool SATZAENDERN(Prompter& owner, Context& context, const ReplaceTerms& terms, const ReplaceOptions& options,
                 const std::tm& now);

enum class ReplaceRange { Current, All, Between };

// What the dialog shows while a run goes on.
class ReplaceMonitor {
 public:
  virtual ~ReplaceMonitor() = default;
  virtual ReplaceOptions options() = 0;
  // The share done in percent, every 10 records and at the last; lets pending window events run.
  virtual void progress(int percent) = 0;
  // The count of changed positions after each change.
  virtual void changed(int count) = 0;
  // True once the user closed the dialog; the run ends after the current record.
  virtual bool stopRequested() = 0;
};

// PUSHSUCH's run: the terms trimmed (and made capitals when the monitor's options say so), then
// SATZAENDERN on the current record, on every record from the first, or on the records from the position
// numbered fromDigits up to toDigits (six digits, NN.NN.NN; a number that begins with a bound belongs to
// it), with the boxes of the range start and end. A run over several records writes its changes in one
// batch of the position table when its file lock is free at the start (dbf::Table::beginBatch, tried once),
// ended with one commit before the end box. The current record is current again afterwards. The
// count of changed positions; nullopt when the range start was not found.
std::optional<int> runReplace(Prompter& owner, Context& context, ReplaceTerms terms, ReplaceRange range,
                              const std::string& fromDigits, const std::string& toDigits, ReplaceMonitor& monitor,
                              const std::function<std::tm()>& clock);

// The bound "NN.NN.NN" of six typed digits.
std::string rangeBound(const std::string& digits);

}  // namespace common::texts
