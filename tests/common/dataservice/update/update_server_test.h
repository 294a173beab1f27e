// The fixture of the update check's tests: a context on the edition 2324 (data of 01.09.2023, program
// 24/04/13, today 01.05.2024 14:30:05) with valid update settings that name the local HTTPS test server's
// folder "/update", and what the check's boxes, requests and shell calls went to.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "common/settings/registry.h"
#include "tests/support/https_test_server.h"
#include "tests/support/recording_shell.h"
#include "tests/support/recording_update_desk.h"
#include "tests/support/test_context.h"

namespace testing_support {

using Boxes = std::vector<std::pair<std::string, std::string>>;

class UpdateServerTest : public ::testing::Test {
 protected:
  UpdateServerTest() {
    common::Context& c = t.context;
    c.folders.temp = t.dir / "temp/";
    c.folders.data = t.dir / "DATEN_2324/";
    std::filesystem::create_directories(c.folders.temp);
    std::filesystem::create_directories(c.folders.data);
    c.edition.DATEN_ZEITRAUM = "2324";
    c.settings.DUpdate = "23/09/01";
    c.profile.version = "24/04/13";
    set("URL", "https://www.qor.test:" + std::to_string(server.port("good")) + "/update");
    set("DateiVersion", "VersionQOR.txt");
    set("DateiEXE", "Setup.exe");
    set("UpdateEXE", "Update.MSI");
  }
  void set(const std::string& name, const std::string& value) {
    common::SAVEREG_EINZELWERT(t.context, "HKCU", "", name, value);
  }
  void version(const std::string& ini) const { server.respondOk("update/versionqor.txt", ini); }
  Boxes boxes() const {
    Boxes out;
    for (const auto& message : t.prompter.messages()) out.emplace_back(message.caption, message.text);
    return out;
  }
  // The paths of the requests so far, in order.
  std::vector<std::string> requested() const {
    std::vector<std::string> paths;
    const std::string log = server.requests();
    const std::regex line("GET (\\S+) HTTP/1.1");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
      paths.push_back((*it)[1]);
    return paths;
  }

  testing_support::TestContext t;
  testing_support::HttpsTestServer server;
  testing_support::RecordingShell shell;
  testing_support::RecordingUpdateDesk desk;
};

}  // namespace testing_support
