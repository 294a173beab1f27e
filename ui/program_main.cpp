/*
 * Brings a program from main() to the point where its window can open. ProgramStart::create checks
 * for a display, builds the QApplication with German texts and wires the Qt prompter, waiter,
 * launcher and settings into the context. adoptMainWindow comes later, once the main window
 * exists, and replaces the silent progress by a dialog.
 */
#include "ui/program_main.h"

#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "ui/keychain_secret_store.h"

#ifdef QOR_GERMAN_QT_TEXTS
// Q_INIT_RESOURCE has to be expanded outside any namespace, so this wrapper stands before ui
// opens.
static void initTranslationResources() { Q_INIT_RESOURCE(qor_translations); }
#endif

namespace ui {

std::unique_ptr<QApplication> createApplication(int& argc, char** argv, const char* programName) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // A platform other than xcb or wayland, such as offscreen, skips the display check. The check
  // has to come before QApplication is constructed, which ends the process when it cannot reach a
  // display.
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
  // Stays in force even when the translation file is missing, so dates are German beside English
  // dialog texts.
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

void loadGermanTexts() {
#ifdef QOR_GERMAN_QT_TEXTS
  // Set only after a successful installation, so a failed call leaves it null and a later one
  // tries again.
  static QTranslator* installed = nullptr;
  if (installed) return;
  initTranslationResources();
  const QString file = QStringLiteral(":/translations/qtbase_de.qm");
  if (!QFile::exists(file)) return;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(file) && QCoreApplication::installTranslator(translator)) {
    installed = translator;
  } else {
    delete translator;
  }
#endif
}

void setVisualStyles(bool on, const QString& offStyle) {
  // Evaluated at the first call only, so that call has to come before anything else changes the
  // style; later calls with on true return to this name.
  static const QString desktopStyle = QApplication::style()->name();
  if (QStyle* style = QStyleFactory::create(on ? desktopStyle : offStyle)) QApplication::setStyle(style);
}

std::unique_ptr<ProgramStart> ProgramStart::create(int& argc, char** argv, const char* programName,
                                                   common::ProgramProfile profile) {
  auto application = createApplication(argc, argv, programName);
  if (!application) return nullptr;
  return std::unique_ptr<ProgramStart>(new ProgramStart(std::move(application), std::move(profile)));
}

// Members are built in the order of their declaration in the class, not of this list: context
// takes prompter and m_noProgress, desktop takes instances, so these have to be declared before
// their users.
ProgramStart::ProgramStart(std::unique_ptr<QApplication> application, common::ProgramProfile profile)
    : m_application(std::move(application)),
      context(prompter, m_noProgress),
      instances(platform::InstanceRegistry::defaultFolder()),
      desktop(instances, [](int, int) { QApplication::beep(); }),
      m_windowSettings(context) {
  context.profile = std::move(profile);
  context.secrets = std::make_shared<KeychainSecretStore>(prompter, context.store.userFolder() / "secrets.ini");
  context.setWaiter(m_waiter);
  context.setWindowSettings(m_windowSettings);
  context.setLauncher(m_launcher);
  context.folders.program = QCoreApplication::applicationDirPath().toStdString() + "/";
  context.instances = &instances;
}

void ProgramStart::publishCaption(QWidget& window) {
  // The lambda keeps this, so the ProgramStart has to outlive the window's last title change.
  QObject::connect(&window, &QWidget::windowTitleChanged,
                   [this](const QString& caption) { instances.publish(caption.toStdString()); });
}

void ProgramStart::adoptMainWindow(QWidget& window) {
  prompter.setParent(&window);
  m_progress = std::make_unique<DialogProgress>(context.cancel, &window);
  context.setProgress(*m_progress);
  // Other programs of the family see this one by the caption its lock file carries.
  publishCaption(window);
}

}  // namespace ui
