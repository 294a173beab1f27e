// The cumulated bill of material: articles summed over the positions of a project, in code page 850.
#include "common/project/cumulated_bill.h"

#include <gtest/gtest.h>

#include "common/strings/text.h"
#include "platform/codepage.h"
#include "tests/common/project/output_fixture.h"
#include "tests/support/file_text.h"

namespace {

using testing_support::ProjectRow;

// Adds a second position and two more articles to the project data of the output fixture, and
// gives its tests one helper that prints the bill and returns it as UTF-8.
class CumulatedBill : public output_test::OutputTest {
 protected:
  CumulatedBill() {
    // 01.02.0040 holds the fixture's article 4 times, a second article once and a third 0 times.
    addPosition("01.02.0040");
    // The price is in hundredths: 1234 is printed as 12,340, and three pieces make 37,02.
    addArticle("4012345000024", {{"PRS", "1234"}, {"BZ1", "Abzweigdose"}, {"TYP", "AP"}});
    addArticle("4012345000031", {{"PRS", "100"}, {"BZ1", "Schelle"}});
    addLine("01.02.0040", "1", "1", "4012345000017", 4);
    addLine("01.02.0040", "2", "1", "4012345000024", 1);
    addLine("01.02.0040", "3", "1", "4012345000031", 0);
  }

  std::string list(const std::vector<ProjectRow>& rows) {
    EXPECT_TRUE(common::project::PSHSTCKL(prompter, context, project(rows), {}, run, probe));
    const std::string bytes = testing_support::fileText(projectFile("StckListe_P1.CSV"));
    // \x81 is ü in code page 850. The literal is split after it because a hex escape takes in each
    // following hex digit, and the "c" of "cklisten" is one.
    EXPECT_NE(bytes.find(";;St\x81" "cklisten-Druck vom"), std::string::npos) << "code page 850";
    return platform::toUtf8(bytes, platform::CodePage::Cp850);
  }
};

// The heading row and the row of quantity 0 add nothing. The first article comes 4 times per
// 01.02.0040, so 12 of its 16 pieces stem from that position and 4 from the two units of
// 01.02.0030. 16 × 5,00 = 80,00 and 3 × 12,34 = 37,02 give the sum 117,02.
TEST_F(CumulatedBill, ArticlesSummedOverPositionsInKeyOrder) {
  EXPECT_EQ(list({{.lposnr = "01.02.0030", .menge = 2}, {.lposnr = "*T01", .info = "Kopf"},
                  {.lposnr = "01.02.0040", .menge = 3}, {.lposnr = "01.02.0030", .menge = 0}}),
            ";;Stücklisten-Druck vom 17.12.2026 - 09:05:03 Uhr\r\n;;Projekt : P1\r\n"
            "Datenlieferant-Artikelnr.;GTIN/EAN;Artikel-Bezeichnung;EPreis/PEH;kum.Menge;Preis*Menge;kum.Bauzeit(Min);"
            "kum.Stunden\r\n"
            "DXL  G401234500001;.4012345000017;" + common::padr("Mantelleitung NYM-J 3x1,5", 54) +
                ";5,000;16,00;80,00;240,00;4:00:00\r\n"
                "DXL  G401234500002;.4012345000024;" + common::padr("Abzweigdose AP", 54) +
                ";12,340;3,00;37,02;0,00;\r\n"
                "\r\n;;Stücklistensummen: \r\n;;Preissumme(Netto): 117,02 EUR\r\n"
                ";;Bauzeitsumme: 240,00 Minuten = 4:00:00 Std.:Min.:Sek.\r\n"
                ";;Anzahl der kumulierten Materialpositionen: 2");
  // The 19-character article texts are summed under their first 18 characters; the article of bill
  // quantity 0 is left out.
  ASSERT_EQ(launcher.locals.size(), 1u);
}

TEST_F(CumulatedBill, ACancelWritesOnlyTheSumsAndOpensNothing) {
  // The cancel is set as soon as events are pumped, before an article is summed. PSHSTCKL still
  // returns true, as list() expects.
  run.pumpEvents = [this] { context.cancel = true; };
  const std::string text = list({{.lposnr = "01.02.0030", .menge = 2}});
  // Cuts off the dated header. The blank line makes the search hit the sums and not the title,
  // which also begins with ";;St". Without a hit, substr would throw.
  EXPECT_EQ(text.substr(text.find("\r\n\r\n;;St")),
            "\r\n\r\n;;Stücklistensummen: \r\n;;Preissumme(Netto): 0,00 EUR\r\n;;Bauzeitsumme: 0,00 Minuten = 0,00 "
            "Std.:Min.:Sek.\r\n;;Anzahl der kumulierten Materialpositionen: 0");
  EXPECT_TRUE(launcher.locals.empty());
}

}  // namespace
