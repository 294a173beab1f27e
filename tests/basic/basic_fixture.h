// A basic-edition installation for tests: the converter's installation (demo catalogue in "Daten_2627" with
// every table the start-up checks, a temp folder, the set-up's settings) under the basic edition's profile,
// with the wage table its main window reads and the quotation table of the access test.
#pragma once

#include "common/program_profile.h"
#include "tests/converter/converter_fixture.h"
#include "tests/support/demo_catalogue.h"

namespace basic_test {

using converter_test::captions;
using converter_test::startTime;
namespace fs = std::filesystem;

class BasicTest : public converter_test::ConverterTest {
 protected:
  BasicTest() {
    context.profile = common::basicProfile();
    context.folders.data = data.string() + "/";
    for (const char* name : {"LOHNMONT", "METNOT"}) testing_support::addMissingTable(t.prompter, context, data, name);
    context.folders.data.clear();
    t.prompter.clear();
  }
};

}  // namespace basic_test
