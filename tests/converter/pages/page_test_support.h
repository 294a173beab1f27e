// What the page-model tests share: a window that records what the page sends it, three suppliers, and the
// sets of enabled and ticked controls of a page.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "converter/pages/page_model.h"

namespace page_test {

struct RecordingOwner : converter::PageOwner {
  void SPERROK() override { ++locks; }
  std::vector<common::SupplierRow> HOL_GHKZ() override { return suppliers; }
  void SETVERSIONOK(const common::exports::PageReport& report) override { reports.push_back(report); }
  void SETDATATEXTKENNUNG(const std::string& text) override { textCodes.push_back(text); }
  const common::exports::PageReport& last() const { return reports.back(); }
  int locks = 0;
  std::vector<common::SupplierRow> suppliers = {{"DXL  <> Original-Daten", 1}, {"SON  <> Sonepar", 2}, {"REX  <> Rexel", 3}};
  std::vector<common::exports::PageReport> reports;
  std::vector<std::string> textCodes;
};

// The window's offer, then the clicks, each of which must reach an enabled control.
inline void offer(converter::PageModel& page, std::initializer_list<const char*> clicks) {
  page.SETRDB();
  for (const char* name : clicks) EXPECT_TRUE(page.click(name)) << name;
}

inline std::set<std::string> enabledControls(const converter::PageModel& page) {
  std::set<std::string> out;
  for (const std::string& name : page.controls()) {
    if (page.enabled(name)) out.insert(name);
  }
  return out;
}

inline std::set<std::string> tickedControls(const converter::PageModel& page) {
  std::set<std::string> out;
  for (const std::string& name : page.controls()) {
    if (page.ticked(name)) out.insert(name);
  }
  return out;
}

// names and more.
inline std::set<std::string> with(std::set<std::string> names, std::initializer_list<const char*> more) {
  names.insert(more.begin(), more.end());
  return names;
}

// The 26 option elements with the given ones TRUE.
inline std::vector<bool> optionsWith(std::initializer_list<int> ticked) {
  std::vector<bool> options(26, false);
  for (int n : ticked) options[static_cast<std::size_t>(n) - 1] = true;
  return options;
}

}  // namespace page_test
