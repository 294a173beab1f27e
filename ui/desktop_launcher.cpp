/*
 * Turns links and paths into URLs for the desktop's handlers and passes programs on to
 * startDetachedProcess. The bool results tell whether the request was handed over, not whether the
 * target opened properly.
 */
#include "ui/desktop_launcher.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/process_start.h"

namespace ui {

bool DesktopLauncher::openLink(const std::string& url) {
  const QString text = QString::fromStdString(url);
  // "www.example.de" has no scheme: the browser gets it as an http address.
  const QUrl link = text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
                        ? QUrl(QStringLiteral("http://") + text)
                        : QUrl(text);
  if (!link.isValid()) return false;
  return QDesktopServices::openUrl(link);
}

bool DesktopLauncher::openLocal(const std::filesystem::path& path) {
  // The error_code overload keeps a failure from throwing; the path is then used as given.
  // Normalizing works on the text alone, so /a/./b/../c becomes /a/c.
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(absolute.lexically_normal().string())));
}

int DesktopLauncher::startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                  const std::filesystem::path& folder) {
  return platform::startDetachedProcess(program, arguments, folder);
}

}  // namespace ui
