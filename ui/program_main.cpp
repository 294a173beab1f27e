#include "ui/program_main.h"

#include <QLibraryInfo>
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace ui {

std::unique_ptr<QApplication> createApplication(int& argc, char** argv, const char* programName) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool headless = platform && std::string_view(platform) != "xcb" && std::string_view(platform) != "wayland";
  if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "%s: Keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt); das Programm kann "
                         "nicht starten.\n", programName);
    return nullptr;
  }
  auto app = std::make_unique<QApplication>(argc, argv);
  // QApplication hands the user's locale to the C library; the program formats numbers and dates itself
  // (common/strings/number_text.h, common/strings/date.h), so the C library keeps "." as its decimal point.
  std::setlocale(LC_NUMERIC, "C");
  installGermanQt(*app);
  QApplication::setApplicationName(programName);
  QApplication::setOrganizationName("SORBA");
  return app;
}

QTranslator* installGermanQt(QApplication& app) {
  const QLocale german(QLocale::German, QLocale::Germany);
  QLocale::setDefault(german);
  auto* translator = new QTranslator(&app);
  if (!translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QApplication::installTranslator(translator);
  return translator;
}

}  // namespace ui
