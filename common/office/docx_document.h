// One Word document in memory: the parts of its package, with the XML parts the suite changes parsed
// (main document, styles, settings, content types, relationships). Made blank here or from the parts of a
// template file by DocxReader (common/office/docx_reader.h); written by DocxWriter. The format is
// described in common/office/docx_format.md. Movable, not copyable; not thread-safe.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace common {

// One part of a package: its name inside the archive (no leading "/") and its bytes.
struct DocxPart {
  std::string name;
  std::string bytes;
};

// A tab stop of a paragraph: its position in twips, left or decimal aligned, blank leader.
struct DocxTabStop {
  long twips = 0;
  bool decimal = false;
};

// A piece of a paragraph with one formatting; tabs become w:tab, line feeds w:br.
struct DocxRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

struct DocxParagraph {
  std::vector<DocxTabStop> tabs;
  bool singleSpacing = false;  // single line spacing, no space before or after
  std::vector<DocxRun> runs;
};

class DocxDocument {
 public:
  // A blank A4 document: one section with Word's margins, no paragraph, Word's default tab stop.
  static DocxDocument blank();

  // A document from the parts of a package (a .docx or a .dotx, whose main part becomes a document's).
  // Missing styles and settings parts are made. Nothing, with the reason in error, when the package has
  // no main document or one of the parts the suite changes is no well-formed XML.
  static std::optional<DocxDocument> fromParts(std::vector<DocxPart> parts, std::string& error);

  DocxDocument(DocxDocument&&) noexcept;
  DocxDocument& operator=(DocxDocument&&) noexcept;
  ~DocxDocument();

  // The default font of the document: the run properties of the document defaults and of the default
  // paragraph style. The name is written as given; size in points.
  void setDefaultFont(const std::string& name, double points);
  // The page margins of every section, in points.
  void setPageMargins(double top, double bottom, double left, double right);
  // The document's default tab stop, in points.
  void setDefaultTabStop(double points);
  // Appends a paragraph at the end of the body; tabs and line breaks of the text are kept.
  void addParagraph(std::string_view text);

  // Inserts a paragraph at the typing point: the start of the body for the first one, after the one
  // inserted last for the others, so typed text stands before a template's own text.
  void typeParagraph(const DocxParagraph& paragraph);
  // Single line spacing, no space before or after, on every paragraph of the body.
  void setSingleSpacing();
  // A footer on every page, the first included, holding the page number (a PAGE field) at its right; it
  // takes the place of a default footer the document had.
  void addPageNumberFooter();
  // The language of the document's text (w:lang of the document defaults), such as "de-DE".
  void setLanguage(const std::string& tag);
  // The document opens in the print-layout view.
  void setPrintLayoutView();

  // Every part in package order, the parsed ones serialised.
  std::vector<DocxPart> parts() const;

 private:
  struct Part;
  DocxDocument();

  Part* find(std::string_view name);
  pugi::xml_document& xml(const std::string& name);
  pugi::xml_node root(const std::string& name);
  std::string mainPrefix(const std::string& name);
  bool prepare(std::string& error);
  std::string relatedPart(const std::string& relsName, const std::string& source, std::string_view type,
                          std::string_view defaultName, std::string_view contentType, std::string_view rootXml);

  std::string addRelatedPart(const std::string& source, std::string_view type, std::string_view defaultName,
                             std::string_view contentType, std::string_view rootXml);
  std::string relationshipId(const std::string& source, const std::string& part);

  struct TypingPoint;
  std::unique_ptr<TypingPoint> m_typed;
  std::vector<Part> m_parts;
  std::string m_main;
  std::string m_styles;
  std::string m_settings;
};

}  // namespace common
