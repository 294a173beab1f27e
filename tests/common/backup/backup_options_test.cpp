#include "common/backup/backup_options.h"

#include <gtest/gtest.h>

#include "common/files/copy_command.h"

namespace {

using common::OptionBoxes;

// Box numbers count from 1 and the array from 0, so box 1 (/MIR) is b[0] and box 8 (/LOG) is b[7].
// Boxes not listed stay unchecked.
OptionBoxes boxes(std::initializer_list<int> checked) {
  OptionBoxes b{};
  for (const int box : checked) b[box - 1] = true;
  return b;
}

TEST(BackupOptions, ChoosingAProgramGivesItsBoxesAndOptionText) {
  // The argument picks the program: false gives XCopy's boxes, true Robocopy's.
  const auto xcopy = common::copyProgramBoxes(false);
  EXPECT_EQ(xcopy.checked, boxes({2, 4, 5, 6, 7}));
  EXPECT_EQ(xcopy.enabled, boxes({2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(common::backupOptionText(xcopy.checked, "/tmp/qor/Robo.TXT"), " /E /H /R /Y /V");

  const auto robocopy = common::copyProgramBoxes(true);
  EXPECT_EQ(robocopy.checked, boxes({1, 8}));
  EXPECT_EQ(robocopy.enabled, boxes({1, 2, 3, 8}));
  EXPECT_EQ(common::backupOptionText(robocopy.checked, "/tmp/qor/Robo.TXT"), " /MIR /LOG:\"/tmp/qor/Robo.TXT\"");
  EXPECT_EQ(common::backupOptionText(boxes({1}), "/tmp/qor/Robo.TXT"), " /MIR");
}

TEST(BackupOptions, MirEAndSExcludeOneAnotherAndOneStaysChecked) {
  struct Case {
    OptionBoxes before;
    int clicked;  // its new state is the one in before, toggled
    bool robocopy;
    OptionBoxes after;
  };
  const Case cases[] = {
      {boxes({2, 4}), 3, false, boxes({3, 4})},  // /S checked: /E off
      {boxes({3}), 3, false, boxes({2})},        // /S unchecked under XCopy: /E
      {boxes({2}), 2, false, boxes({3})},        // /E unchecked under XCopy: /S
      {boxes({2, 8}), 2, true, boxes({1, 8})},   // /E unchecked under Robocopy: /MIR
      {boxes({3, 8}), 3, true, boxes({1, 8})},   // /S unchecked under Robocopy: /MIR
      {boxes({1, 8}), 1, true, boxes({2, 8})},   // /MIR unchecked: /E
      {boxes({3}), 1, true, boxes({1})},         // /MIR checked: /E and /S off
      {boxes({2}), 2, true, boxes({1})},
      {boxes({2, 5}), 5, false, boxes({2})},     // /R: no rule
  };
  for (const Case& c : cases) {
    OptionBoxes checked = c.before;
    // The rule runs on the state after the click. For {2, 8} with box 2 clicked under Robocopy,
    // the toggle leaves {8} and the rule then adds box 1.
    checked[c.clicked - 1] = !checked[c.clicked - 1];
    common::applyOptionRule(checked, c.clicked, c.robocopy);
    EXPECT_EQ(checked, c.after) << "box " << c.clicked;
    // Boxes 1 to 3 are /MIR, /E and /S; when one is cleared another takes over, so the copy keeps
    // going into subfolders.
    EXPECT_TRUE(checked[0] || checked[1] || checked[2]);
  }
}

TEST(CopyCommand, LinesAreBuiltInTheProgramsOwnForm) {
  EXPECT_EQ(common::copyCommandLine(common::CopyProgram::XCopy, "/d/DATEN_2122", "/e/SICHERUNG", " /E /Y /V /H /R"),
            "xCopy \"/d/DATEN_2122/*.*\"  \"/e/SICHERUNG/*.*\" /E /Y /V /H /R");
  EXPECT_EQ(common::copyCommandLine(common::CopyProgram::Robocopy, "/d/DATEN_2122", "/e/SICHERUNG",
                                    " /MIR /LOG:\"/tmp/Robo.TXT\""),
            "Robocopy \"/d/DATEN_2122\" \"/e/SICHERUNG\" /MIR /LOG:\"/tmp/Robo.TXT\"");
}

TEST(CopyCommand, LinesAreReadBackIntoSwitches) {
  auto x = common::readCopyCommand("xCopy \"/d/mit Blank/*.*\"  \"/e/SICHERUNG/*.*\" /E /Y /V /H /R");
  ASSERT_TRUE(x);
  EXPECT_EQ(x->program, common::CopyProgram::XCopy);
  EXPECT_EQ(x->source, "/d/mit Blank");
  EXPECT_EQ(x->target, "/e/SICHERUNG");
  EXPECT_TRUE(x->switches.emptyFolders && x->switches.subfolders && x->switches.overwrite && x->switches.verify &&
              x->switches.hidden && x->switches.readOnly);
  EXPECT_FALSE(x->switches.mirror);
  EXPECT_TRUE(x->logFile.empty());

  // A lower-case switch and a different number of blanks between the parts are accepted too.
  x = common::readCopyCommand("xCopy  \"/a/Projekt/*.*\" \"/b/Projekt/*.*\" /s");
  ASSERT_TRUE(x);
  EXPECT_TRUE(x->switches.subfolders);
  EXPECT_FALSE(x->switches.emptyFolders || x->switches.overwrite || x->switches.hidden);

  const auto r = common::readCopyCommand("Robocopy \"/d/D\" \"/e/S\" /MIR /LOG:\"/tmp/mit Blank/Robo.TXT\"");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->program, common::CopyProgram::Robocopy);
  // /MIR alone switches these on as well, though the line names none of them.
  EXPECT_TRUE(r->switches.mirror && r->switches.emptyFolders && r->switches.overwrite && r->switches.hidden &&
              r->switches.readOnly);
  EXPECT_EQ(r->logFile, "/tmp/mit Blank/Robo.TXT");

  const auto options = common::readCopySwitches(common::CopyProgram::XCopy, " /E /Y /V /H /R");
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->emptyFolders && options->overwrite && options->verify && options->hidden && options->readOnly);
  // /MIR belongs to Robocopy, so the same text is refused for one program and read for the other.
  EXPECT_FALSE(common::readCopySwitches(common::CopyProgram::XCopy, " /MIR"));
  EXPECT_TRUE(common::readCopySwitches(common::CopyProgram::Robocopy, " /MIR")->mirror);

  // In order: no text, an unknown program, no target, a switch of the other program (twice), an
  // unclosed quote, and /LOG: without a file.
  for (const char* bad : {"", "cp \"/a\" \"/b\"", "xCopy \"/a/*.*\"", "xCopy \"/a\" \"/b\" /MIR",
                          "Robocopy \"/a\" \"/b\" /H", "xCopy \"/a \"/b\" /E", "Robocopy \"/a\" \"/b\" /LOG:"}) {
    EXPECT_FALSE(common::readCopyCommand(bad)) << bad;
  }
}

}  // namespace
