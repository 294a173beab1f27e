/*
 * Holds a Word package as a list of parts and edits some of them as XML trees. fromParts hands the
 * raw parts to prepare, which finds the main document through the package relationships, parses
 * the parts to be edited and adds styles and settings where there are none; blank takes the same
 * path with built-in parts. The editing methods rely on that and look parts up by the names stored
 * in m_main, m_styles and m_settings. New elements go where the schema's order wants them, because
 * Word can reject a file that breaks it. At the end, parts serialises the trees and passes
 * unparsed parts on as bytes.
 */
#include "common/office/docx_document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "common/office/docx_format.h"
#include "common/strings/text.h"

namespace common {

// A part is in one of two states: raw bytes with xml null, or a parsed tree. The tree sits behind
// a pointer, so its nodes stay valid when m_parts grows and moves its elements.
struct DocxDocument::Part {
  std::string name;
  std::string bytes;
  std::unique_ptr<pugi::xml_document> xml;  // the parsed part; its bytes are then out of date
};

// The paragraph typed last; none before the first.
struct DocxDocument::TypingPoint {
  pugi::xml_node last;
};

namespace {

using namespace docx;

// Blank-only texts are kept: a run of blanks in a template's w:t is text.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_ws_pcdata;
// Parsing with the flags above drops a part's own declaration, so parts writes this one in front
// of each tree.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// The schema's sequences, as far as the children put here need them: a child goes before the first
// existing child that is not named in its list before it.
constexpr std::string_view kRunProperties[] = {"rStyle", "rFonts"};
// Ends with sz so that it serves both sizes: a new szCs passes the sz just made and lands behind
// it.
constexpr std::string_view kRunPropertiesBeforeSize[] = {
    "rStyle", "rFonts", "b",       "bCs",        "i",      "iCs",   "caps",    "smallCaps", "strike", "dstrike",
    "outline", "shadow", "emboss", "imprint",    "noProof", "snapToGrid", "vanish", "webHidden", "color", "spacing",
    "w",      "kern",   "position", "sz"};
constexpr std::string_view kStyleBeforeRunProperties[] = {
    "name",      "aliases", "basedOn",  "next",         "link",           "autoRedefine", "hidden", "uiPriority",
    "semiHidden", "unhideWhenUsed", "qFormat", "locked", "personal", "personalCompose", "personalReply", "rsid",
    "pPr"};
constexpr std::string_view kSectionBeforeMargins[] = {"headerReference", "footerReference", "footnotePr",
                                                      "endnotePr",       "type",            "pgSz"};
// Leaves out the elements that follow lang in the schema, such as eastAsianLayout, so a new lang
// goes in front of them.
constexpr std::string_view kRunPropertiesBeforeLanguage[] = {
    "rStyle", "rFonts", "b",        "bCs",    "i",     "iCs",   "caps",  "smallCaps", "strike", "dstrike", "outline",
    "shadow", "emboss", "imprint",  "noProof", "snapToGrid", "vanish", "webHidden", "color", "spacing", "w",
    "kern",   "position", "sz",     "szCs",   "highlight", "u",  "effect", "bdr",    "shd",    "fitText", "vertAlign",
    "rtl",    "cs",     "em"};
// Includes tabs, so in a typed paragraph with tab stops the spacing lands behind them.
constexpr std::string_view kParagraphPropertiesBeforeSpacing[] = {
    "pStyle", "keepNext", "keepLines", "pageBreakBefore", "framePr", "widowControl", "numPr", "suppressLineNumbers",
    "pBdr",   "shd",      "tabs",      "suppressAutoHyphens", "kinsoku", "wordWrap", "overflowPunct", "topLinePunct",
    "autoSpaceDE", "autoSpaceDN", "bidi", "adjustRightInd", "snapToGrid"};
constexpr std::string_view kSectionReferences[] = {"headerReference", "footerReference"};
constexpr std::string_view kSettingsBeforeView[] = {"writeProtection"};
// Includes view, while kSettingsBeforeView does not include defaultTabStop, so the two settings
// end up in schema order whichever is written first.
constexpr std::string_view kSettingsBeforeTabStop[] = {
    "writeProtection",   "view",           "zoom",
    "removePersonalInformation", "removeDateAndTime", "doNotDisplayPageBoundaries",
    "displayBackgroundShape", "printPostScriptOverText", "printFractionalCharacterWidth",
    "printFormsData",    "embedTrueTypeFonts", "embedSystemFonts",
    "saveSubsetFonts",   "saveFormsData",  "mirrorMargins",
    "alignBordersAndEdges", "bordersDoNotSurroundHeader", "bordersDoNotSurroundFooter",
    "gutterAtTop",       "hideSpellingErrors", "hideGrammaticalErrors",
    "activeWritingStyle", "proofState",    "formsDesign",
    "attachedTemplate",  "linkStyles",     "stylePaneFormatFilter",
    "stylePaneSortMethod", "documentType", "mailMerge",
    "revisionView",      "trackRevisions", "doNotTrackMoves",
    "doNotTrackFormatting", "documentProtection", "autoFormatOverride",
    "styleLockTheme",    "styleLockQFSet"};

constexpr std::string_view kBlankContentTypes =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";
// Also serves addRelatedPart as the source of an empty relationships root.
constexpr std::string_view kBlankPackageRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";
// Sizes are in twips, 1440 to the inch: 11906 is 210 mm and 1417 is 25 mm. The r prefix declared
// here is the one addPageNumberFooter looks for.
constexpr std::string_view kBlankDocument =
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<w:body><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
    "<w:pgMar w:top=\"1417\" w:right=\"1417\" w:bottom=\"1134\" w:left=\"1417\" w:header=\"708\" "
    "w:footer=\"708\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
// The w:default attribute on Normal is what setDefaultFont recognises the default paragraph style
// by.
constexpr std::string_view kBlankStyles =
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:docDefaults><w:rPrDefault><w:rPr><w:lang w:val=\"de-DE\"/></w:rPr></w:rPrDefault><w:pPrDefault/>"
    "</w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:qFormat/>"
    "</w:style></w:styles>";
// A PAGE field in its long form: begin, instruction, separate, stored result, end. The 1 is just
// the stored result, which Word replaces with the page number when it lays out the pages.
constexpr std::string_view kBlankFooter =
    "<w:ftr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr>"
    "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
    "<w:r><w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
    "<w:r><w:t>1</w:t></w:r>"
    "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:ftr>";
constexpr std::string_view kBlankSettings =
    "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:defaultTabStop w:val=\"708\"/><w:compat/></w:settings>";

// Used for the relationships and content-types parts, whose elements are matched whatever prefix
// they carry: "x:Override" and "Override" both yield "Override".
std::string_view localName(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Part names in a package are equal when they differ in case alone, so lookups compare them this
// way.
bool sameName(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

// Element names of the main namespace with the prefix the part binds it to.
class Names {
 public:
  // With the prefix "w", the name p becomes "w:p"; with an empty prefix, for a part that binds the
  // namespace as its default, it stays "p".
  explicit Names(std::string prefix) : m_prefix(std::move(prefix)) {}
  std::string operator()(std::string_view local) const {
    return m_prefix.empty() ? std::string(local) : m_prefix + ":" + std::string(local);
  }

 private:
  std::string m_prefix;
};

// The child element of that name, made where the sequence wants it when there is none: before the first
// element child whose name is not in before.
template <std::size_t N>
pugi::xml_node orderedChild(pugi::xml_node parent, const Names& n, std::string_view local,
                            const std::string_view (&before)[N]) {
  // An existing child is returned wherever it stands, so repeated calls change the same element
  // and do not add a second.
  if (pugi::xml_node existing = parent.child(n(local).c_str())) return existing;
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    const bool isBefore = std::any_of(std::begin(before), std::end(before),
                                      [&](std::string_view b) { return name == n(b); });
    // With rFonts, b and lang present, a new sz passes the first two, which are in its list, and
    // goes in front of lang. An element the list does not know ends the search in the same way.
    if (!isBefore) return parent.insert_child_before(n(local).c_str(), child);
  }
  return parent.append_child(n(local).c_str());
}

// For children that come first in their parent, such as pPr in a paragraph or docDefaults in the
// styles.
pugi::xml_node orderedChild(pugi::xml_node parent, const Names& n, std::string_view local) {
  if (pugi::xml_node existing = parent.child(n(local).c_str())) return existing;
  if (pugi::xml_node first = parent.find_child([](pugi::xml_node c) { return c.type() == pugi::node_element; })) {
    return parent.insert_child_before(n(local).c_str(), first);
  }
  return parent.append_child(n(local).c_str());
}

void setAttribute(pugi::xml_node node, const std::string& name, std::string_view value) {
  pugi::xml_attribute attribute = node.attribute(name.c_str());
  if (!attribute) attribute = node.append_attribute(name.c_str());
  // set_value reads up to a terminating null, which a string_view need not have, hence the copy.
  attribute.set_value(std::string(value).c_str());
}

void setAttribute(pugi::xml_node node, const std::string& name, long value) {
  setAttribute(node, name, std::to_string(value));
}

// Every element of that name below node, in document order (the walk is not recursive, so a deeply
// nested part cannot exhaust the stack).
void collectElements(pugi::xml_node node, const std::string& name, std::vector<pugi::xml_node>& out) {
  // Gathers the nodes first so that callers can change the tree once the traversal has ended, and
  // not while it runs.
  struct Walker : pugi::xml_tree_walker {
    const std::string* name;
    std::vector<pugi::xml_node>* out;
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_element && n.name() == *name) out->push_back(n);
      return true;
    }
  } walker;
  walker.name = &name;
  walker.out = &out;
  node.traverse(walker);
}

// A twip is a twentieth of a point, so 70.85 points become 1417.
long twips(double points) { return std::lround(points * kTwipsPerPoint); }

std::string folderOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// The package format keeps a part's relationships in a _rels folder beside it: those of
// "word/document.xml" are in "word/_rels/document.xml.rels".
std::string relsOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
  return folderOf(part) + "_rels/" + file + ".rels";
}

// A relationship target as a part name: absolute ("/word/x.xml") or relative to the source's folder.
std::string resolveTarget(const std::string& sourceFolder, std::string_view target) {
  const std::string joined =
      !target.empty() && target[0] == '/' ? std::string(target.substr(1)) : sourceFolder + std::string(target);
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string segment = joined.substr(start, end - start);
    // From "word/", the target "../media/a.png" first collects word, drops it again at ".." and
    // ends as "media/a.png". A ".." above the package root is ignored.
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string name;
  for (const std::string& segment : segments) name += (name.empty() ? "" : "/") + segment;
  return name;
}

// Null stands for malformed XML and also for a part without a root element, so users of a parsed
// part can count on document_element().
std::unique_ptr<pugi::xml_document> parse(const std::string& bytes) {
  auto document = std::make_unique<pugi::xml_document>();
  if (!document->load_buffer(bytes.data(), bytes.size(), kParseFlags, pugi::encoding_auto)) return nullptr;
  if (!document->document_element()) return nullptr;
  return document;
}

// Drops characters XML 1.0 cannot hold (controls other than tab and line breaks).
std::string xmlText(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    // A plain char may be signed; the bytes of multi-byte UTF-8 characters would then be negative
    // and be dropped by the comparison with 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 || c == '\t' || c == '\r' || c == '\n') clean += c;
  }
  return clean;
}

// The text of a run: tabs as w:tab, line breaks (CR LF, CR or LF) as w:br, characters XML cannot hold dropped.
void appendRunText(pugi::xml_node run, const Names& n, std::string_view text) {
  const std::string clean = xmlText(text);
  std::string piece;
  // Writes the text gathered so far as one text element and does nothing when there is none, so
  // adjacent tabs get no empty element between them.
  const auto flush = [&] {
    if (piece.empty()) return;
    pugi::xml_node t = run.append_child(n("t").c_str());
    // Without this attribute Word strips blanks at the start and end of the text.
    t.append_attribute("xml:space").set_value("preserve");
    t.text().set(piece.c_str());
    piece.clear();
  };
  for (std::size_t i = 0; i < clean.size(); ++i) {
    const char c = clean[i];
    if (c == '\t' || c == '\r' || c == '\n') {
      flush();
      run.append_child(n(c == '\t' ? "tab" : "br").c_str());
      // CR LF counts as one break, so the LF is skipped here.
      if (c == '\r' && i + 1 < clean.size() && clean[i + 1] == '\n') ++i;
    } else {
      piece += c;
    }
  }
  flush();
}

// With lineRule auto, line counts in 240ths of a line, so 240 is single spacing. Existing values
// are overwritten, while other spacing attributes of the paragraph stay.
void singleSpacing(pugi::xml_node paragraphProperties, const Names& n) {
  pugi::xml_node spacing = orderedChild(paragraphProperties, n, "spacing", kParagraphPropertiesBeforeSpacing);
  setAttribute(spacing, n("before"), 0L);
  setAttribute(spacing, n("after"), 0L);
  setAttribute(spacing, n("line"), 240L);
  setAttribute(spacing, n("lineRule"), "auto");
}

}  // namespace

// Defaulted here and not in the header because moving and destroying the members needs Part and
// TypingPoint to be complete types.
DocxDocument::DocxDocument() = default;
DocxDocument::DocxDocument(DocxDocument&&) noexcept = default;
DocxDocument& DocxDocument::operator=(DocxDocument&&) noexcept = default;
DocxDocument::~DocxDocument() = default;

// The built-in parts include no styles or settings, so prepare adds both, along with the main
// document's relationships. The result is dereferenced unchecked: any change to these parts must
// leave them acceptable to prepare.
DocxDocument DocxDocument::blank() {
  std::string error;
  std::optional<DocxDocument> document = fromParts({{std::string(kPartContentTypes), std::string(kBlankContentTypes)},
                                                    {std::string(kPartPackageRels), std::string(kBlankPackageRels)},
                                                    {std::string(kPartDocument), std::string(kBlankDocument)}},
                                                   error);
  return std::move(*document);
}

// Takes over the given parts in their order. A document that prepare rejects is dropped whole, so
// callers get no half-prepared one.
std::optional<DocxDocument> DocxDocument::fromParts(std::vector<DocxPart> parts, std::string& error) {
  DocxDocument document;
  for (DocxPart& part : parts) document.m_parts.push_back({std::move(part.name), std::move(part.bytes), nullptr});
  if (!document.prepare(error)) return std::nullopt;
  return document;
}

// The first match wins, and null means there is none. The pointer holds only until m_parts grows,
// as it does in addRelatedPart.
DocxDocument::Part* DocxDocument::find(std::string_view name) {
  for (Part& part : m_parts) {
    if (sameName(part.name, name)) return &part;
  }
  return nullptr;
}

// The part must exist and be parsed, as neither is checked. The main document, styles and settings
// meet this once prepare has succeeded.
pugi::xml_document& DocxDocument::xml(const std::string& name) { return *find(name)->xml; }

pugi::xml_node DocxDocument::root(const std::string& name) { return xml(name).document_element(); }

// Only the declarations on the root element count. A default namespace gives an empty prefix, and
// "w" is the fallback when the root does not bind the namespace.
std::string DocxDocument::mainPrefix(const std::string& name) {
  for (pugi::xml_attribute attribute : root(name).attributes()) {
    const std::string_view attributeName = attribute.name();
    if (attribute.value() != kNsMain) continue;
    if (attributeName == "xmlns") return "";
    if (attributeName.substr(0, 6) == "xmlns:") return std::string(attributeName.substr(6));
  }
  return "w";
}

// Sets the three stored part names. The order of steps is fixed: the package relationships lead to
// the main part, and that part's own relationships lead to styles and settings.
bool DocxDocument::prepare(std::string& error) {
  const auto parsePart = [&](std::string_view name) -> Part* {
    Part* part = find(name);
    if (!part) {
      error = "Teil " + std::string(name) + " fehlt";
      return nullptr;
    }
    // A parsed part has given up its bytes, so parsing it a second time would fail.
    if (!part->xml) {
      part->xml = parse(part->bytes);
      if (!part->xml) {
        error = "Teil " + part->name + " ist kein gültiges XML";
        return nullptr;
      }
      part->bytes.clear();
    }
    return part;
  };

  Part* contentTypes = parsePart(kPartContentTypes);
  Part* packageRels = contentTypes ? parsePart(kPartPackageRels) : nullptr;
  if (!packageRels) return false;
  for (pugi::xml_node relationship : packageRels->xml->document_element().children()) {
    if (localName(relationship) == "Relationship" && relationship.attribute("Type").value() == kRelOfficeDocument) {
      m_main = resolveTarget("", relationship.attribute("Target").value());
      break;
    }
  }
  if (m_main.empty()) {
    error = "kein Hauptdokument";
    return false;
  }
  Part* main = parsePart(m_main);
  if (!main) return false;
  // Keeps the archive's spelling, which may differ in case from the relationship's target.
  m_main = main->name;
  if (localName(main->xml->document_element()) != "document") {
    error = "Teil " + m_main + " ist kein Word-Dokument";
    return false;
  }

  // A template's main part becomes a document's.
  bool typed = false;
  for (pugi::xml_node override : contentTypes->xml->document_element().children()) {
    // PartName has a leading slash, which the names in m_parts do not.
    if (localName(override) != "Override" || !sameName(override.attribute("PartName").value(), "/" + m_main)) continue;
    typed = true;
    if (override.attribute("ContentType").value() == kTypeTemplate) {
      override.attribute("ContentType").set_value(std::string(kTypeDocument).c_str());
    }
  }
  // Without an override the part would get the default type of its extension, which does not mark
  // it as a Word document.
  if (!typed) {
    pugi::xml_node override = contentTypes->xml->document_element().append_child("Override");
    override.append_attribute("PartName").set_value(("/" + m_main).c_str());
    override.append_attribute("ContentType").set_value(std::string(kTypeDocument).c_str());
  }

  // relatedPart reads this part's tree, so it must be parsed first; when the part is absent,
  // addRelatedPart makes it. From the next line on m_parts may grow, so contentTypes, packageRels
  // and main must not be used any more.
  if (find(relsOf(m_main)) && !parsePart(relsOf(m_main))) return false;
  m_styles = relatedPart(relsOf(m_main), m_main, kRelStyles, "styles.xml", kTypeStyles, kBlankStyles);
  m_settings = relatedPart(relsOf(m_main), m_main, kRelSettings, "settings.xml", kTypeSettings, kBlankSettings);
  // Parts that relatedPart has just added still hold bytes and are parsed here like those of a
  // template.
  return parsePart(m_styles) && parsePart(m_settings);
}

std::string DocxDocument::relatedPart(const std::string& relsName, const std::string& source, std::string_view type,
                                      std::string_view defaultName, std::string_view contentType,
                                      std::string_view rootXml) {
  // A relationship whose target is not in the package is passed over; when no other fits, a new
  // part is made.
  if (Part* rels = find(relsName)) {
    for (pugi::xml_node relationship : rels->xml->document_element().children()) {
      if (localName(relationship) != "Relationship" || relationship.attribute("Type").value() != type) continue;
      const std::string target = resolveTarget(folderOf(source), relationship.attribute("Target").value());
      if (Part* part = find(target)) return part->name;
    }
  }
  return addRelatedPart(source, type, defaultName, contentType, rootXml);
}

// Adds three things that belong together: the part, a relationship from source to it, and its
// content type. The caller needs the returned name, as the default one may be taken. In a blank
// document styles get rId1 and settings rId2, so the first footer is word/footer1.xml with rId3.
std::string DocxDocument::addRelatedPart(const std::string& source, std::string_view type,
                                         std::string_view defaultName, std::string_view contentType,
                                         std::string_view rootXml) {
  const std::string relsName = relsOf(source);
  Part* rels = find(relsName);
  if (!rels) {
    // The built-in relationships point to a main document, so their child is removed and just the
    // root with its namespace is kept.
    m_parts.push_back({relsName, {}, parse(std::string(kBlankPackageRels))});
    rels = &m_parts.back();
    rels->xml->document_element().remove_children();
  }
  // This handle points into the tree and survives the growth of m_parts below; the pointer rels
  // does not.
  pugi::xml_node relationships = rels->xml->document_element();

  std::string name = folderOf(source) + std::string(defaultName);
  // If footer1.xml is taken, the next names tried are 2footer1.xml and 3footer1.xml.
  for (int n = 2; find(name); ++n) name = folderOf(source) + std::to_string(n) + std::string(defaultName);
  // Stored as bytes with no tree, so root() cannot be used on the part until it is parsed.
  m_parts.push_back({name, std::string(rootXml), nullptr});

  std::string id;
  // Takes the lowest free number, since an Id must be unique within its relationships part.
  for (int n = 1; id.empty(); ++n) {
    const std::string candidate = "rId" + std::to_string(n);
    const bool used = relationships.find_child_by_attribute("Id", candidate.c_str());
    if (!used) id = candidate;
  }
  pugi::xml_node relationship = relationships.append_child("Relationship");
  relationship.append_attribute("Id").set_value(id.c_str());
  relationship.append_attribute("Type").set_value(std::string(type).c_str());
  // Relative to the source's folder: word/footer1.xml is written as footer1.xml, which
  // resolveTarget turns back into the full name.
  relationship.append_attribute("Target").set_value(name.substr(folderOf(source).size()).c_str());

  pugi::xml_node types = find(kPartContentTypes)->xml->document_element();
  pugi::xml_node override = types.append_child("Override");
  override.append_attribute("PartName").set_value(("/" + name).c_str());
  override.append_attribute("ContentType").set_value(std::string(contentType).c_str());
  return name;
}

// The comparison is exact in case, which suits a name returned by addRelatedPart. An empty result
// means that no relationship leads to the part.
std::string DocxDocument::relationshipId(const std::string& source, const std::string& part) {
  for (pugi::xml_node relationship : root(relsOf(source)).children()) {
    if (resolveTarget(folderOf(source), relationship.attribute("Target").value()) == part) {
      return relationship.attribute("Id").value();
    }
  }
  return {};
}

// Writes the font in two places because a font or size set in the default paragraph style
// overrides the document defaults.
void DocxDocument::setDefaultFont(const std::string& name, double points) {
  const Names n(mainPrefix(m_styles));
  const auto setRunProperties = [&](pugi::xml_node rPr) {
    pugi::xml_node fonts = orderedChild(rPr, n, "rFonts", kRunProperties);
    // Theme attributes take precedence over plain font names, so the new name would have no effect
    // if they stayed.
    for (const char* theme : {"asciiTheme", "hAnsiTheme", "cstheme", "eastAsiaTheme"}) {
      fonts.remove_attribute(n(theme).c_str());
    }
    for (const char* attribute : {"ascii", "hAnsi", "cs"}) setAttribute(fonts, n(attribute), name);
    // Word stores sizes in half points, so 10.5 points give 21.
    const long halfPoints = std::lround(points * kHalfPointsPerPoint);
    setAttribute(orderedChild(rPr, n, "sz", kRunPropertiesBeforeSize), n("val"), halfPoints);
    setAttribute(orderedChild(rPr, n, "szCs", kRunPropertiesBeforeSize), n("val"), halfPoints);
  };

  pugi::xml_node styles = root(m_styles);
  pugi::xml_node defaults = orderedChild(styles, n, "docDefaults");
  pugi::xml_node runDefault = orderedChild(defaults, n, "rPrDefault");
  setRunProperties(orderedChild(runDefault, n, "rPr"));

  for (pugi::xml_node style : styles.children(n("style").c_str())) {
    const std::string_view kind = style.attribute(n("type").c_str()).value();
    const std::string_view isDefault = style.attribute(n("default").c_str()).value();
    if (kind == "paragraph" && (isDefault == "1" || isDefault == "true" || isDefault == "on")) {
      setRunProperties(orderedChild(style, n, "rPr", kStyleBeforeRunProperties));
    }
  }
}

void DocxDocument::setPageMargins(double top, double bottom, double left, double right) {
  const Names n(mainPrefix(m_main));
  // Sections before the last keep their sectPr inside a paragraph's properties, so the whole tree
  // is searched and not just the end of the body.
  std::vector<pugi::xml_node> sections;
  collectElements(root(m_main), n("sectPr"), sections);
  for (pugi::xml_node section : sections) {
    // Must be asked before orderedChild makes the element. Existing margins keep their header,
    // footer and gutter values; a new element has none and gets them below.
    const bool isNew = !section.child(n("pgMar").c_str());
    pugi::xml_node margins = orderedChild(section, n, "pgMar", kSectionBeforeMargins);
    setAttribute(margins, n("top"), twips(top));
    setAttribute(margins, n("right"), twips(right));
    setAttribute(margins, n("bottom"), twips(bottom));
    setAttribute(margins, n("left"), twips(left));
    if (isNew) {
      setAttribute(margins, n("header"), kHeaderDistance);
      setAttribute(margins, n("footer"), kFooterDistance);
      setAttribute(margins, n("gutter"), 0L);
    }
  }
}

void DocxDocument::setDefaultTabStop(double points) {
  const Names n(mainPrefix(m_settings));
  setAttribute(orderedChild(root(m_settings), n, "defaultTabStop", kSettingsBeforeTabStop), n("val"), twips(points));
}

void DocxDocument::addParagraph(std::string_view text) {
  const Names n(mainPrefix(m_main));
  pugi::xml_node body = root(m_main).child(n("body").c_str());
  if (!body) body = root(m_main).append_child(n("body").c_str());
  // The parse flags keep blank text nodes, so one may follow the last element; the loop steps back
  // over it.
  pugi::xml_node last = body.last_child();
  while (last && last.type() != pugi::node_element) last = last.previous_sibling();
  // The sectPr at the end of the body describes the last section and must stay the last element,
  // so the paragraph goes in front of it.
  pugi::xml_node paragraph = last && last.name() == n("sectPr") ? body.insert_child_before(n("p").c_str(), last)
                                                                 : body.append_child(n("p").c_str());
  appendRunText(paragraph.append_child(n("r").c_str()), n, text);
}

// The node stored in m_typed anchors the next call, so it must stay in the tree. Typing A, B and C
// into a body that holds X gives A, B, C, X.
void DocxDocument::typeParagraph(const DocxParagraph& paragraph) {
  const Names n(mainPrefix(m_main));
  if (!m_typed) m_typed = std::make_unique<TypingPoint>();
  pugi::xml_node body = root(m_main).child(n("body").c_str());
  if (!body) body = root(m_main).append_child(n("body").c_str());
  pugi::xml_node p;
  if (m_typed->last) {
    p = body.insert_child_after(n("p").c_str(), m_typed->last);
  } else if (pugi::xml_node first =
                 body.find_child([](pugi::xml_node c) { return c.type() == pugi::node_element; })) {
    // In a blank document the first element is the sectPr, so typed text still comes before it.
    p = body.insert_child_before(n("p").c_str(), first);
  } else {
    p = body.append_child(n("p").c_str());
  }
  m_typed->last = p;
  // pPr has to be the first child of a paragraph, so it is made before the runs.
  if (!paragraph.tabs.empty() || paragraph.singleSpacing) {
    pugi::xml_node properties = p.append_child(n("pPr").c_str());
    if (!paragraph.tabs.empty()) {
      pugi::xml_node tabs = properties.append_child(n("tabs").c_str());
      for (const DocxTabStop& stop : paragraph.tabs) {
        pugi::xml_node tab = tabs.append_child(n("tab").c_str());
        setAttribute(tab, n("val"), stop.decimal ? "decimal" : "left");
        setAttribute(tab, n("pos"), stop.twips);
      }
    }
    if (paragraph.singleSpacing) singleSpacing(properties, n);
  }
  for (const DocxRun& piece : paragraph.runs) {
    // Empty pieces leave no run, but a paragraph without runs still stands as a blank line.
    if (piece.text.empty()) continue;
    pugi::xml_node run = p.append_child(n("r").c_str());
    if (piece.bold || piece.italic || piece.underline) {
      pugi::xml_node properties = run.append_child(n("rPr").c_str());
      // The order b, i, u is the one the schema sets within rPr.
      if (piece.bold) properties.append_child(n("b").c_str());
      if (piece.italic) properties.append_child(n("i").c_str());
      if (piece.underline) setAttribute(properties.append_child(n("u").c_str()), n("val"), "single");
    }
    appendRunText(run, n, piece.text);
  }
}

// Reaches paragraphs inside table cells too. It changes those present now, so it has to run after
// the paragraphs it should cover have been added.
void DocxDocument::setSingleSpacing() {
  const Names n(mainPrefix(m_main));
  std::vector<pugi::xml_node> paragraphs;
  collectElements(root(m_main).child(n("body").c_str()), n("p"), paragraphs);
  for (pugi::xml_node paragraph : paragraphs) singleSpacing(orderedChild(paragraph, n, "pPr"), n);
}

// The part and its relationship come first, because each section refers to the footer by the
// relationship's Id.
void DocxDocument::addPageNumberFooter() {
  const std::string footer = addRelatedPart(m_main, kRelFooter, "footer1.xml", kTypeFooter, kBlankFooter);
  const std::string id = relationshipId(m_main, footer);
  pugi::xml_node document = root(m_main);
  // The id attribute needs a prefix, since an attribute without one is in no namespace. A default
  // declaration of the relationships namespace is therefore not enough here.
  std::string r;
  for (pugi::xml_attribute attribute : document.attributes()) {
    const std::string_view name = attribute.name();
    if (attribute.value() == kNsOfficeRelationships && name.substr(0, 6) == "xmlns:") r = name.substr(6);
  }
  if (r.empty()) {
    r = "r";
    // The prefix r may already be bound to another namespace; then r2, r3 and so on are tried.
    for (int k = 2; document.attribute(("xmlns:" + r).c_str()); ++k) r = "r" + std::to_string(k);
    document.append_attribute(("xmlns:" + r).c_str()).set_value(std::string(kNsOfficeRelationships).c_str());
  }
  const Names n(mainPrefix(m_main));
  std::vector<pugi::xml_node> sections;
  collectElements(document, n("sectPr"), sections);
  for (pugi::xml_node section : sections) {
    for (pugi::xml_node reference = section.child(n("footerReference").c_str()); reference;) {
      // Fetched before the removal, after which reference can no longer lead to its sibling.
      pugi::xml_node next = reference.next_sibling(n("footerReference").c_str());
      const std::string_view kind = reference.attribute(n("type").c_str()).value();
      // A section may hold one footer of each type, and a missing type is taken as default. Only
      // the reference goes; the old footer's part stays in the package.
      if (kind == "default" || kind.empty()) section.remove_child(reference);
      reference = next;
    }
    pugi::xml_node reference;
    for (pugi::xml_node child = section.first_child(); child; child = child.next_sibling()) {
      const std::string_view name = child.name();
      // Header and footer references stand at the start of a sectPr, so the new one goes right
      // before the first element of another name.
      if (child.type() != pugi::node_element || name == n(kSectionReferences[0]) || name == n(kSectionReferences[1])) {
        continue;
      }
      reference = section.insert_child_before(n("footerReference").c_str(), child);
      break;
    }
    if (!reference) reference = section.append_child(n("footerReference").c_str());
    setAttribute(reference, n("type"), "default");
    setAttribute(reference, r + ":id", id);
  }
}

// Changes val alone, so eastAsia and bidi languages set by a template are kept.
void DocxDocument::setLanguage(const std::string& tag) {
  const Names n(mainPrefix(m_styles));
  pugi::xml_node defaults = orderedChild(root(m_styles), n, "docDefaults");
  pugi::xml_node rPr = orderedChild(orderedChild(defaults, n, "rPrDefault"), n, "rPr");
  setAttribute(orderedChild(rPr, n, "lang", kRunPropertiesBeforeLanguage), n("val"), tag);
}

void DocxDocument::setPrintLayoutView() {
  const Names n(mainPrefix(m_settings));
  setAttribute(orderedChild(root(m_settings), n, "view", kSettingsBeforeView), n("val"), "print");
}

// Parsed parts must be written from their trees, as prepare has cleared their bytes. Added parts
// come after those the document was made from.
std::vector<DocxPart> DocxDocument::parts() const {
  std::vector<DocxPart> result;
  result.reserve(m_parts.size());
  for (const Part& part : m_parts) {
    if (!part.xml) {
      result.push_back({part.name, part.bytes});
      continue;
    }
    std::ostringstream out;
    out << kDeclaration;
    // Raw format adds no indentation or line breaks, which would otherwise become part of the
    // document's content. The stream already holds the declaration, so pugixml must not write its
    // own.
    part.xml->save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    result.push_back({part.name, out.str()});
  }
  return result;
}

}  // namespace common
