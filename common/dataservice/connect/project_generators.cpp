/*
 * Starts a fresh log and has two generators append a line each, handing back the log's path once
 * both lines are written. The generators share nothing but that path, so the order of their calls
 * is the order of the lines.
 */
#include "common/dataservice/connect/project_generators.h"

#include <string>
#include <system_error>

#include "common/files/record_io.h"
#include "platform/codepage.h"

namespace common::dataservice {
namespace {

// The text is converted with its line end in one go; the "ü" of "verfügbar", two bytes in UTF-8,
// becomes the single byte FC.
bool logLine(Prompter& owner, const std::filesystem::path& log, const std::string& line) {
  return WRITE_STREAM(owner, platform::fromUtf8(line + "\r\n", platform::CodePage::Windows1252), log, false, false);
}

}  // namespace

bool GEN_PROJEKTE(Prompter& owner, const std::filesystem::path& log) {
  return logLine(owner, log, "Beispielprojekte generieren: noch nicht verfügbar");
}

bool GEN_EXTPROJEKTE(Prompter& owner, const std::filesystem::path& log) {
  return logLine(owner, log, "Externe Projekte (Kapitel 99) generieren: noch nicht verfügbar");
}

std::optional<std::filesystem::path> generateProjects(Prompter& owner, const Context& context) {
  const std::filesystem::path log = context.folders.download / kProjectLog;
  std::error_code ignored;
  std::filesystem::remove(log, ignored);  // the generators append to it
  // The || stops at the first failed write, so the second generator does not run and the user sees
  // one box, not two.
  if (!GEN_PROJEKTE(owner, log) || !GEN_EXTPROJEKTE(owner, log)) {
    return std::nullopt;
  }
  return log;
}

}  // namespace common::dataservice
