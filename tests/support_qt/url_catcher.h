// Catches the URLs a test hands to the desktop: install it with QDesktopServices::setUrlHandler(scheme,
// &catcher, "open") and remove it with unsetUrlHandler before the catcher dies.
#pragma once

#include <QObject>
#include <QUrl>
#include <vector>

namespace testing_support {

class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls.push_back(url); }
};

}  // namespace testing_support
