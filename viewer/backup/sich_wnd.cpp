/*
 * Lets the user pick two folders, a copy program and its switches, builds one command line from
 * them and has that copy run on a worker thread. SETUP must come first: it fixes the direction,
 * fills the data folder's field and sets the starting switches. After that, each click on a
 * program or box passes through BUTTONCLICK, which rebuilds m_options from the boxes, and each
 * folder choice decides whether OK may be pressed. PSHOK joins fields and m_options into the
 * command line, asks, runs it and reports. A restore into the data folder leaves m_dataReplaced
 * set, and PSHCANCEL then ends the program.
 */
#include "viewer/backup/sich_wnd.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <mutex>

#include "common/backup/backup_options.h"
#include "common/files/copy_command.h"
#include "common/programs/outside_programs.h"
#include "common/strings/string_utils.h"
#include "common/tables/table_objects.h"
#include "common/strings/text.h"
#include "platform/file_lookup.h"
#include "platform/tree_copy.h"
#include "ui/control_groups.h"
#include "ui/icons.h"
#include "ui/window_position.h"

namespace viewer {
namespace {

const char* const kCaption = "QOR-Sicherung-Import-Export";

QPushButton* pushButton(QWidget* parent, const char* name, const QString& text, const QString& tip = QString()) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setToolTip(tip);
  return button;
}

QString trimmed(const QPlainTextEdit* field) {
  return QString::fromStdString(common::alltrim(field->toPlainText().toStdString()));
}

// The folder of a field without its closing separators, as the command line takes it.
std::string commandPath(const QPlainTextEdit* field) {
  return common::CHARDELRIGHT("/", trimmed(field).toStdString());
}

// Each path has to lie within the other, which holds only when both name the same folder; a
// subfolder passes one test and fails the other.
bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  return platform::isWithin(a, b) && platform::isWithin(b, a);
}

}  // namespace

SICH_WND::SICH_WND(QWidget* owner, common::Context& context)
    : ui::DialogWindow(owner, context, QStringLiteral("Sich_wnd"), ui::FilterKind::EscOnly) {
  routeCloseToCancel();
  setWindowTitle(QString::fromUtf8(kCaption));
  setHelpTopic(QStringLiteral("Sicherung"));
  setModal(true);
  buildControls();
  setupLayout();
}

void SICH_WND::buildControls() {
  auto* method = new QGroupBox(QStringLiteral("Sicherungsverfahren"), this);
  method->setObjectName("GB1");
  m_robo = new QRadioButton(QStringLiteral("RoboCopy"), method);
  m_robo->setObjectName("RDB1");
  m_robo->setToolTip(QStringLiteral("Verwendet Microsoft Robotcopy"));
  m_robo->setEnabled(false);
  m_xcopy = new QRadioButton(QStringLiteral("(schneller)   XCopy"), method);
  m_xcopy->setObjectName("RDB2");
  m_xcopy->setToolTip(QStringLiteral("Verwendet Microsoft XCopy"));
  // Both radio buttons share the group box as parent, so Qt makes them exclusive: checking one
  // unchecks the other without further code.
  m_xcopy->setChecked(true);
  auto* methodLayout = new QVBoxLayout(method);
  methodLayout->addWidget(m_robo);
  methodLayout->addWidget(m_xcopy);

  auto* parameters = new QGroupBox(QString::fromUtf8("Sicherungs-Parameter"), this);
  parameters->setObjectName("115");
  const char* const boxTexts[8] = {"Spiegelung der Daten /MIR",
                                   "mit Unterverzeichnissen (auch leer) /E",
                                   "ohne leere Unterverzeichnisse /S",
                                   "versteckte und Systemdateien /H",
                                   "schreibgeschützte Dateien überschreiben /R",
                                   "alle Dateien ohne Nachfrage überschreiben /Y",
                                   "überprüfen der kopierten Dateien /V",
                                   "Log-Datei schreiben /LOG:file"};
  auto* boxLayout = new QVBoxLayout(parameters);
  for (int i = 0; i < 8; ++i) {
    m_boxes[i] = new QCheckBox(QString::fromUtf8(boxTexts[i]), parameters);
    // Index i carries the name CHK(i + 1), so m_boxes[3] is "CHK4". BUTTONCLICK reads the option
    // number back out of this name, so names and array order have to stay in step.
    m_boxes[i]->setObjectName(QStringLiteral("CHK%1").arg(i + 1));
    boxLayout->addWidget(m_boxes[i]);
    // clicked fires for a user's click but not for setChecked, so the code may set boxes while
    // handling a click without coming back into BUTTONCLICK.
    connect(m_boxes[i], &QCheckBox::clicked, this, [this, i] { BUTTONCLICK(m_boxes[i]); });
  }
  for (QRadioButton* radio : {m_robo, m_xcopy}) {
    connect(radio, &QRadioButton::clicked, this, [this, radio] { BUTTONCLICK(radio); });
  }

  auto field = [this](const char* name) {
    auto* edit = new QPlainTextEdit(this);
    edit->setObjectName(name);
    // Paths enter these fields only through SETUP and the folder dialog; nothing can be typed, so
    // the button states need updating only in those two places.
    edit->setReadOnly(true);
    edit->setFixedHeight(44);
    edit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #eef4ff; }"));
    return edit;
  };
  m_source = field("MLE1");
  m_target = field("MLE2");
  auto* sourceLabel = new QLabel(QStringLiteral("Quell-Verzeichnis"), this);
  sourceLabel->setObjectName("105");
  auto* targetLabel = new QLabel(QStringLiteral("Ziel-Verzeichnis"), this);
  targetLabel->setObjectName("106");

  m_explorer1 = pushButton(this, "PSHEXPLORER1", QStringLiteral("Windows-Explorer"));
  m_explorer2 = pushButton(this, "PSHEXPLORER2", QStringLiteral("Windows-Explorer"));
  m_chooseSource = pushButton(this, "PSHWAHLQUELLE", QStringLiteral("Wahl"),
                              QString::fromUtf8("Dialog zur Wahl des Quell-Verzeichnisses"));
  m_chooseTarget = pushButton(this, "PSHWAHLZIEL", QStringLiteral("Wahl"),
                              QString::fromUtf8("Dialog zur Wahl des Ziel-Verzeichnisses"));
  m_log = pushButton(this, "PSHPROTOKOLL", QStringLiteral("Protokoll"), QStringLiteral("Einlese-Protokoll ausgeben"));
  m_log->setIcon(ui::DOC());
  m_ok = pushButton(this, "PSHOK", QStringLiteral("OK"), QString::fromUtf8("Vorgang ausführen"));
  m_ok->setIcon(ui::OK());
  m_cancel = pushButton(this, "PSHCANCEL", QString(), QString::fromUtf8("Fenster schließen - Beenden"));
  m_cancel->setIcon(ui::RAUS());
  m_cancel->setIconSize(QSize(24, 24));
  // These stay off until there is something for them to act on: a path for the Explorer buttons,
  // both paths for OK, an existing log file for the log button.
  for (QPushButton* button : {m_explorer1, m_explorer2, m_log, m_ok}) button->setEnabled(false);

  auto* layout = new QGridLayout(this);
  layout->addWidget(method, 0, 0, 2, 1);
  layout->addWidget(sourceLabel, 0, 1);
  layout->addWidget(m_source, 1, 1);
  layout->addWidget(m_chooseSource, 1, 2);
  layout->addWidget(m_explorer1, 1, 3);
  layout->addWidget(parameters, 2, 0, 3, 1);
  layout->addWidget(targetLabel, 2, 1);
  layout->addWidget(m_target, 3, 1);
  layout->addWidget(m_chooseTarget, 3, 2);
  layout->addWidget(m_explorer2, 3, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_log);
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  layout->addLayout(buttons, 4, 1, 1, 3, Qt::AlignBottom);
  layout->setColumnStretch(1, 1);
  resize(720, 330);

  connect(m_chooseSource, &QPushButton::clicked, this, &SICH_WND::PSHWAHLQUELLE);
  connect(m_chooseTarget, &QPushButton::clicked, this, &SICH_WND::PSHWAHLZIEL);
  connect(m_explorer1, &QPushButton::clicked, this, &SICH_WND::PSHEXPLORER1);
  connect(m_explorer2, &QPushButton::clicked, this, &SICH_WND::PSHEXPLORER2);
  connect(m_log, &QPushButton::clicked, this, &SICH_WND::PSHPROTOKOLL);
  connect(m_ok, &QPushButton::clicked, this, &SICH_WND::PSHOK);
  connect(m_cancel, &QPushButton::clicked, this, &SICH_WND::PSHCANCEL);
}

bool SICH_WND::SETUP(common::BackupMode mode) {
  // A true result means refusal. The test comes before any field is filled, so a refused SETUP
  // leaves the dialog as the constructor built it.
  if (common::PRUEFGLOBALDB(context().prompter(), context(), kCaption)) return false;
  m_mode = mode;
  m_xcopy->setChecked(true);
  m_robocopy = false;
  // The copy engine stands in for Robocopy on every system.
  m_robo->setEnabled(true);
  const QString dataFolder = QString::fromStdString(context().folders.data.string());
  if (mode == common::BackupMode::Backup) {
    m_source->setPlainText(dataFolder);
    m_explorer1->setEnabled(true);
  } else {
    m_target->setPlainText(dataFolder);
    m_explorer2->setEnabled(true);
  }
  // The list holds option numbers, not indexes, hence box - 1: option 2 is m_boxes[1]. Since
  // setChecked triggers no BUTTONCLICK, m_options is assigned by hand below; whoever changes this
  // list has to change kBackupStartOptions with it.
  for (const int box : {2, 4, 5, 6, 7}) m_boxes[box - 1]->setChecked(true);
  m_boxes[0]->setEnabled(false);
  m_boxes[7]->setEnabled(false);
  m_options = common::kBackupStartOptions;
  return true;
}

common::OptionBoxes SICH_WND::checkedBoxes() const {
  common::OptionBoxes checked{};
  for (std::size_t i = 0; i < checked.size(); ++i) checked[i] = m_boxes[i]->isChecked();
  return checked;
}

// The single source of the log path: the option text, the deletion before a run, the log button
// and its enabling all use it, so they refer to the same file.
std::filesystem::path SICH_WND::logFile() const { return context().folders.temp / common::kBackupLogName; }

// Remembers the program for the option rules and for PSHOK, then takes over its preset boxes. It
// only ever enables boxes: one whose enabled flag is false keeps the state it had, so any
// disabling has to happen before the call.
void SICH_WND::chooseProgram(bool robocopy) {
  m_robocopy = robocopy;
  const common::OptionBoxState state = common::copyProgramBoxes(robocopy);
  for (std::size_t i = 0; i < m_boxes.size(); ++i) {
    m_boxes[i]->setChecked(state.checked[i]);
    if (state.enabled[i]) m_boxes[i]->setEnabled(true);
  }
}

void SICH_WND::BUTTONCLICK(QAbstractButton* control) {
  const QString name = control->objectName();
  if (control == m_robo || control == m_xcopy) {
    ui::CLEARCONTROL(*this, 1, 8, QStringLiteral("CHK"), false, false, true);
    chooseProgram(control == m_robo);
  } else if (name.startsWith(QLatin1String("CHK"))) {
    common::OptionBoxes checked = checkedBoxes();
    // One click may change other boxes. The rule works on a copy of all eight states, given the
    // number of the clicked box ("CHK6" gives 6), and the whole result is then written back.
    common::applyOptionRule(checked, name.mid(3).toInt(), m_robocopy);
    for (std::size_t i = 0; i < checked.size(); ++i) m_boxes[i]->setChecked(checked[i]);
  }
  // Reads the boxes again instead of using the local copy, because the radio branch has changed
  // them through chooseProgram. It has to stay the last step.
  m_options = common::backupOptionText(checkedBoxes(), logFile());
}

// A chosen folder comes back with exactly one closing slash added where it lacks one: "/mnt/stick"
// becomes "/mnt/stick/". Without a choice the old path is returned, except when ask is set, the
// old path is not empty and the user declines to keep it; then the result is empty.
QString SICH_WND::FOLDER(const QString& oldPath, bool ask) {
  common::Prompter& prompter = context().prompter();
  if (const auto chosen = prompter.chooseFolder("Pfad auswählen", oldPath.toStdString())) {
    QString folder = QString::fromStdString(common::rtrim(chosen->string()));
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
  }
  if (ask && !oldPath.isEmpty()) {
    const bool keep = prompter.question("Verzeichnis-Auswahl",
                                        "Sie haben keinen neuen Pfad ausgewählt!\r\nSoll der alte Pfad\r\n" +
                                            oldPath.toStdString() + "\r\nwieder hergestellt werden?");
    return keep ? oldPath : QString();
  }
  return oldPath;
}

void SICH_WND::chooseFolder(QPlainTextEdit* field, QPushButton* explorer) {
  // FOLDER may return an empty text here, because ask is true. The two lines below therefore
  // recompute both buttons from the fields, so dropping a path switches its Explorer button and OK
  // off again.
  field->setPlainText(FOLDER(trimmed(field), true));
  explorer->setEnabled(!trimmed(field).isEmpty());
  m_ok->setEnabled(!trimmed(m_source).isEmpty() && !trimmed(m_target).isEmpty());
}

void SICH_WND::PSHWAHLQUELLE() { chooseFolder(m_source, m_explorer1); }

void SICH_WND::PSHWAHLZIEL() { chooseFolder(m_target, m_explorer2); }

void SICH_WND::openOutside(const QString& path) { common::CALLEXPLORER(context().prompter(), context(), path.toStdString()); }

void SICH_WND::PSHEXPLORER1() { openOutside(trimmed(m_source)); }

void SICH_WND::PSHEXPLORER2() { openOutside(trimmed(m_target)); }

void SICH_WND::PSHPROTOKOLL() { openOutside(QString::fromStdString(logFile().string())); }

void SICH_WND::PSHOK() {
  // runWithProgress spins an event loop, so clicks could be delivered during the copy; with OK
  // disabled a second run cannot start from one.
  m_ok->setEnabled(false);
  m_log->setEnabled(false);
  common::Prompter& prompter = context().prompter();
  if (m_robocopy && platform::fileExists(logFile())) {
    std::error_code error;
    // A log that cannot be deleted is reported, but the run goes on.
    if (!platform::eraseFile(logFile(), error)) {
      prompter.information("Robocopy-Log-Datei", "konnte LOG-Datei nicht löschen!");
    }
  }
  const std::string source = commandPath(m_source);
  const std::string target = commandPath(m_target);
  // The fields keep their roles in both directions; only the wording changes. A restore names the
  // source "Sicherungspfad" and the target "QOR-Datenpfad".
  const bool backup = m_mode == common::BackupMode::Backup;
  const std::string from = backup ? "QOR-Datenpfad" : "Sicherungspfad";
  const std::string to = backup ? "Sicherungspfad" : "QOR-Datenpfad";
  const auto program = m_robocopy ? common::CopyProgram::Robocopy : common::CopyProgram::XCopy;
  // Built before the question, so the removals counted for the warning and the copy that follows
  // come from the same text.
  const std::string commandLine = common::copyCommandLine(program, source, target, m_options);
  std::string question = "Alle Dateien des " + from + "\r\n" + source + "\r\nwerden in den ausgewählten " + to +
                         " kopiert.\r\n" + target;
  // New text: a mirror copy deletes what the source lacks, so the question names how much.
  if (const long removed = common::countMirrorRemovals(commandLine); removed > 0) {
    question += "\r\n\r\nACHTUNG: Dabei werden im " + to + " " + std::to_string(removed) +
                " Einträge gelöscht, die im " + from + " fehlen !";
  }
  if (!prompter.question("nochmalige Anfrage zur Sicherheit",
                         question + "\r\n\r\nSind diese Angaben richtig (Befehl ausführen) ?")) {
    return;
  }
  m_commandLine = commandLine;
  // A folder name with a double quote would change how the line reads: it is not run.
  common::BackupOutcome outcome;
  // Set by hand so that the report still knows the program when the run is skipped; the other
  // fields then keep their initial values.
  outcome.program = program;
  if (source.find('"') == std::string::npos && target.find('"') == std::string::npos) {
    outcome = runWithProgress(m_commandLine);
  }
  common::reportBackupOutcome(prompter, m_mode, outcome);
  // Only a restore that changed the data folder itself needs the new start.
  if (!backup && outcome.targetChanged && sameFolder(target, context().folders.data)) m_dataReplaced = true;
  m_ok->setEnabled(true);
  m_log->setEnabled(platform::fileExists(logFile()));
}

// Runs the copy on a worker thread while a local event loop keeps the GUI alive, and returns only
// when the worker has ended. The worker never touches a widget: it leaves a counter and a file
// name, which a timer on the GUI thread picks up.
common::BackupOutcome SICH_WND::runWithProgress(const std::string& commandLine) {
  std::atomic<long> files{0};
  std::mutex current;
  std::string currentFile;
  platform::CopyHooks hooks = m_hooks;
  // Replaces a beforeFile hook given through setCopyHooks; the other hooks stay. The count rises
  // before a file is copied, so it includes the file in progress. The name is a string shared by
  // two threads and needs the mutex, whereas the counter is atomic.
  hooks.beforeFile = [&](const std::filesystem::path& file) {
    ++files;
    const std::lock_guard lock(current);
    currentFile = file.string();
  };

  // The copy cannot be stopped half-way: the progress offers no Cancel.
  common::Progress& progress = context().progress();
  progress.setCaption(kCaption);
  progress.setCancelAllowed(false);
  progress.start(common::countSourceFiles(commandLine), "Kopiere die Dateien");
  QTimer tick;
  connect(&tick, &QTimer::timeout, this, [&] {
    progress.setPosition(files.load());
    const std::lock_guard lock(current);
    progress.setText("Kopiere " + currentFile);
  });

  common::BackupOutcome outcome;
  const common::BackupMode mode = m_mode;
  // outcome is captured by reference and the hooks refer to locals of this method, so the thread
  // must have ended before the method returns; wait() below guarantees that and makes outcome
  // readable here.
  std::unique_ptr<QThread> worker(
      QThread::create([&outcome, mode, commandLine, hooks] { outcome = common::runBackup(mode, commandLine, hooks); }));
  QEventLoop loop;
  connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  tick.start(100);
  // finished reaches the loop as a queued call. If the worker ends between this test and exec(),
  // the call is still pending and ends the loop at once, so nothing hangs.
  if (!worker->isFinished()) loop.exec();
  worker->wait();
  tick.stop();
  // The last tick can be up to 100 ms old, so the final count is set once more.
  progress.setPosition(files.load());
  progress.finish();
  return outcome;
}

void SICH_WND::PSHCANCEL() {
  // The dialog is closed first in every case; only a restore that replaced the data goes on to end
  // the program.
  done(2);
  if (m_mode != common::BackupMode::Restore || !m_dataReplaced) return;
  // The program ends right after this box: the box says so.
  context().prompter().information("Hinweis", kRestartText);
  // Set before the exit call is queued, so it is in place when FILEEXIT runs. The queued call runs
  // only after control is back in the event loop, not inside this handler.
  context().switches.closeWithoutQuestion = true;
  if (QWidget* shell = ui::GETSHELL(this)) QMetaObject::invokeMethod(shell, "FILEEXIT", Qt::QueuedConnection);
}

}  // namespace viewer
