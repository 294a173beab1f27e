/*
 * Runs the helpers for paths and file names through one table of inputs and expected outputs. They
 * share the signature of Fn, so a new case needs just another row.
 */
#include "common/files/path_names.h"

#include <gtest/gtest.h>

namespace {

using Fn = std::string (*)(std::string_view);

// Some rows fix easily broken details. DELPFADLASTSLASH acts as if it took off one closing
// backslash and then one slash, so "/a/b\\/" keeps its backslash. FILENAME trims only a name
// without a folder. FILEEXT takes everything after the last dot, even across a slash: "/A.B/name"
// gives "B/NAME". DELEXPRESSION answers "!" when there is no dot.
TEST(PathNames, TableOfCases) {
  struct Case {
    Fn fn;
    const char* name;
    const char* in;
    const char* out;
  } cases[] = {
      {common::DELPFADLASTSLASH, "DELPFADLASTSLASH", "  /a/b/  ", "/a/b"},
      {common::DELPFADLASTSLASH, "DELPFADLASTSLASH", "/a/b/\\", "/a/b"},
      {common::DELPFADLASTSLASH, "DELPFADLASTSLASH", "/a/b\\/", "/a/b\\"},
      {common::DELPFADLASTSLASH, "DELPFADLASTSLASH", "/a/b//", "/a/b/"},
      {common::BACKSLASH2PFAD, "BACKSLASH2PFAD", "", ""},
      {common::BACKSLASH2PFAD, "BACKSLASH2PFAD", " /a ", "/a/"},
      {common::BACKSLASH2PFAD, "BACKSLASH2PFAD", "/a/", "/a/"},
      {common::SLASH2PFAD, "SLASH2PFAD", "/a", "/a/"},
      {common::PFADNAME, "PFADNAME", "/A/B/", "/A"},
      {common::PFADNAME, "PFADNAME", "/A/B/C.DBF", "/A/B"},
      {common::PFADNAME, "PFADNAME", "  C.DBF  ", "C.DBF"},
      {common::PFADNAME, "PFADNAME", "/x.dbf", ""},
      {common::FILENAME, "FILENAME", "/A/B/ C.DBF ", " C.DBF "},
      {common::FILENAME, "FILENAME", "  C.DBF  ", "C.DBF"},
      {common::FILENAME, "FILENAME", "/A/B/", ""},
      {common::FILEEXT, "FILEEXT", "name.dbf", "DBF"},
      {common::FILEEXT, "FILEEXT", "/A.B/name", "B/NAME"},
      {common::FILEEXT, "FILEEXT", "name", ""},
      {common::FILEEXT, "FILEEXT", "a.tar.gz", "GZ"},
      {common::DELEXPRESSION, "DELEXPRESSION", "Projekt1.DBF", "Projekt1"},
      {common::DELEXPRESSION, "DELEXPRESSION", "a.b.c", "a.b"},
      {common::DELEXPRESSION, "DELEXPRESSION", "Projekt1", "!"},
      {common::DATEINAMENUMLAUTCHANGE, "DATEINAMENUMLAUTCHANGE", "Größe <2> m²", "Groee-2+m"},
      {common::DATEINAMENUMLAUTCHANGE, "DATEINAMENUMLAUTCHANGE", "Ärger Über Öl", "AErgerUEberOEl"},
      {common::DATEINAMENUMLAUTCHANGE, "DATEINAMENUMLAUTCHANGE", "a²³µ€|!.'\\ß*?/;:,@b", "ab"},
      {common::DATEINAMENUMLAUTCHANGE, "DATEINAMENUMLAUTCHANGE", "Müller & Söhne", "Mueller&Soehne"},
  };
  // The function's name is printed from the row, since a function pointer would not tell which
  // helper failed.
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.name << "(\"" << c.in << "\")";
}

}  // namespace
