/*
 * Command lines are written by copyCommandLine and turned back into paths and switches by
 * readCopyCommand, with tokens doing the splitting and applySwitch the meaning of each switch.
 * Both readers start from commandOf, which sets what a program does without being told. One
 * unknown switch rejects the whole text, so a partly understood command is never returned.
 */
#include "common/files/copy_command.h"

#include <vector>

#include "common/strings/text.h"

namespace common {
namespace {

// Splits at blanks outside double quotes; the quotes themselves are dropped. Nothing for an unclosed quote.
std::optional<std::vector<std::string>> tokens(std::string_view line) {
  std::vector<std::string> out;
  std::string current;
  // inToken is kept apart from current so that "" still yields an empty token instead of vanishing
  // and shifting the arguments after it.
  bool quoted = false, inToken = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inToken = true;
    } else if (c == ' ' && !quoted) {
      // Blanks outside a token add nothing, which lets the two blanks between the XCopy paths
      // pass. The clear gives the moved-from string a known content again.
      if (inToken) out.push_back(std::move(current));
      current.clear();
      inToken = false;
    } else {
      current += c;
      inToken = true;
    }
  }
  if (quoted) return std::nullopt;
  if (inToken) out.push_back(std::move(current));
  return out;
}

std::string withoutWildcard(std::string path) {
  if (path.ends_with("/*.*")) path.resize(path.size() - 4);
  return path;
}

// Switches only turn things on, so their order doesn't matter, except that a later /LOG: replaces
// an earlier one. Robocopy's branch ends with its own refusal, so /H, /R, /Y and /V are unknown
// there.
bool applySwitch(CopyCommand& command, const std::string& token) {
  const std::string name = upper(token);
  platform::CopySwitches& s = command.switches;
  if (name == "/E") {
    s.emptyFolders = s.subfolders = true;
  } else if (name == "/S") {
    s.subfolders = true;
  } else if (command.program == CopyProgram::Robocopy) {
    if (name == "/MIR") {
      s.mirror = s.emptyFolders = s.subfolders = true;
    } else if (name.starts_with("/LOG:") && name.size() > 5) {
      // Cut from the original token, not the upper-case copy, to keep the case of the path; 5 is
      // the length of "/LOG:".
      command.logFile = token.substr(5);
    } else {
      return false;
    }
  } else if (name == "/H") {
    s.hidden = true;
  } else if (name == "/R") {
    s.readOnly = true;
  } else if (name == "/Y") {
    s.overwrite = true;
  } else if (name == "/V") {
    s.verify = true;
  } else {
    return false;
  }
  return true;
}

CopyCommand commandOf(CopyProgram program) {
  CopyCommand command;
  command.program = program;
  if (program == CopyProgram::Robocopy) {
    command.switches.overwrite = command.switches.hidden = command.switches.readOnly = true;
  }
  return command;
}

}  // namespace

std::string copyProcessPrefix(CopyProgram program) { return program == CopyProgram::Robocopy ? "Robo" : "X"; }

std::string copyCommandLine(CopyProgram program, std::string_view source, std::string_view target,
                            std::string_view options) {
  const std::string from(source), to(target);
  // The options must bring their leading blank: a closing quote doesn't end a token in tokens, so
  // "/E" directly after it would become part of the target path.
  if (program == CopyProgram::Robocopy) return "Robocopy \"" + from + "\" \"" + to + "\"" + std::string(options);
  return "xCopy \"" + from + "/*.*\"  \"" + to + "/*.*\"" + std::string(options);
}

std::optional<CopyCommand> readCopyCommand(std::string_view line) {
  const auto parts = tokens(line);
  if (!parts || parts->size() < 3) return std::nullopt;
  const std::string program = upper((*parts)[0]);
  if (program != "ROBOCOPY" && program != "XCOPY") return std::nullopt;
  CopyCommand command = commandOf(program == "ROBOCOPY" ? CopyProgram::Robocopy : CopyProgram::XCopy);
  command.source = withoutWildcard((*parts)[1]);
  command.target = withoutWildcard((*parts)[2]);
  if (command.source.empty() || command.target.empty()) return std::nullopt;
  for (std::size_t i = 3; i < parts->size(); ++i) {
    if (!applySwitch(command, (*parts)[i])) return std::nullopt;
  }
  return command;
}

std::optional<platform::CopySwitches> readCopySwitches(CopyProgram program, std::string_view options) {
  const auto parts = tokens(options);
  if (!parts) return std::nullopt;
  // A scratch command without paths; a log file given in the options is accepted but not returned.
  CopyCommand command = commandOf(program);
  for (const std::string& part : *parts) {
    if (!applySwitch(command, part)) return std::nullopt;
  }
  return command.switches;
}

}  // namespace common
