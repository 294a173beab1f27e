// The main tables of a data folder, empty, so that the exclusive-access test of a window finds them all.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/tables/table_objects.h"
#include "dbf/table.h"

namespace testing_support {

inline void createMainTables(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (std::string_view name : common::kMainTables) {
    const auto status = dbf::Table::create(folder / std::string(name), {{"NAME", 'C', 10, 0}}, dbf::Driver::Cdx);
    ASSERT_TRUE(status.isOk()) << status.toString();
  }
}

}  // namespace testing_support
