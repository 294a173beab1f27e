// RIRE_ELDA_2000: the record builder of the 2000 formats. It turns the values of one record into its line
// (fields joined by ";", closed by CR LF, UTF-8), checked against the field table of the record kind
// (zvehnorm2000_format.h, eldanorm2000_format.h): values are trimmed, too long ones cut, and each finding is
// shown in a "Problem" box on the context's prompter; the findings of M, N, P, Z, I, H and S records also go
// to the run's log (when that file exists), after the question whether to stop the generation. A record
// whose value count does not fit its table is reported and asked about first; when the context's cancel
// flag is set then, the result is "". The builder never writes the output file. GUI thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/norm/norm2000_fields.h"

namespace common::norm {

// Element 1 the record letter, element i the value of field i; nullopt is the empty value. The builder
// writes the trimmed, cut and padded values back, nullopt as "", missing fields as "".
using FieldList = std::vector<std::optional<std::string>>;

inline constexpr std::string_view kNormZvehnorm = "ZVEHNORM", kNormEldanorm = "ELDANORM";

class RIRE_ELDA_2000 {
 public:
  // beforeAsking runs before each box or question: the writer puts the lines it holds into its file there.
  // When it returns false (that write failed) the record is dropped unasked: the result is "".
  explicit RIRE_ELDA_2000(Context& owner, std::function<bool()> beforeAsking = {})
      : m_owner(owner), m_beforeAsking(std::move(beforeAsking)) {}

  // Stores the log file ("" logs nothing) and the norm name ("ZVEHNORM" selects the ZVEHNORM tables of I,
  // Z and P, any other name their ELDANORM tables; a name beginning with "ELDA" the ELDANORM form of V),
  // then builds the record of the kind element 1 names. "" for any other element 1, silently. The line is
  // in characters; the caller encodes it as it writes it.
  std::string INPUT(FieldList& fields, const std::filesystem::path& logFile, std::string_view normName);

  // The kinds, with the values the last INPUT stored (none: ELDANORM tables, full V, no log).
  std::string C_SATZ(FieldList& fields);
  std::string M_SATZ(FieldList& fields);
  std::string N_SATZ(FieldList& fields);
  std::string P_SATZ(FieldList& fields);
  std::string T_SATZ(FieldList& fields);
  std::string V_SATZ(FieldList& fields);
  std::string Z_SATZ(FieldList& fields);
  std::string I_SATZ(FieldList& fields);
  std::string S_SATZ(FieldList& fields);
  std::string H_SATZ(FieldList& fields);

  struct Kind;

 private:
  std::string record(const Kind& kind, FieldTable table, FieldList& fields);
  bool zvehnorm() const { return m_norm == kNormZvehnorm; }
  // SCHREIBPROTOKOLL into the log file, written in code page 850.
  void report(const std::string& title, const std::string& text);

  bool mayAsk() const { return !m_beforeAsking || m_beforeAsking(); }

  Context& m_owner;
  std::function<bool()> m_beforeAsking;
  std::filesystem::path m_logFile;
  std::string m_norm;
};

// True when the text holds a character other than a digit or "-" that is not allowed: with separators
// allowed, every character but digits, "-", "," and "." counts; without, none does. "" gives false.
bool BUCHSTABEIMSTRING(std::string_view text, bool separatorsAllowed = false);

}  // namespace common::norm
