/*
 * Runs copyTree on small real folder trees and checks both the returned result and what lies on
 * disk. Tree fills a source folder and leaves the target uncreated; a test then sets switches,
 * copies and reads the target back. Hooks and a CopyLog are attached where the calls per file or
 * the log lines matter. The later tests plant links to an Outside folder in the source or the
 * target, and snapshots taken before and after the copy show whether that folder was touched.
 */
#include "platform/tree_copy.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/copy_log.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

using testing_support::writeFileText;
using testing_support::fileText;

// Each entry answers to a different switch: .hidden to hidden, Projekt to subfolders because it
// holds a file, Leer to emptyFolders. Download holds nothing but another empty folder, so it tests
// emptiness over two levels. dir must stay the first member, since source and target are built
// from it.
struct Tree {
  testing_support::TempDir dir;
  fs::path source = dir / "src";
  fs::path target = dir / "dst";
  Tree() {
    writeFileText(source / "QOR.DBF", "qor");
    writeFileText(source / ".hidden", "h");
    writeFileText(source / "Projekt" / "P1.DBF", "p1");
    fs::create_directories(source / "Leer");
    fs::create_directories(source / "Download" / "Alt");
  }
};

TEST(TreeCopy, SwitchesChooseWhatIsCopied) {
  struct Case {
    platform::CopySwitches switches;
    bool hidden, projekt, leer;
  };
  // e leaves subfolders unset and still expects Projekt, so emptyFolders includes the descent into
  // subfolders. With s alone, folders without files are left out, Download/Alt among them.
  platform::CopySwitches none, s, e, eh;
  s.subfolders = true;
  e.emptyFolders = true;
  eh.emptyFolders = eh.hidden = true;
  const Case cases[] = {{none, false, false, false}, {s, false, true, false}, {e, false, true, true}, {eh, true, true, true}};
  for (const Case& c : cases) {
    // A new tree for each case, because files left by an earlier copy would pass for copied ones.
    Tree t;
    const auto result = platform::copyTree(t.source, t.target, c.switches);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(fileText(t.target / "QOR.DBF"), "qor");
    EXPECT_EQ(fs::exists(t.target / ".hidden"), c.hidden);
    EXPECT_EQ(fs::exists(t.target / "Projekt" / "P1.DBF"), c.projekt);
    EXPECT_EQ(fs::is_directory(t.target / "Leer"), c.leer);
    EXPECT_EQ(fs::is_directory(t.target / "Download" / "Alt"), c.leer);
  }
}

TEST(TreeCopy, OverwriteAndReadOnlyTargets) {
  Tree t;
  writeFileText(t.target / "QOR.DBF", "old");
  platform::CopySwitches keep;
  auto result = platform::copyTree(t.source, t.target, keep);
  // Without overwrite an existing target file is counted as kept and is not a failure.
  EXPECT_EQ(result.filesKept, 1u);
  EXPECT_EQ(fileText(t.target / "QOR.DBF"), "old");

  // Takes the write permission from the target file, so the next run has overwrite set and still
  // fails on this one file with EACCES. The third run differs by readOnly and verify and gets
  // through.
  fs::permissions(t.target / "QOR.DBF", fs::perms::owner_read | fs::perms::group_read);
  platform::CopySwitches y;
  y.overwrite = true;
  result = platform::copyTree(t.source, t.target, y);
  ASSERT_EQ(result.failures.size(), 1u) << "a read-only file needs /R";
  EXPECT_EQ(result.failures[0].error.value(), EACCES);

  y.readOnly = y.verify = true;
  result = platform::copyTree(t.source, t.target, y);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(fileText(t.target / "QOR.DBF"), "qor");
  // The copy carries the modification time of the source over to the target.
  EXPECT_EQ(fs::last_write_time(t.target / "QOR.DBF"), fs::last_write_time(t.source / "QOR.DBF"));
}

TEST(TreeCopy, MissingSourceIsNoFailure) {
  testing_support::TempDir dir;
  const auto result = platform::copyTree(dir / "nothing", dir / "dst", platform::CopySwitches{});
  // A missing source is reported by its own flag while ok() stays true, so a caller that cares has
  // to check both. The target folder is not created either.
  EXPECT_TRUE(result.sourceMissing);
  EXPECT_TRUE(result.ok());
  EXPECT_FALSE(fs::exists(dir / "dst"));
}

TEST(TreeCopy, ATargetThatCannotBeMadeFails) {
  Tree t;
  // A regular file in the place of the parent folder makes creating dst fail whatever the
  // permissions are.
  writeFileText(t.dir / "blocker", "file, not folder");
  platform::CopySwitches e;
  e.emptyFolders = true;
  const auto result = platform::copyTree(t.source, t.dir / "blocker" / "dst", e);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.filesCopied, 0u);
}

TEST(TreeCopy, MirrorRemovesWhatTheSourceLacks) {
  Tree t;
  writeFileText(t.target / "ALT.DBF", "stale");
  writeFileText(t.target / ".alt", "stale hidden");
  writeFileText(t.target / "Weg" / "X.DBF", "stale folder");
  writeFileText(t.target / "Projekt" / "P2.DBF", "stale in kept folder");
  platform::CopySwitches mir;
  // subfolders and emptyFolders stay unset, yet Projekt/P1.DBF and Download/Alt are expected in
  // the target: mirror covers both.
  mir.mirror = mir.overwrite = mir.hidden = true;
  const auto result = platform::copyTree(t.source, t.target, mir);
  EXPECT_TRUE(result.ok());
  // A removed folder counts once, whatever it holds: ALT.DBF, .alt, Weg and Projekt/P2.DBF make 4,
  // and Weg/X.DBF is not counted separately.
  EXPECT_EQ(result.entriesRemoved, 4u);
  for (const char* gone : {"ALT.DBF", ".alt", "Weg", "Projekt/P2.DBF"}) EXPECT_FALSE(fs::exists(t.target / gone)) << gone;
  EXPECT_EQ(fileText(t.target / "Projekt" / "P1.DBF"), "p1");
  EXPECT_TRUE(fs::is_directory(t.target / "Download" / "Alt")) << "/MIR copies empty folders as /E does";
}

TEST(TreeCopy, ACopyIntoItselfIsRefused) {
  Tree t;
  platform::CopySwitches e;
  e.emptyFolders = true;
  // The source itself, a folder below it, and a spelling that leads back to the source through "."
  // and "..". The last one is only recognised if paths are resolved before they are compared. The
  // refusal comes before any work: one ELOOP failure, nothing copied and no Sicherung folder made.
  for (const fs::path& into : {t.source, t.source / "Sicherung", t.source / "." / "Projekt" / ".."}) {
    const auto result = platform::copyTree(t.source, into, e);
    ASSERT_EQ(result.failures.size(), 1u) << into;
    EXPECT_EQ(result.failures[0].error.value(), ELOOP);
    EXPECT_EQ(result.filesCopied, 0u);
  }
  EXPECT_FALSE(fs::exists(t.source / "Sicherung"));
  platform::CopySwitches mir;
  mir.mirror = true;
  // The nesting the other way round: Projekt lies inside the target, which lacks entries of that
  // name, so mirroring would delete the source along with QOR.DBF.
  const auto result = platform::copyTree(t.source / "Projekt", t.source, mir);
  EXPECT_FALSE(result.ok()) << "a mirror of a folder inside its target would remove its own source";
  EXPECT_TRUE(fs::exists(t.source / "QOR.DBF"));
  EXPECT_TRUE(platform::copyTree(t.source / "Projekt", t.dir / "srcx", e).ok()) << "a similar name is no cycle";
}

TEST(TreeCopy, HooksFollowEveryFileAndCanBreakTheCopy) {
  Tree t;
  std::vector<std::string> seen;
  platform::CopyHooks hooks;
  hooks.beforeFile = [&](const fs::path& file) { seen.push_back(file.filename().string()); };
  // Stands in for the copying of the bytes. The error it returns for P1.DBF must turn up in the
  // result's failures together with the source path.
  hooks.copyFile = [](const fs::path& from, const fs::path& to) -> std::error_code {
    if (from.filename() == "P1.DBF") return std::make_error_code(std::errc::no_space_on_device);
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return ec;
  };
  platform::CopyLog log(t.dir / "Robo.TXT");
  ASSERT_TRUE(log.ok());
  hooks.log = &log;
  writeFileText(t.target / "QOR.DBF", "old");
  platform::CopySwitches e;
  e.emptyFolders = true;
  const auto result = platform::copyTree(t.source, t.target, e, hooks);
  // beforeFile runs for QOR.DBF too, although that file is kept and not copied. The files of a
  // folder come before those of its subfolders, and .hidden is missing because the hidden switch
  // is off.
  EXPECT_EQ(seen, (std::vector<std::string>{"QOR.DBF", "P1.DBF"}));
  ASSERT_EQ(result.failures.size(), 1u);
  EXPECT_EQ(result.failures[0].path, t.source / "Projekt" / "P1.DBF");
  EXPECT_EQ(result.failures[0].error.value(), ENOSPC);
  log.summary(result);
  const std::string text = fileText(t.dir / "Robo.TXT");
  EXPECT_NE(text.find("\tBeibehalten\t\tQOR.DBF\r\n"), std::string::npos) << text;
  // 28 is the number of ENOSPC on Linux, the error the hook returned.
  EXPECT_NE(text.find("\tFEHLER 28 ("), std::string::npos) << text;
  EXPECT_NE(text.find("Kopiert: 0   Beibehalten: 1   Entfernt: 0   Fehler: 1\r\n"), std::string::npos) << text;
}

TEST(TreeCopy, LogListsCopiedAndRemovedEntriesBelowTheRoots) {
  Tree t;
  writeFileText(t.target / "ALT.DBF", "stale");
  {
    platform::CopyLog log(t.dir / "Robo.TXT");
    log.head("Robocopy \"a\" \"b\" /MIR", t.source, t.target);
    platform::CopyHooks hooks;
    hooks.log = &log;
    platform::CopySwitches mir;
    mir.mirror = mir.overwrite = true;
    // The copy runs while the argument is evaluated, so its entries are logged after the head and
    // before the summary.
    log.summary(platform::copyTree(t.source, t.target, mir, hooks));
  }
  const std::string text = fileText(t.dir / "Robo.TXT");
  EXPECT_NE(text.find("Befehl : Robocopy \"a\" \"b\" /MIR\r\nQuelle : " + t.source.string() + "\r\n"), std::string::npos);
  // The number is the size in bytes, 3 for "qor" and 2 for "p1". Paths are relative to the roots,
  // and a removed entry leaves the size column empty.
  EXPECT_NE(text.find("\tNeue Datei\t3\tQOR.DBF\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tNeue Datei\t2\tProjekt/P1.DBF\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\t*EXTRA Datei\t\tALT.DBF\r\n"), std::string::npos) << text;
  // The log does not create missing parent folders; ok() tells that the file could not be opened.
  EXPECT_EQ(platform::CopyLog(t.dir / "nicht" / "da.txt").ok(), false);
}

TEST(TreeCopy, AFolderLinkIsCopiedAsTheLink) {
  Tree t;
  // From Projekt, ".." leads back to the source root, so a copy that followed the link would
  // descend without end.
  fs::create_directory_symlink("..", t.source / "Projekt" / "Zurueck");
  platform::CopySwitches e;
  e.emptyFolders = true;
  e.overwrite = true;

  // The second round meets the link made by the first one and must replace it without an error,
  // counting it as copied again.
  for (int round = 0; round < 2; ++round) {
    const auto result = platform::copyTree(t.source, t.target, e);
    EXPECT_TRUE(result.ok()) << result.failures.front().path << ": " << result.failures.front().error.message();
    EXPECT_EQ(result.filesCopied, 3u) << "QOR.DBF, P1.DBF and the link";
  }
  EXPECT_TRUE(fs::is_symlink(t.target / "Projekt" / "Zurueck"));
  EXPECT_EQ(fs::read_symlink(t.target / "Projekt" / "Zurueck"), fs::path(".."));
}

// Every entry below folder, links not followed: its kind and its bytes or where it points.
std::map<fs::path, std::string> snapshot(const fs::path& folder) {
  std::map<fs::path, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path relative = entry.path().lexically_relative(folder);
    // Links are tested first because is_directory() follows them and would report a link to a
    // folder as a folder.
    if (entry.is_symlink()) {
      entries[relative] = "link " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      entries[relative] = "folder";
    } else {
      entries[relative] = "file " + fileText(entry.path());
    }
  }
  return entries;
}

// Links someone else planted, pointing out of the tree at files and folders of the user.
struct Outside {
  testing_support::TempDir dir;
  fs::path home = dir / "home";
  Outside() {
    writeFileText(home / "id_rsa", "geheim");
    writeFileText(home / "Dokumente" / "Brief.txt", "eigener Brief");
  }
};

TEST(TreeCopy, LinksInTheTargetAreReplacedNeverEnteredNorWrittenThrough) {
  platform::CopySwitches s, mir;
  s.subfolders = s.overwrite = true;
  mir.mirror = mir.overwrite = true;
  for (const platform::CopySwitches& switches : {s, mir}) {
    Outside o;
    Tree t;
    // The target's Projekt is a link to Dokumente. A copy that entered it would put P1.DBF and
    // Alt/P0.DBF there, and a mirror would also delete Brief.txt.
    writeFileText(t.source / "Projekt" / "Alt" / "P0.DBF", "p0");
    fs::create_directories(t.target);
    fs::create_directory_symlink(o.home / "Dokumente", t.target / "Projekt");
    // Opening this target for writing would follow the link and replace the content of id_rsa with
    // "qor".
    fs::create_symlink(o.home / "id_rsa", t.target / "QOR.DBF");
    const auto before = snapshot(o.home);
    const auto result = platform::copyTree(t.source, t.target, switches);
    EXPECT_TRUE(result.ok()) << result.failures.front().path << ": " << result.failures.front().error.message();
    EXPECT_EQ(snapshot(o.home), before) << "nothing outside the target is written or removed";
    // symlink_status does not follow links, so this type proves that a real folder took the link's
    // place. status would report a directory for the link as well.
    EXPECT_EQ(fs::symlink_status(t.target / "Projekt").type(), fs::file_type::directory);
    EXPECT_EQ(fileText(t.target / "Projekt" / "Alt" / "P0.DBF"), "p0");
    EXPECT_EQ(fs::symlink_status(t.target / "QOR.DBF").type(), fs::file_type::regular);
    EXPECT_EQ(fileText(t.target / "QOR.DBF"), "qor");
  }
}

TEST(TreeCopy, ALinkInTheSourceIsCopiedAsTheLinkNeverAsWhatItNames) {
  Outside o;
  Tree t;
  fs::create_symlink(o.home / "id_rsa", t.source / "X.DBF");
  // The link's target does not exist, so any attempt to read through it would fail. The check
  // below therefore compares the stored link text and does not ask whether the path exists.
  fs::create_symlink(o.home / "fehlt", t.source / "Projekt" / "Y.DBF");
  platform::CopySwitches s;
  s.subfolders = true;
  const auto result = platform::copyTree(t.source, t.target, s);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.filesCopied, 4u) << "QOR.DBF, P1.DBF and the two links";
  EXPECT_EQ(fs::read_symlink(t.target / "X.DBF"), o.home / "id_rsa");
  EXPECT_EQ(fs::read_symlink(t.target / "Projekt" / "Y.DBF"), o.home / "fehlt");
}

// Random trees of files, folders and links out of the tree, on both sides, copied with random switches:
// whatever the copy does, nothing outside the target changes and no bytes from outside arrive in it.
TEST(TreeCopy, RandomTreesWithLinksOnBothSidesNeverReachOutside) {
  enum Kind { None, File, Folder, FileLink, FolderLink, Dangling, kKinds };
  const char* const names[] = {"A.DBF", "B", "c.fpt"};
  // The fixed seed makes each run plant the same trees, so a failing round can be repeated by its
  // number.
  std::mt19937 random(20240613);
  // A lambda cannot name itself, so it receives itself as the last argument. The return type is
  // written out because a deduced one would not be known yet at the inner call.
  auto plant = [&](const fs::path& folder, const std::string& tag, const Outside& o, int depth, auto& self) -> void {
    for (const char* name : names) {
      const fs::path at = folder / name;
      // Above depth 2 all six kinds can come up. At depth 2 the divisor is Folder, which is 2, so
      // only None and File remain and the recursion ends.
      switch (static_cast<Kind>(random() % (depth < 2 ? kKinds : Folder))) {
        // The content starts with the side it was planted on, which lets the final check tell
        // where the bytes in the target came from.
        case File: writeFileText(at, tag + at.string()); break;
        case Folder:
          fs::create_directories(at);
          self(at, tag, o, depth + 1, self);
          break;
        case FileLink: fs::create_symlink(o.home / "id_rsa", at); break;
        case FolderLink: fs::create_directory_symlink(o.home / "Dokumente", at); break;
        case Dangling: fs::create_symlink(o.home / "neu", at); break;
        default: break;
      }
    }
  };
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    Outside o;
    // Source and target lie beside home, not in it, so the copy's own work does not show up in the
    // snapshots of home.
    const fs::path source = o.dir / "src", target = o.dir / "dst";
    fs::create_directories(source);
    fs::create_directories(target);
    plant(source, "quelle ", o, 0, plant);
    plant(target, "ziel ", o, 0, plant);
    platform::CopySwitches switches;
    switches.subfolders = random() % 2;
    switches.emptyFolders = random() % 2;
    switches.mirror = random() % 2;
    switches.overwrite = random() % 2;
    switches.readOnly = random() % 2;
    const auto before = snapshot(o.home);
    // The result is ignored on purpose: a random combination may report failures, but it must
    // still stay within the target.
    platform::copyTree(source, target, switches);
    ASSERT_EQ(snapshot(o.home), before);
    for (const auto& [path, entry] : snapshot(target)) {
      // A snapshot entry such as "file geheim" would mean that a link had been followed and its
      // content copied. Folders and links pass, since only entries beginning with "file " carry
      // bytes.
      EXPECT_TRUE(!entry.starts_with("file ") || entry.starts_with("file quelle ") || entry.starts_with("file ziel "))
          << path << ": " << entry;
    }
  }
}

}  // namespace
