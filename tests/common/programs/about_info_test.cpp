/*
 * Checks the texts of the information window: the program and user block, the operating system row
 * and the memory and screen figures. The functions receive system data as arguments, so fixed
 * values stand in for the real machine.
 */
#include "common/programs/about_info.h"

#include <gtest/gtest.h>

namespace {

TEST(AboutInfo, InformationText) {
  const std::string text = common::aboutText("QOR-Viewer", "24/04/13", true, "meier");
  // rfind with start 0 can match only at the beginning, so this tests a prefix.
  EXPECT_EQ(text.rfind("\nQOR-Viewer\nVersion 24/04/13\nInstallationsmodus >ADMIN User >meier\n", 0), 0u);
  EXPECT_NE(text.find(common::kSupportAddress), std::string::npos);
  EXPECT_NE(common::aboutText("QOR-Viewer", "1", false, "x").find("Installationsmodus >USER User >x"), std::string::npos);
}

TEST(AboutInfo, OperatingSystemRow) {
  const platform::KernelInfo kernel{"Linux", "6.1.0-18-amd64", "#1 SMP", "x86_64"};
  // PRETTY_NAME goes first, then the word size, the kernel's name and release, and VERSION_ID.
  // Without PRETTY_NAME the plain NAME serves, and with neither the row is empty although the
  // kernel is known.
  EXPECT_EQ(common::osRow("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n", kernel, 64),
            "Debian GNU/Linux 12 (bookworm)(64) Linux 6.1.0-18-amd64 12");
  EXPECT_EQ(common::osRow("NAME=Alpine\n", kernel, 32), "Alpine(32) Linux 6.1.0-18-amd64");
  EXPECT_EQ(common::osRow("", kernel, 64), "");
}

TEST(AboutInfo, Figures) {
  const struct {
    std::uint64_t bytes;
    const char* shown;
  } cases[] = {{0, "  0,000"}, {1048576 / 2, "  0,500"}, {1048576ull * 512, "512,000"},
               {1048576ull * 16384, "16384,000"}};
  // Bytes are divided by 1048576 and shown with three decimals, padded on the left to seven
  // characters. Larger figures simply grow wider.
  for (const auto& c : cases) EXPECT_EQ(common::megabytes(c.bytes), c.shown) << c.bytes;

  const platform::MemoryStatus memory{1048576ull * 1000, 1048576ull * 250, 1048576ull * 2000, 1048576ull * 500};
  const platform::ProcessMemory process{1048576ull * 40, 1048576ull * 300};
  const common::ScreenFigures screens{1920, 1080, 2, 3840, 1080};
  // Derived figures: 250 of 1000 free gives a load of 75 and free resources of " 25", padded to
  // three. Commit available is 2000 - 500, and free address space is 3072 - 300.
  const auto figures = common::aboutFigures(memory, process, 1048576ull * 3072, screens);
  EXPECT_EQ(figures.totalPhysical, "1000,000");
  EXPECT_EQ(figures.availablePhysical, "250,000");
  EXPECT_EQ(figures.memoryLoad, "75");
  EXPECT_EQ(figures.freeResources, " 25");
  EXPECT_EQ(figures.commitLimit, "2000,000");
  EXPECT_EQ(figures.commitAvailable, "1500,000");
  EXPECT_EQ(figures.addressSpace, "3072,000");
  EXPECT_EQ(figures.addressSpaceFree, "2772,000");
  EXPECT_EQ(figures.processResident, " 40,000");
  EXPECT_EQ(figures.primaryScreen, "1920 x 1080");
  EXPECT_EQ(figures.monitors, "2");
  EXPECT_EQ(figures.virtualScreen, "3840 x 1080");

  // Figures that could not be obtained stay blank instead of showing zero.
  const auto unknown = common::aboutFigures(std::nullopt, std::nullopt, 1048576ull, {});
  EXPECT_EQ(unknown.totalPhysical, "");
  EXPECT_EQ(unknown.processResident, "");
  EXPECT_EQ(unknown.addressSpace, "  1,000");
}

}  // namespace
