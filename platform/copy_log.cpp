/*
 * Turns the events of a copy run into German text lines with tab-separated columns and appends
 * them to one stream. Each event method builds its text and hands it to line(), the one place that
 * writes, so line ends and flushing are the same throughout. The caller sets the order: head
 * first, then the entries, summary last.
 */
#include "platform/copy_log.h"

#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/tree_copy.h"

namespace platform {
namespace {

constexpr std::string_view kRule =
    "------------------------------------------------------------------------------";

// Local time; the format needs 19 characters for a four-digit year, which fits the 32-byte buffer.
std::string now() {
  const std::time_t time = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
  return text;
}

}  // namespace

CopyLog::CopyLog(const std::filesystem::path& file) : m_out(file, std::ios::binary | std::ios::trunc) {}

void CopyLog::line(std::string_view text) {
  // A stream that failed to open or to write stays failed, so later entries are dropped silently
  // and the copy itself goes on.
  if (!m_out) return;
  m_out << text << "\r\n";
  m_out.flush();
}

void CopyLog::head(std::string_view commandLine, const std::filesystem::path& source,
                   const std::filesystem::path& target) {
  line(kRule);
  line("QOR-Datenkopie, Beginn: " + now());
  line(kRule);
  line(std::string("Befehl : ") + std::string(commandLine));
  line("Quelle : " + source.string());
  line("Ziel   : " + target.string());
  line(kRule);
}

void CopyLog::copied(const std::filesystem::path& relative, std::uintmax_t size) {
  line("\tNeue Datei\t" + std::to_string(size) + "\t" + relative.string());
}

// The two tabs leave the size column empty, which keeps the path in the column copied() uses.
void CopyLog::kept(const std::filesystem::path& relative) { line("\tBeibehalten\t\t" + relative.string()); }

void CopyLog::removed(const std::filesystem::path& relative, bool folder) {
  line(std::string(folder ? "\t*EXTRA Verz.\t\t" : "\t*EXTRA Datei\t\t") + relative.string());
}

void CopyLog::failed(const std::filesystem::path& path, std::error_code error) {
  line("\tFEHLER " + std::to_string(error.value()) + " (" + error.message() + ")\t\t" + path.string());
}

void CopyLog::note(std::string_view text) { line(text); }

void CopyLog::summary(const CopyResult& result) {
  line(kRule);
  line("Kopiert: " + std::to_string(result.filesCopied) + "   Beibehalten: " + std::to_string(result.filesKept) +
       "   Entfernt: " + std::to_string(result.entriesRemoved) +
       "   Fehler: " + std::to_string(result.failures.size()));
  line("Ende: " + now());
}

}  // namespace platform
