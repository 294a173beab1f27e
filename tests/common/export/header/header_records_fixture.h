// The frame of the header-record tests: a catalogue folder, the converter state with the default header
// entries, and the five output files of a run.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/export/header/header_data.h"
#include "common/export/header/header_records.h"
#include "common/files/record_io.h"
#include "tests/common/catalog/catalog_fixture.h"

namespace header_records_test {

using namespace catalog_test;
using common::exports::FormatPage;

// A golden file of tests/fixtures/norm/golden/header, written by hand from the record tables of the format
// pages: one folder per variant, one file per output file or phase; "" for a missing file, which stands for
// an output that gets no header.
inline std::string golden(const std::string& name) {
  std::ifstream in(std::filesystem::path(QOR_FIXTURES_DIR) / "norm/golden/header" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class HeaderRecords : public CatalogTest {
 protected:
  HeaderRecords() {
    state.page = FormatPage::RireEldanorm;
    state.LBUTTON.assign(24, false);
    state.LCHECKBOX.assign(26, false);
    state.AVK = common::exports::headerEntries(common::exports::LESVKSTANDARD());
    state.catalogueYear = 2025;
    state.LASCII = true;
    context.settings.rawMaterials.basis[0] = {"CU", "150"};
    context.settings.rawMaterials.basis[1].kind = "AL";
  }

  void choose(int button, std::initializer_list<int> boxes) {
    state.LBUTTON[button - 1] = true;
    for (int box : boxes) state.LCHECKBOX[box - 1] = true;
  }

  bool run(const common::exports::RunProject& project = {}) {
    for (int i = 0; i < 5; ++i) {
      handles[i] = common::BIN_CREATE(prompter, dir / ("out." + std::to_string(i + 1)));
      files[i] = handles[i].get();
    }
    const bool result = common::exports::VORLAUF(prompter, context, state, files, "04082019", project);
    for (auto& handle : handles) handle.reset();
    return result;
  }

  std::string bytesOf(int file) const {
    std::ifstream in(dir / ("out." + std::to_string(file)), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::size_t lines(int file) const {
    const std::string text = bytesOf(file);
    std::size_t count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++count;
    return count;
  }

  common::exports::ConverterState state;
  std::array<common::FileHandle, 5> handles;
  common::exports::OutputFiles files{};
};

}  // namespace header_records_test
