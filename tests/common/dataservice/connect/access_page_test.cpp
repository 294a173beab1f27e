/*
 * Checks the reader that turns the JSON text of an access page into an optional AccessPage. STATUS
 * must be a boolean and DATE_EXPIRED a string, while methods and supplier may be absent. A member
 * of the wrong type gives an empty optional, not a partly filled page.
 */
#include "common/dataservice/connect/access_page.h"

#include <gtest/gtest.h>

namespace {

using common::dataservice::AccessPage;
using common::dataservice::readAccessPage;

TEST(AccessPage, ReadsTheFourMembers) {
  const auto page = readAccessPage(R"({"DATE_EXPIRED":"31.12.2026","STATUS":true,"other":[1,{}],
      "methods":["article","article_plus"],"supplier":[{"NAME":"ABC","STEUER_KZ":"GV","x":1},{"STEUER_KZ":"GV","NAME":"Süd"}]})");
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->granted);
  EXPECT_EQ(page->dateExpired, "31.12.2026");
  EXPECT_EQ(page->methods, (std::vector<std::string>{"article", "article_plus"}));
  ASSERT_EQ(page->suppliers.size(), 2u);
  EXPECT_EQ(page->suppliers[1].name, "Süd");
  EXPECT_EQ(page->suppliers[0].steuerKz, "GV");

  // A refused access is still a readable page: the optional holds a value and only granted is
  // false.
  const auto refused = readAccessPage(R"({"STATUS":false,"DATE_EXPIRED":""})");
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->granted);
  EXPECT_TRUE(refused->methods.empty());
}

TEST(AccessPage, RefusesWhatIsNotAnAccessPage) {
  // The number 1 does not count as true, a supplier needs both of its members, and the byte \xff
  // is not valid UTF-8.
  for (const char* text : {"", " ", "[]", "null", "{}", R"({"STATUS":true})", R"({"STATUS":1,"DATE_EXPIRED":""})",
                           R"({"STATUS":true,"DATE_EXPIRED":5})", R"({"STATUS":true,"DATE_EXPIRED":"","methods":"article"})",
                           R"({"STATUS":true,"DATE_EXPIRED":"","methods":[1]})",
                           R"({"STATUS":true,"DATE_EXPIRED":"","supplier":[{"NAME":"A"}]})",
                           R"({"STATUS":true,"DATE_EXPIRED":"","supplier":["A"]})", "{\"STATUS\":true,\"DATE_EXPIRED\":\"\xff\"}",
                           R"({"STATUS":true,"DATE_EXPIRED":""} trailing)"}) {
    EXPECT_FALSE(readAccessPage(text)) << text;
  }
}

}  // namespace
