// Whole-file rewrites and a link at the file's name.
#include "platform/locked_rewrite.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Both functions get the same link rule. Where a link is followed, the text is read through it,
// but the result is stored at the link's own name: "altneu" replaces the link, and the file it
// pointed to keeps "alt".
TEST(LockedRewrite, ALinkAtTheNameIsFollowedOnlyWhereAsked) {
  struct Case {
    bool dangling;
    platform::LinkAtName link;
    bool rewritten;  // the link replaced by the new file
  };
  const Case cases[] = {
      {false, platform::LinkAtName::Follow, true},
      {false, platform::LinkAtName::Refuse, false},
      {true, platform::LinkAtName::Follow, false},  // nothing to follow: refused, not waited on for ever
      {true, platform::LinkAtName::Refuse, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dangling ? "dangling" : "to a file") +
                 (c.link == platform::LinkAtName::Follow ? ", followed" : ", refused"));
    testing_support::TempDir dir;
    const fs::path own = dir / "eigen.txt", name = dir / "PARAM.DAT";
    // In the dangling rounds the target is not created, so the link leads nowhere.
    if (!c.dangling) std::ofstream(own) << "alt";
    fs::create_symlink(own, name);
    std::error_code error;
    const auto text = platform::readWholeFile(name, error, c.link);
    EXPECT_EQ(text.has_value(), !c.dangling && c.link == platform::LinkAtName::Follow);
    const bool done = platform::rewriteFile(
        name, [](const std::string& current) { return current + "neu"; }, error, platform::NewFileMode::Shared,
        c.link);
    EXPECT_EQ(done, c.rewritten);
    // The refusals, dangling links among them, report ELOOP and not ENOENT, so a caller does not
    // mistake them for a missing file.
    if (!done) EXPECT_EQ(error.value(), ELOOP);
    EXPECT_EQ(fs::is_symlink(name), !c.rewritten);
    if (c.dangling) {
      // A rewrite must not create the missing target by writing through the link.
      EXPECT_FALSE(fs::exists(fs::symlink_status(own)));
    } else {
      std::ifstream in(own);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "alt");
    }
  }
}

}  // namespace
