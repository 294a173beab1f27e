// The GTIN check-digit calculator: the check digit of one number of 7 or 12 digits, or the list of a range
// of such numbers, and the export of the GTIN-8 of every catalogue position into "LPosGTIN.CSV" (format
// page check_digits_format.md). GUI thread for the export (it shows messages and works on H_Server).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/context.h"
#include "common/files/open_file_check.h"
#include "common/progress.h"
#include "common/prompter.h"

namespace common::article {

inline constexpr const char* kCheckDigitPrompt = "Geben Sie die Zahlenfolgen 7 oder 12 stellig ein.";

// What the input rule asks after a change of the start (startChanged) or the end edit.
enum class CheckDigitInput { Compute, Clear, Nothing };
CheckDigitInput checkDigitInput(bool startChanged, const std::string& start, const std::string& end);

// RECHNE: with end empty the check digit of start; else the range start..end, one line "number digit" per
// number (at most 201). A range of difference 0 or less, or above 200, gives only its message in info and
// computed false. Past the last three digits the count carries on into the leading digits.
struct CheckDigits {
  bool computed = false;
  std::string digit;               // the single number's check digit
  std::vector<std::string> lines;  // the range
  std::string info;
};
CheckDigits RECHNE(const std::string& start, const std::string& end);

// The line of one position: a blank, the trimmed number, ";" and the GTIN-8 of "9" + the number without
// points (empty when that body is not 7 characters long).
std::string positionGtinLine(const std::string& positionNumber);

// PSHLPOS: QOR.DBF of the data folder opened into H_Server in the order INPOS and written into
// temp folder + "LPosGTIN.CSV" (Windows-1252, CR LF), with the pending events and the context's cancel flag
// tested before each record through progress; a cancelled file ends with the cancel notice. Every global
// table is closed afterwards. The file written, or nothing after the message of the step that stopped it.
std::optional<std::filesystem::path> PSHLPOS(Prompter& owner, Context& context, OpenFileProbe& probe,
                                             Progress& progress);

}  // namespace common::article
