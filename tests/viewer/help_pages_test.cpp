// Every help topic the programs' code names has its page beside the built program, every link of a page
// leads to a page, and the start help PDF lies beside the program.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "ui/help.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = QOR_SOURCE_DIR;
const fs::path kProgram = QOR_VIEWER_DIR;

std::string textOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The topics the window code opens: set as a window's topic, opened directly, a window's help context, and
// the name of every dialog window that sets no topic (its name is its topic).
std::set<std::string> namedTopics() {
  const QRegularExpression named(
      QStringLiteral(R"re((?:setHelpTopic\(|openHelpTopic\([^;]*?|"helpContext",\s*)QStringLiteral\("([^"]+)"\))re"));
  const QRegularExpression window(QStringLiteral(R"re(DialogWindow\([^;,]+,[^;,]+,\s*QStringLiteral\("([^"]+)"\))re"));
  std::set<std::string> topics;
  for (const char* folder : {"ui", "viewer", "converter", "basic", "settings"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      const QString code = QString::fromStdString(textOf(entry.path()));
      for (const auto& match : named.globalMatch(code)) topics.insert(match.captured(1).toStdString());
      if (code.contains(QStringLiteral("setHelpTopic("))) continue;
      for (const auto& match : window.globalMatch(code)) topics.insert(match.captured(1).toStdString());
    }
  }
  return topics;
}

TEST(HelpPages, EveryTopicTheCodeNamesHasItsPageBesideTheProgram) {
  const std::set<std::string> topics = namedTopics();
  for (const char* known : {"Anzeige", "Kalkulation", "BaumStruktur", "Historie", "Rohstoff", "Buchwerte", "Sicherung",
                            "Reorg", "JahrWahl", "Preisbuchwerkzeug", "HelpContents", "START_WND", "INFOMLE_WND"}) {
    EXPECT_TRUE(topics.count(known)) << known << ": the walk over the code misses it";
  }
  for (const std::string& topic : topics) {
    const fs::path page = ui::helpPage(kProgram, QString::fromStdString(topic));
    ASSERT_TRUE(fs::is_regular_file(page)) << topic << ": no page " << page;
    const std::string html = textOf(page);
    EXPECT_NE(html.find("<html lang=\"de\">"), std::string::npos) << topic;
    EXPECT_NE(html.find("<title>"), std::string::npos) << topic;
    EXPECT_NE(html.find("<h1>"), std::string::npos) << topic;
  }
}

TEST(HelpPages, EveryLinkOfAPageLeadsToAPage) {
  const QRegularExpression link(QStringLiteral(R"re(href="([^"#:]+\.html))re"));
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(kSource / "resources/help")) {
    if (entry.path().extension() != ".html") continue;
    ++pages;
    const QString html = QString::fromStdString(textOf(entry.path()));
    for (const auto& match : link.globalMatch(html)) {
      EXPECT_TRUE(fs::is_regular_file(entry.path().parent_path() / match.captured(1).toStdString()))
          << entry.path().filename() << " links to " << match.captured(1).toStdString();
    }
  }
  EXPECT_GT(pages, 20);
}

TEST(HelpPages, TheStartHelpLiesBesideTheProgram) {
  const fs::path pdf = kProgram / "StarthilfeQV.pdf";
  ASSERT_TRUE(fs::is_regular_file(pdf)) << pdf;
  const std::string content = textOf(pdf);
  EXPECT_EQ(content.substr(0, 5), "%PDF-");
  EXPECT_GT(content.size(), 2000u) << "the page's text is in it";
}

}  // namespace
