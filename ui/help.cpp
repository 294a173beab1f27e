/*
 * Maps a help topic to its HTML page and hands the page to the desktop, reporting a failure
 * through the prompter.
 */
#include "ui/help.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

std::filesystem::path helpPage(const std::filesystem::path& programFolder, const QString& topic) {
  return programFolder / "resources" / "help" / (topic.toStdString() + ".html");
}

bool openHelpTopic(const std::filesystem::path& programFolder, const QString& topic, common::Prompter& prompter) {
  const std::filesystem::path page = helpPage(programFolder, topic);
  std::error_code error;
  // The error_code overload makes a failed file check count as "no page" instead of throwing. An
  // empty topic is refused first, as it would name the file ".html".
  if (topic.isEmpty() || !std::filesystem::is_regular_file(page, error)) {
    prompter.information("Hilfe", "Zu diesem Thema ist keine Hilfeseite vorhanden.");
    return false;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())))) {
    prompter.information("Hilfe", "Die Hilfeseite konnte nicht geöffnet werden:\n" + page.string());
    return false;
  }
  return true;
}

}  // namespace ui
