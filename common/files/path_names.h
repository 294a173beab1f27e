// Taking paths and file names apart and putting them together, as text. None of these touches the disk.
// The separator is "/"; a folder value that is joined with file names carries a closing "/". Texts are
// UTF-8 and every position counts characters. Pure functions; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The path trimmed at both ends, then one trailing "\" removed, then one trailing "/" removed.
std::string DELPFADLASTSLASH(std::string_view path);

// The path trimmed at both ends, with "/" appended when it is not empty and does not end in "/".
std::string BACKSLASH2PFAD(std::string_view path);
// The same as BACKSLASH2PFAD: with "/" as the separator the two agree.
std::string SLASH2PFAD(std::string_view path);

// The folder part: the trimmed path without one trailing "/", cut before its last "/"; the trimmed path
// itself when it holds no "/" ("/a/b/" and "/a/b/c.dbf" give "/a" and "/a/b").
std::string PFADNAME(std::string_view path);

// The text after the last "/", not trimmed; the whole path trimmed when it holds no "/".
std::string FILENAME(std::string_view path);

// The text after the last ".", in upper case; "" without a ".". Only the last "." counts, also when it
// stands in a folder name ("/a.b/name" gives "B/NAME").
std::string FILEEXT(std::string_view fileName);

// The text before the last "."; "!" when there is none.
std::string DELEXPRESSION(std::string_view fileName);

// The text made fit for a file name: blanks removed, "<" to "-", ">" to "+", the umlauts written out
// ("ä" to "ae" ... "Ü" to "UE"), and every one of the characters ²³µ€<>|!.'\ß*?/;:,@ removed ("ß" too).
std::string DATEINAMENUMLAUTCHANGE(std::string_view text);

}  // namespace common
