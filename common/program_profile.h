// Which program of the family runs, and what it calls itself: its title, its name in messages, its version
// and the help topic and picture of its about box. Each program's main puts its profile into the Context;
// shared functions whose texts or rules differ between the programs read them from here.
#pragma once

#include <string>

namespace common {

// The version of this build of every program of the family, yy/mm/dd.
inline constexpr const char* kReleaseVersion = "24/04/13";

enum class Program { Viewer, Converter, Basic, Settings };

struct ProgramProfile {
  Program program = Program::Viewer;
  std::string title;        // "QOR-Viewer": captions, the about box
  std::string messageName;  // "QOR-VIEWER": the version-conflict text
  std::string version;      // yy/mm/dd, compared with the set-up's "Setup" value
  std::string aboutHelpTopic;
  std::string aboutPicture;  // named picture of the about box; empty: the program icon
  // INIFILE::GETSTRING of a missing key or file: " " in the viewer, "" in the other programs.
  std::string iniMissingValue;
  // GETREGISTRY's take-over: the viewer copies the whole list read from the machine after an administrator
  // installation; the converter copies value by value where the user's value is empty, after an
  // administrator installation and after a new version, and on the data-path question writes only the
  // machine's path.
  bool takeOverValueByValue = false;
  // The key below "Software\SORBA\" under which the program stores its window geometries.
  std::string windowKey = "QOR_Viewer";
};

ProgramProfile viewerProfile();
ProgramProfile converterProfile();
ProgramProfile basicProfile();
ProgramProfile settingsProfile();

}  // namespace common
