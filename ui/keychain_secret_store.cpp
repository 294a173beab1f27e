/*
 * Stores secrets in the desktop keyring and turns to a file when the keyring reports an error.
 * read, write and remove each set up a job under the key from entryName and let run wait for it,
 * so callers see plain synchronous calls. While run waits, its event loop handles other GUI
 * events, so further code of the program can run before the call returns.
 */
#include "ui/keychain_secret_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace ui {

namespace {

const QString kService = QStringLiteral("QOR");

// Joins both parts with a backslash: "A" and "B" give "A\B". The sizes are passed because a
// string_view need not end in a null character.
QString entryName(std::string_view keyPath, std::string_view name) {
  return QString::fromUtf8(keyPath.data(), static_cast<qsizetype>(keyPath.size())) + QLatin1Char('\\') +
         QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Starts the job and waits for its answer.
QKeychain::Error run(QKeychain::Job& job) {
  // The job lives on the caller's stack and is still read after it finishes, so it must not delete
  // itself.
  job.setAutoDelete(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec();
  return job.error();
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(common::Prompter& prompter, std::filesystem::path fallbackFile)
    : m_prompter(prompter), m_fallback(std::move(fallbackFile)) {}

std::optional<std::string> KeychainSecretStore::read(std::string_view keyPath, std::string_view name) {
  QKeychain::ReadPasswordJob job(kService);
  job.setKey(entryName(keyPath, name));
  // Any keyring error, not just a missing entry, leads to the fallback file.
  if (run(job) == QKeychain::NoError) return job.textData().toStdString();
  return m_fallback.read(keyPath, name);
}

bool KeychainSecretStore::write(std::string_view keyPath, std::string_view name, std::string_view secret) {
  QKeychain::WritePasswordJob job(kService);
  job.setKey(entryName(keyPath, name));
  job.setTextData(QString::fromUtf8(secret.data(), static_cast<qsizetype>(secret.size())));
  // The write succeeds only if the older copy in the file could be removed as well.
  if (run(job) == QKeychain::NoError) return m_fallback.remove(keyPath, name);
  if (!m_fallback.write(keyPath, name, secret)) return false;
  if (!m_told) {
    m_told = true;
    m_prompter.information("Kennwort", "Es ist kein Schlüsselbund der Arbeitsumgebung erreichbar.\r\n"
                                       "Das Kennwort wird daher in der Datei\r\n" + m_fallback.file().string() +
                                           "\r\ngespeichert, die nur Sie lesen können.");
  }
  return true;
}

bool KeychainSecretStore::remove(std::string_view keyPath, std::string_view name) {
  QKeychain::DeletePasswordJob job(kService);
  job.setKey(entryName(keyPath, name));
  const QKeychain::Error error = run(job);
  const bool fallbackRemoved = m_fallback.remove(keyPath, name);
  // Only these errors count as a refusal; with others, such as an entry that does not exist, the
  // result depends on the fallback file alone.
  const bool refused = error == QKeychain::CouldNotDeleteEntry || error == QKeychain::AccessDenied ||
                       error == QKeychain::AccessDeniedByUser;
  return !refused && fallbackRemoved;
}

}  // namespace ui
