// Packages for the tests of the Word document: a template written part by part with libzip (so it can hold
// what our writer never writes), and a reader of one part of a written file.
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx_test {

// A template (.dotx) as Word writes one: theme fonts and a size in the default style, settings without a
// default tab stop, a header reference before the page size, a blank-only text run.
inline std::vector<std::pair<std::string, std::string>> templateParts() {
  // Both prefixes are declared on each root element, because the body uses r:id next to the w:
  // names.
  const std::string w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  // Tests pick parts by index, so the order is fixed: 0 content types, 1 package relationships, 2
  // document relationships, 3 document, 4 styles, 5 settings, 6 header. A new part belongs at the
  // end. The package relationship names its target with a leading slash, the document's own
  // relationships with names relative to word/, so a reader has to resolve both forms.
  return {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml\"/>"
       "<Override PartName=\"/word/styles.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
       "<Override PartName=\"/word/settings.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
       "<Override PartName=\"/word/header1.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
       "</Types>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"/word/document.xml\"/></Relationships>"},
      {"word/_rels/document.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
       "Target=\"styles.xml\"/>"
       "<Relationship Id=\"rId7\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" Target=\"settings.xml\"/>"
       "<Relationship Id=\"rId8\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
       "Target=\"header1.xml\"/></Relationships>"},
      {"word/document.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<w:document " + w +
           "><w:body><w:p><w:r><w:t>Briefkopf Elektro Muster</w:t></w:r></w:p>"
           "<w:p><w:r><w:t xml:space=\"preserve\">   </w:t></w:r></w:p>"
           "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId8\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
           "<w:cols w:space=\"708\"/></w:sectPr></w:body></w:document>"},
      {"word/styles.xml",
       "<w:styles " + w +
           "><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\" w:hAnsiTheme=\"minorHAnsi\"/>"
           "<w:lang w:val=\"de-DE\"/></w:rPr></w:rPrDefault><w:pPrDefault/></w:docDefaults>"
           "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Standard\"><w:name w:val=\"Normal\"/>"
           "<w:qFormat/><w:pPr><w:spacing w:after=\"0\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"22\"/></w:rPr>"
           "</w:style></w:styles>"},
      {"word/settings.xml",
       "<w:settings " + w +
           "><w:zoom w:percent=\"100\"/><w:proofState w:spelling=\"clean\"/><w:characterSpacingControl "
           "w:val=\"doNotCompress\"/><w:compat/></w:settings>"},
      {"word/header1.xml", "<w:hdr " + w + "><w:p><w:r><w:t>Kopfzeile</w:t></w:r></w:p></w:hdr>"},
  };
}

// Returns nothing because the ASSERT macros leave the function with a plain return, which compiles
// only in a void function. A failure ends just this helper, and its caller goes on.
inline void writeZip(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& parts) {
  int error = 0;
  // ZIP_TRUNCATE drops the entries of an earlier archive under the same name, so a scratch file
  // can be used again and again without old parts staying in it.
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : parts) {
    // The last argument 0 leaves the buffer with the caller: libzip neither copies nor frees it,
    // and reads it only in zip_close. The loop must therefore bind by reference to the strings in
    // parts; copies made per round would be gone by then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    // On success the archive takes over the source, so there is no zip_source_free here. The flag
    // marks the entry name as UTF-8.
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  // Only now are the entries compressed and the file written, so errors in the data or on the disk
  // show up here.
  ASSERT_EQ(zip_close(archive), 0);
}

// The bytes of a package of the parts.
inline std::string zipBytes(const std::filesystem::path& scratch,
                            const std::vector<std::pair<std::string, std::string>>& parts) {
  // The archive has to be closed before it is read back, which writeZip has done when it returns.
  // The scratch file stays behind with the last package in it.
  writeZip(scratch, parts);
  std::ifstream in(scratch, std::ios::binary);
  // The empty braces are the end-of-stream iterator, so the string takes everything up to the end
  // of the file, NUL bytes included.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// True when the needles occur in text in this order.
inline bool inOrder(const std::string& text, std::initializer_list<std::string_view> needles) {
  std::size_t at = 0;
  for (std::string_view needle : needles) {
    at = text.find(needle, at);
    if (at == std::string::npos) return false;
    // The search goes on behind the needle just found, so needles may not overlap: "ab" and then
    // "b" are not in order in the text "ab". Other text may stand between them, and an empty list
    // is true.
    at += needle.size();
  }
  return true;
}

// The bytes of one part of a package, "" when it is not there.
inline std::string readPart(const std::filesystem::path& file, const std::string& name) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  // A file that cannot be opened gives the same empty string as a missing part, so a test has to
  // look for expected content rather than for an error.
  if (!archive) return {};
  std::string bytes;
  if (zip_file_t* entry = zip_fopen(archive, name.c_str(), 0)) {
    char buffer[4096];
    // zip_fread returns 0 at the end of the entry and -1 on an error, and both end the loop; after
    // an error the bytes read so far are returned. The count is signed for that reason and is cast
    // only once it is known to be positive.
    for (zip_int64_t n; (n = zip_fread(entry, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    zip_fclose(entry);
  }
  // Nothing was changed, so the archive is let go without writing. This also frees it when the
  // part was not found.
  zip_discard(archive);
  return bytes;
}

}  // namespace docx_test
