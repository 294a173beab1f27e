/*
 * Pins the way from an errno value to a DOS error code, from that code to its German text, and
 * from the text to the error box. The first two tests call platform::dosErrorCode and
 * common::dosErrorText directly and show nothing. The last one goes through common::DOS_ERRORBOX
 * with a recording prompter and compares what the user would have seen.
 */
#include "common/files/dos_error_box.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_error.h"
#include "tests/support/recording_prompter.h"

namespace {

TEST(DosErrorBox, ErrnoGivesTheDosCodeOfItsText) {
  struct Case {
    int errnoValue;
    int code;
    const char* text;
  } cases[] = {
      {ENOENT, 2, "Die angegebene Datei wurde nicht gefunden"},
      {ENOTDIR, 3, "Der Pfad wurde nicht gefunden"},
      {EMFILE, 4, "Die Datei kann nicht geöffnet werden"},
      {EACCES, 5, "Der Zugriff auf die Datei wurde verweigert"},
      {EPERM, 5, "Der Zugriff auf die Datei wurde verweigert"},
      {EBADF, 6, "unzulässiges Handle"},
      {ENOMEM, 8, "Für diesen Befehl ist nicht genügend Speicher verfügbar"},
      {EROFS, 19, "Das Medium ist schreibgeschützt"},
      {EIO, 29, "Schreibfehler auf dem angegebenen Medium"},
      {EBUSY, 32, "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet wird"},
      {ETXTBSY, 32, "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet wird"},
      {EAGAIN, 33,
       "Der Prozess kann nicht auf die Datei zugreifen, da ein anderer Prozess einen Teil der Datei gesperrt hat"},
      {ENOSPC, 39, "Der Datenträger ist voll"},
  };
  // Both steps are checked apart, so a failure tells whether the code or the text is off. Several
  // errno values may share a code: EACCES and EPERM both give 5, EBUSY and ETXTBSY both give 32,
  // so the errno cannot be recovered from the code.
  for (const auto& c : cases) {
    EXPECT_EQ(platform::dosErrorCode(c.errnoValue), c.code) << c.errnoValue;
    EXPECT_EQ(common::dosErrorText(c.code), c.text) << c.code;
  }
  // With true as second argument EIO gives 30, the read error, instead of the write error 29 that
  // the table expects without it.
  EXPECT_EQ(platform::dosErrorCode(EIO, true), 30);
  EXPECT_EQ(common::dosErrorText(30), "Lesefehler auf dem angegebenen Medium");
  EXPECT_EQ(common::dosErrorText(0), "Der Vorgang wurde erfolgreich beendet");
  EXPECT_EQ(common::dosErrorText(38), "Ende Der DATEI (EOF) erreicht");
  // The number for ELOOP is left open here; what counts is that it leads to this text.
  EXPECT_EQ(common::dosErrorText(platform::dosErrorCode(ELOOP)),
            "Unter diesem Namen steht ein symbolischer Link, dem nicht gefolgt wird");
}

TEST(DosErrorBox, CodesWithoutTextShowTheSystemDescription) {
  // A two-digit code follows two blanks, the unmapped code below just one. Both fit a number field
  // three wide as long as the unmapped code has at least three digits.
  EXPECT_EQ(common::dosErrorText(37), "Unbekannter Fehler\r\nDOS Fehler  37");
  EXPECT_EQ(common::dosErrorText(50), std::string(std::strerror(ENOTSUP)) + "\r\nDOS Fehler  50");
  // ECHILD is not in the table above, yet its strerror text must be recoverable from the returned
  // code alone.
  const int unmapped = platform::dosErrorCode(ECHILD);
  EXPECT_EQ(common::dosErrorText(unmapped),
            std::string(std::strerror(ECHILD)) + "\r\nDOS Fehler " + std::to_string(unmapped));
}

TEST(DosErrorBox, TitleAndFileNameOnlyWhenGiven) {
  testing_support::RecordingPrompter prompter;
  // The parts are joined by line breaks in the order title, file, text. Without title and file the
  // text must stand alone, with no empty lines before it.
  common::DOS_ERRORBOX(prompter, 2, "/daten/QOR.DBF", "Datei-Öffnungs-Fehler !");
  common::DOS_ERRORBOX(prompter, 5);
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].kind, common::MessageKind::Error);
  EXPECT_EQ(prompter.messages()[0].text,
            "Datei-Öffnungs-Fehler !\r\n/daten/QOR.DBF\r\nDie angegebene Datei wurde nicht gefunden");
  EXPECT_EQ(prompter.messages()[1].text, "Der Zugriff auf die Datei wurde verweigert");
}

}  // namespace
