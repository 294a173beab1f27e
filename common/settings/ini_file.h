// INIFILE: one INI file in the Windows-1252 code page (STDPARAM.DAT, DVersion.DAT, the update server's
// version file), read and written by the rules of platform/ini_format.md. The object only names the file:
// every call reads the file anew, and every write locks it, reads it again and replaces it as a whole
// (platform/locked_rewrite.h), so two programs writing at once lose nothing. A symbolic link at the file's
// name counts as no file: it is neither read nor written through. Nothing fails visibly: a missing file
// reads as defaults, a write that cannot be carried out is lost and the object is returned.
// Texts in and out are UTF-8.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class INIFILE {
 public:
  // A name without any "." gets ".INI"; a name without a folder lies in the current folder. The file
  // itself is found without regard to the case of its name. missingValue is what GETSTRING gives for a
  // missing file, section or key: " " in the viewer, "" in the other programs (ProgramProfile).
  explicit INIFILE(std::string_view fileName, std::string missingValue = " ");

  const std::filesystem::path& FULLPATH() const { return m_path; }
  // True when the file exists (found without regard to the case of its name), a link at its name aside.
  bool exists() const;

  // The value as the file holds it, the missing value when the file, section or key is missing; at most
  // 4095 characters. Not trimmed.
  std::string GETSTRING(std::string_view section, std::string_view key) const;
  // GETSTRING of a value the file holds in the OEM (DOS) code page.
  std::string GETSTRINGOEM(std::string_view section, std::string_view key) const;
  // GETSTRING with the first letter of every word in upper case and the others in lower case.
  std::string GETSTRINGPROPER(std::string_view section, std::string_view key) const;
  std::string GETSTRINGUPPER(std::string_view section, std::string_view key) const;
  // The value's leading whole number (optional sign) as an unsigned 32-bit number; 0 when missing.
  std::uint32_t GETINT(std::string_view section, std::string_view key) const;
  // USUAL2LOGIC of GETSTRING: "ja", "ON", "true", "1" ... are true, a missing key is false.
  bool GETLOGIC(std::string_view section, std::string_view key) const;
  // The key names of the section in file order (as many as 8190 bytes of names hold); empty when missing.
  std::vector<std::string> GETSECTION(std::string_view section) const;
  // GETSTRINGUPPER with "\" appended unless it ends in one (a missing key gives the missing value + "\").
  std::string GETPATH(std::string_view section, std::string_view key) const;

  INIFILE& WRITESTRING(std::string_view section, std::string_view key, std::string_view text);
  // Writes the text in the OEM (DOS) code page.
  INIFILE& WRITESTRINGOEM(std::string_view section, std::string_view key, std::string_view text);
  INIFILE& WRITESTRINGPROPER(std::string_view section, std::string_view key, std::string_view text);
  INIFILE& WRITESTRINGUPPER(std::string_view section, std::string_view key, std::string_view text);
  INIFILE& WRITEINT(std::string_view section, std::string_view key, long number);
  // Writes "TRUE" or "FALSE".
  INIFILE& WRITELOGIC(std::string_view section, std::string_view key, bool value);
  INIFILE& DELETEENTRY(std::string_view section, std::string_view key);
  INIFILE& DELETESECTION(std::string_view section);

 private:
  // The raw Windows-1252 bytes of the value; nothing when missing.
  std::optional<std::string> rawValue(std::string_view section, std::string_view key) const;
  // Writes the value given as Windows-1252 bytes.
  void writeRaw(std::string_view section, std::string_view key, const std::string& bytes);
  std::filesystem::path resolved() const;

  std::filesystem::path m_path;
  std::string m_missingValue;
};

// Proper case: the first letter of every word upper case, the other letters lower case.
std::string properCase(std::string_view text);

}  // namespace common
