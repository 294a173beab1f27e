/*
 * Queues messages in m_held and decides later what becomes of them. Before a question or a choice
 * is forwarded, show() empties the queue into the wrapped prompter, so the user reads the earlier
 * messages first. The owner ends with show() for an accepted file or refuse() for a refused one;
 * both leave the queue empty.
 */
#include "common/import/run/file_fault_notes.h"

#include "common/files/path_names.h"

namespace common::import {

void FileFaultNotes::message(MessageKind kind, const std::string& caption, const std::string& text) {
  m_held.push_back({kind, caption, text});
}

bool FileFaultNotes::question(const std::string& caption, const std::string& text) {
  show();
  return m_shown.question(caption, text);
}

Answer FileFaultNotes::questionYesNoCancel(const std::string& caption, const std::string& text) {
  show();
  return m_shown.questionYesNoCancel(caption, text);
}

bool FileFaultNotes::questionOkCancel(const std::string& caption, const std::string& text) {
  show();
  return m_shown.questionOkCancel(caption, text);
}

std::optional<std::filesystem::path> FileFaultNotes::chooseFile(const std::string& caption, const std::string& filter,
                                                                const std::filesystem::path& start, bool forSaving) {
  show();
  return m_shown.chooseFile(caption, filter, start, forSaving);
}

std::optional<ChosenFiles> FileFaultNotes::chooseFiles(const OpenFilesRequest& request) {
  show();
  return m_shown.chooseFiles(request);
}

std::optional<std::filesystem::path> FileFaultNotes::chooseFolder(const std::string& caption,
                                                                  const std::filesystem::path& start) {
  show();
  return m_shown.chooseFolder(caption, start);
}

// Replays the messages in the order they came and then empties the queue, so a second call shows
// nothing twice.
void FileFaultNotes::show() {
  for (const Held& held : m_held) m_shown.message(held.kind, held.caption, held.text);
  m_held.clear();
}

void FileFaultNotes::refuse(ImportHost& host, const std::filesystem::path& file) {
  // Nothing held means no log entry and no box, which fits refusals that went straight to the
  // other prompter.
  if (m_held.empty()) return;
  for (const Held& held : m_held) host.SCHREIBPROT(held.text);
  m_held.clear();
  m_shown.warning("Warnung ! Datei-Fehler !",
                  "Die Datei " + FILENAME(file.string()) +
                      " ist beschädigt oder hat nicht das erwartete Format.\r\n"
                      "Es wurde nichts aus ihr eingelesen; die Einzelheiten stehen im Einlese-Protokoll.");
}

}  // namespace common::import
