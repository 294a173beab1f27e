// What the shell and its start notice need from the settings store and the table layer, as two small
// seams: start-up hands in the real ones, tests hand in recording fakes. GUI thread only.
#pragma once

#include <string>

namespace viewer {

// Values of the settings store, current user.
class SettingsAccess {
 public:
  virtual ~SettingsAccess() = default;
  // Writes a value under the settings key; failures are reported by the store itself.
  virtual void saveSetting(const std::string& name, const std::string& value) = 0;
  // Reads a value under another key of the current user ("Software\SORBA\QOR_ConnectC"); "" when missing.
  virtual std::string readValue(const std::string& subkey, const std::string& name) = 0;
};

// The table clean-up that closing the program runs.
class TableHousekeeping {
 public:
  virtual ~TableHousekeeping() = default;
  // Closes every global table object.
  virtual void closeGlobalTables() = 0;
  // Erases the temporary tables; reports its own failures.
  virtual void deleteTempTables() = 0;
};

// Stand-ins that do nothing, for a shell run without a store or tables.
class NoSettings final : public SettingsAccess {
 public:
  void saveSetting(const std::string&, const std::string&) override {}
  std::string readValue(const std::string&, const std::string&) override { return {}; }
};

class NoHousekeeping final : public TableHousekeeping {
 public:
  void closeGlobalTables() override {}
  void deleteTempTables() override {}
};

}  // namespace viewer
