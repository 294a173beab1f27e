#include "common/programs/outside_programs.h"

#include <cerrno>

#include "common/strings/text.h"
#include "platform/file_lookup.h"

namespace common {
namespace {

constexpr const char* kBreak = "\r\n";

const char* fixedErrorText(int code) {
  switch (code) {
    case 0:
      return "Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig.";
    case 2:
      return "Datei wurde nicht gefunden.";
    case 3:
      return "Verzeichnis wurde nicht gefunden.";
    case 5:
      return "Fehler beim gemeinsamen Zugriff auf eine Datei im Netz oder Fehler beim Zugriff auf eine gesperrte "
             "Datei im Netz.";
    case 6:
      return "Bibliothek forderte separate Datensegmente für jeden Task an.";
    case 8:
      return "Zuwenig Speicher, um die Anwendung zu starten.";
    case 10:
      return "Falsche Windows-Version.";
    case 11:
      return "Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der EXE-Datei.";
    case 12:
      return "Anwendung ist für ein anderes Betriebssystem.";
    case 13:
      return "Anwendung für MS-DOS 4.0.";
    case 14:
      return "Typ der ausführbaren Datei unbekannt.";
    case 15:
      return "Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden.";
    case 16:
      return "Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren Datensegmenten, die nicht als nur "
             "lesbar gekennzeichnet waren, zu laden.";
    case 19:
      return "Versuch, eine komprimierte ausführbare Datei zu laden. Die Datei muss dekomprimiert werden, bevor sie "
             "geladen werden kann.";
    case 20:
      return "Ungültige dynamische Linkbibliothek (DLL). Eine der DLLs, die benötigt wurde, um die Anwendung "
             "auszuführen, war beschädigt.";
    case 26:
      return "Eine Zugiffs-Schutzverletzung ist aufgetreten.";
    case 27:
      return "Der Datei-/Pfadname ist nicht komplett oder unzulässig.";
    case 28:
      return "Die DDE-Transaktion konnte wegen Zeitüberschreitung nicht ausgeführt werden.";
    case 29:
      return "Die DDE-Transaktion wurde fehlerhaft ausgeführt.";
    case 30:
      return "Die DDE-Transaktion konnte nicht gestartet werden, weil gerade andere DDE-Transaktionen ausgeführt "
             "werden.";
    case 31:
      return "Keine Anwendung bezüglich der gegebenen Dateinamen-Erweiterung.";
    case 32:
      return "Nur Windows 95: Die spezifizierte Dynamic-Link Library wurde nicht gefunden.";
    default:
      return nullptr;
  }
}

std::string linkQuestion(const std::string& file) {
  return std::string("Sie rufen einen LINK zu einer Internetseite auf.") + kBreak + file + kBreak +
         "Eine Haftung für möglicherweise fehlerhaften Inhalt oder Schadsoftware auf dieser Seite wird nicht "
         "übernommen !" +
         kBreak + kBreak + "Möchten Sie den LINK ausführen ?";
}

// A web address the browser may open: http:// or https://, or one beginning "www." (the browser adds
// http). Any other scheme is not handed on as a link.
bool isWebAddress(const std::string& file) {
  const std::string lowered = lower(alltrim(file));
  return startsWith(lowered, "http://") || startsWith(lowered, "https://") || startsWith(lowered, "www.");
}

bool endsWithIgnoringCase(const std::string& text, std::string_view ending) {
  return upper(right(text, static_cast<long>(len(ending)))) == ending;
}

std::filesystem::path localPath(const std::string& file, const std::string& folder) {
  std::filesystem::path path(file);
  if (path.is_relative() && !folder.empty()) path = std::filesystem::path(folder) / path;
  return platform::findPath(path);
}

// 0 when the local file or folder exists, else its failure code.
int missingCode(const std::filesystem::path& path) {
  if (platform::pathExists(path)) return 0;
  const std::filesystem::path parent = path.parent_path();
  return parent.empty() || platform::folderExists(parent) ? kShellFileNotFound : kShellFolderNotFound;
}

int openLocal(Prompter& owner, Context& context, const std::string& file, const std::string& folder) {
  const std::filesystem::path path = localPath(file, folder);
  int code = missingCode(path);
  if (code == 0) code = context.launcher().openLocal(path) ? kShellStarted : kShellNoAssociation;
  SHELLEXECUTEERRMESSAGE(owner, code, file);
  return code;
}

}  // namespace

std::string shellErrorText(int code) {
  if (const char* text = fixedErrorText(code)) return text;
  return "Ein unbekannter Fehler ist aufgetreten. (Fehlercode:" + std::to_string(code) + ")";
}

int shellCodeOfErrno(int error, const std::filesystem::path& program) {
  switch (error) {
    case 0:
      return kShellStarted;
    case ENOENT:
    case ENOTDIR: {
      const std::filesystem::path parent = program.parent_path();
      return parent.empty() || platform::folderExists(parent) ? kShellFileNotFound : kShellFolderNotFound;
    }
    case EACCES:
    case EPERM:
    case ETXTBSY:
      return 5;
    case ENOMEM:
      return 8;
    case ENOEXEC:
      return 11;
    case ENAMETOOLONG:
    case ELOOP:
      return 27;
    default:
      return kShellUnknownError;
  }
}

std::string SHELLEXECUTEERRMESSAGE(Prompter& owner, int code, const std::string& fileName) {
  if (code > 32) return {};
  const std::string text = shellErrorText(code);
  owner.information("Fehler bei Ausführung einer Datei", "Dateiname: " + std::string(kBreak) + fileName + kBreak + text);
  return text;
}

int startOutsideProgram(Prompter& owner, Context& context, const std::filesystem::path& program,
                        const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  const int code = shellCodeOfErrno(context.launcher().startProgram(program, arguments, folder), program);
  SHELLEXECUTEERRMESSAGE(owner, code, program.string());
  return code;
}

bool looksLikeLink(std::string_view file) {
  return file.find("http") != std::string_view::npos || file.find("www.") != std::string_view::npos;
}

std::optional<int> CALLEXPLORER(Prompter& owner, Context& context, const std::string& file, const std::string& folder,
                                const std::string& verb, const std::vector<std::string>& arguments) {
  if (looksLikeLink(file)) {
    if (!owner.question("Wichtiger Hinweis", linkQuestion(file))) return std::nullopt;
    if (!isWebAddress(file)) return openLocal(owner, context, file, folder);
    const int code = context.launcher().openLink(alltrim(file)) ? kShellStarted : kShellNoAssociation;
    SHELLEXECUTEERRMESSAGE(owner, code, file);
    return code;
  }
  const GlobalSettings& settings = context.settings;
  std::string program;
  if (!settings.TextProg.empty() && endsWithIgnoringCase(file, ".TXT")) program = settings.TextProg;
  else if (!settings.TabellenProg.empty() && endsWithIgnoringCase(file, ".CSV")) program = settings.TabellenProg;
  if (!program.empty()) {
    const std::filesystem::path document = localPath(file, folder);
    return startOutsideProgram(owner, context, program, {document.string()}, folder);
  }
  if (upper(verb) == "RUNAS" || !arguments.empty()) {
    return startOutsideProgram(owner, context, localPath(file, folder), arguments, folder);
  }
  return openLocal(owner, context, file, folder);
}

std::optional<int> openWebPage(Prompter& owner, Context& context, const std::string& address) {
  const std::string trimmed = alltrim(address);
  const std::string lowered = lower(trimmed);
  if (startsWith(lowered, "http://") || startsWith(lowered, "https://")) {
    return CALLEXPLORER(owner, context, trimmed);
  }
  if (startsWith(lowered, "www.")) return CALLEXPLORER(owner, context, "https://" + trimmed);
  owner.information("Hinweis", "Die Adresse ist kein http- oder https-Link und wird nicht geöffnet.");
  return std::nullopt;
}

std::string percentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

bool CALLMAILCLIENT(Context& context, const std::string& address) {
  return context.launcher().openLink("mailto:" + alltrim(address));
}

}  // namespace common
