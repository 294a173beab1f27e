// The names and numbers of the Word document format (.docx) as the suite writes it; the layout of the
// parts is described in common/office/docx_format.md. Constants only.
#pragma once

#include <cstddef>
#include <string_view>

namespace common::docx {

// XML namespaces.
inline constexpr std::string_view kNsMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view kNsOfficeRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kNsPackageRelationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr std::string_view kNsContentTypes = "http://schemas.openxmlformats.org/package/2006/content-types";

// Relationship types.
inline constexpr std::string_view kRelOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view kRelStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view kRelSettings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
inline constexpr std::string_view kRelFooter = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";

// Content types.
inline constexpr std::string_view kTypeRelationships = "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr std::string_view kTypeXml = "application/xml";
inline constexpr std::string_view kTypeDocument =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr std::string_view kTypeTemplate =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
inline constexpr std::string_view kTypeStyles = "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
inline constexpr std::string_view kTypeSettings =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
inline constexpr std::string_view kTypeFooter = "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";

// Part names of a blank document (without the leading "/").
inline constexpr std::string_view kPartContentTypes = "[Content_Types].xml";
inline constexpr std::string_view kPartPackageRels = "_rels/.rels";
inline constexpr std::string_view kPartDocument = "word/document.xml";
inline constexpr std::string_view kPartStyles = "word/styles.xml";
inline constexpr std::string_view kPartSettings = "word/settings.xml";

// Units.
inline constexpr double kTwipsPerPoint = 20;
inline constexpr double kHalfPointsPerPoint = 2;
// A4 portrait in twips.
inline constexpr int kA4Width = 11906;
inline constexpr int kA4Height = 16838;
// Word's header and footer distance and gutter of a new page margin, in twips.
inline constexpr int kHeaderDistance = 708;
inline constexpr int kFooterDistance = 708;

// Limits when reading a template.
inline constexpr std::size_t kMaxEntries = 2000;
inline constexpr std::size_t kMaxEntrySize = 64u << 20;
inline constexpr std::size_t kMaxTotalSize = 256u << 20;

}  // namespace common::docx
