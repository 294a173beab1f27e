/*
 * Text passes through UTF-8 in memory: a single-byte source is decoded to it, a UTF-8 source
 * enters as it stands, and the result is encoded for the target. UTF82ANSI converts to
 * Windows-1252 and decodes the bytes again, so its result is UTF-8 limited to what that code page
 * holds.
 */
#include "common/import/csv/code_page_conversion.h"

#include <optional>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace common::import {
namespace {

// 65001 yields nullopt just like an unknown number; CODEPAGE_WANDEL tells the two apart by
// comparing with kCodePageUtf8.
std::optional<platform::CodePage> singleByte(int codePage) {
  switch (codePage) {
    case kCodePageAnsi:
    case 1252:
      return platform::CodePage::Windows1252;
    case 850:
      return platform::CodePage::Cp850;
    case 437:
      return platform::CodePage::Cp437;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string CODEPAGE_WANDEL(std::string_view bytes, int source, int target) {
  const std::optional<platform::CodePage> from = singleByte(source);
  const std::optional<platform::CodePage> to = singleByte(target);
  if (bytes.empty() || (!from && source != kCodePageUtf8) || (!to && target != kCodePageUtf8)) return {};
  // UTF-8 in memory between the two: decoding a byte sequence that is not UTF-8 gives U+FFFD.
  const std::string text = from ? platform::toUtf8(bytes, *from) : std::string(bytes);
  if (to) return platform::fromUtf8(text, *to);
  std::string valid;
  valid.reserve(text.size());
  // decodeUtf8 moves pos past what it read, so the loop has no step of its own.
  for (std::size_t pos = 0; pos < text.size();) platform::appendUtf8(valid, platform::decodeUtf8(text, pos));
  return valid;
}

std::string UTF82ANSI(std::string_view bytes) {
  return platform::toUtf8(CODEPAGE_WANDEL(bytes, kCodePageUtf8, kCodePageAnsi), platform::CodePage::Windows1252);
}

}  // namespace common::import
