// Leaving the program: files, folders and links handed to the desktop (CALLEXPLORER), outside programs
// started with an argument list, the mail program, and the German texts of the start results.
//
// Results follow the codes of the Windows shell start the program family has always reported: above 32 means
// started; 32 and less is a failure code with a German text (2 file not found, 3 folder not found, 5 access,
// 11 no valid program, 31 no program for the file type ...). The launcher of the context does the starting;
// nothing here runs a shell, and a file name is never read as a command line. GUI thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/prompter.h"

namespace common {

// The result of a start that succeeded.
constexpr int kShellStarted = 42;
// Failure codes used for what the desktop or the system reports.
constexpr int kShellFileNotFound = 2;
constexpr int kShellFolderNotFound = 3;
constexpr int kShellNoAssociation = 31;
constexpr int kShellUnknownError = 1;

// The German text of a failure code (0 to 32); the unknown-error text "Ein unbekannter Fehler ist
// aufgetreten. (Fehlercode:<code>)" for codes without one of their own.
std::string shellErrorText(int code);

// The failure code of an errno from starting program (platform/process_start.h): ENOENT 2, or 3 when the
// program's folder is missing; EACCES, EPERM, ETXTBSY 5; ENOMEM 8; ENOEXEC 11; ENAMETOOLONG, ELOOP 27;
// anything else kShellUnknownError. 0 gives kShellStarted.
int shellCodeOfErrno(int error, const std::filesystem::path& program);

// For codes of 32 and less: shows the information box "Fehler bei Ausführung einer Datei" with
// "Dateiname: \r\n" + fileName + "\r\n" + the code's text on owner and returns that text. "" and no box above 32.
std::string SHELLEXECUTEERRMESSAGE(Prompter& owner, int code, const std::string& fileName = {});

// Starts program with its arguments in folder through the context's launcher and reports a failure with
// SHELLEXECUTEERRMESSAGE. Returns kShellStarted or the failure code.
int startOutsideProgram(Prompter& owner, Context& context, const std::filesystem::path& program,
                        const std::vector<std::string>& arguments = {}, const std::filesystem::path& folder = {});

// True when the text would be taken for a link and asked about first: it contains "http" or "www."
// (case-sensitive, anywhere, a folder name included).
bool looksLikeLink(std::string_view file);

// Hands a file, folder or web link to the desktop, or starts a program:
// - a file containing "http" or "www." is a link: the question "Wichtiger Hinweis" comes first; No returns
//   nothing and starts nothing. After Yes an http(s) address (or one beginning "www.") goes to the
//   desktop's browser; anything else is taken as a local file name.
// - a ".TXT" file with the text program set (TextProg), a ".CSV" file with the spreadsheet program set
//   (TabellenProg): that program is started with the file as its one argument.
// - verb "runas" (which starts normally here), or arguments given: file is started as a program with them.
// - otherwise the desktop opens the file or folder with its own handler.
// folder is the working folder of a started program; a relative local file is taken relative to it. A
// local file or folder that does not exist gives code 2 (3 when its folder is missing) before anything is
// started. Every failure is reported once by SHELLEXECUTEERRMESSAGE with the file as it stood last (the text
// or spreadsheet program when one took its place). Returns the result code, or nothing when declined.
std::optional<int> CALLEXPLORER(Prompter& owner, Context& context, const std::string& file,
                                const std::string& folder = {}, const std::string& verb = {},
                                const std::vector<std::string>& arguments = {});

// A web page taken from data (an article's address, a quotation source): only an "http://" or "https://"
// address is opened, one beginning "www." with "https://" in front, through CALLEXPLORER and its question.
// Anything else is not opened: the information box "Hinweis" says so. Returns CALLEXPLORER's result, or
// nothing when nothing was opened.
std::optional<int> openWebPage(Prompter& owner, Context& context, const std::string& address);

// text (UTF-8) as a URL's query value: every byte but the unreserved letters, digits and "-._~" as %XX.
std::string percentEncoded(std::string_view text);

// Opens the mail program on a new message to address ("mailto:" + address). False when the desktop has no
// mail program; the caller sounds the beep then, nothing else is said.
bool CALLMAILCLIENT(Context& context, const std::string& address);

}  // namespace common
