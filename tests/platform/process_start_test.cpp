/*
 * Checks that a detached program gets its arguments and working folder unchanged, and that a
 * failed start comes back as an errno value. A small shell script serves as the program and
 * reports through a file, because a detached process leaves the test nothing to wait on.
 */
#include "platform/process_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A program that writes its working folder and its arguments, one per line, to "args.txt" beside itself.
fs::path argumentWriter(const fs::path& folder) {
  const fs::path script = folder / "writer";
  // The script writes to args.tmp and then renames it, so args.txt appears complete and the
  // waiting test cannot read half of it.
  std::ofstream(script) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \""
                        << (folder / "args.tmp").string() << "\"\nmv \"" << (folder / "args.tmp").string() << "\" \""
                        << (folder / "args.txt").string() << "\"\n";
  fs::permissions(script, fs::perms::owner_all);
  return script;
}

std::string waitForFile(const fs::path& file) {
  // Gives up after 500 waits of 10 ms, about 5 seconds, so a program that never runs fails the
  // comparison and does not hang the test.
  for (int i = 0; i < 500 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return testing_support::fileText(file);
}

TEST(ProcessStart, ArgumentsArriveAsTheyAreInTheGivenFolder) {
  testing_support::TempDir dir;
  fs::create_directory(dir / "arbeit");
  const fs::path program = argumentWriter(dir.path());
  // Each argument would change or vanish if a shell parsed it: the first would create the file
  // pwned, and the empty one would be lost.
  const std::vector<std::string> arguments = {"Liste; touch " + (dir / "pwned").string(), "$(id)", "a b",
                                              "\"q\"", ""};
  ASSERT_EQ(platform::startDetachedProcess(program, arguments, dir / "arbeit"), 0);
  EXPECT_EQ(waitForFile(dir / "args.txt"), (dir / "arbeit").string() + "\nListe; touch " + (dir / "pwned").string() +
                                               "\n$(id)\na b\n\"q\"\n\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST(ProcessStart, ReportsWhyAProgramCouldNotStart) {
  testing_support::TempDir dir;
  EXPECT_EQ(platform::startDetachedProcess(dir / "fehlt", {}), ENOENT);
  std::ofstream(dir / "text") << "kein Programm";
  // The file exists but has no execute permission, hence EACCES.
  EXPECT_EQ(platform::startDetachedProcess(dir / "text", {}), EACCES);
  const fs::path program = argumentWriter(dir.path());
  // A missing working folder gives the same ENOENT as a missing program, so the number alone does
  // not tell which was absent.
  EXPECT_EQ(platform::startDetachedProcess(program, {}, dir / "kein-ordner"), ENOENT);
  EXPECT_EQ(platform::startDetachedProcess("", {}), ENOENT);
}

}  // namespace
