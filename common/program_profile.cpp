/*
 * Fills the profiles by position, so the values must follow the field order of ProgramProfile;
 * where the last value is left out, windowKey keeps its default, and only the basic program sets
 * its own.
 */
#include "common/program_profile.h"

namespace common {
ProgramProfile viewerProfile() {
  return {Program::Viewer, "QOR-Viewer", "QOR-VIEWER", kReleaseVersion, "Ueber", "", " ", false};
}

ProgramProfile converterProfile() {
  return {Program::Converter, "QOR-Ravavezur", "QOR-RAVAVEZUR", kReleaseVersion, "Ueber", "EHZEICHEN", "", true};
}

ProgramProfile basicProfile() {
  return {Program::Basic, "QOR-Rozez", "QOR-BASIC", kReleaseVersion, "Ueber", "", "", false, "QOR_Basic"};
}

ProgramProfile settingsProfile() {
  return {Program::Settings, "Systemeinstellungen", "QOR-SYSTEM", kReleaseVersion, "System", "", "", false};
}

}  // namespace common
