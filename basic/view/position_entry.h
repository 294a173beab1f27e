// The entry field SLE1 of the main window without the window: what a change of its text searches. A typed
// position number gets the dots of the catalogue's pattern, a scanned GTIN is decoded into the digits of
// its position (the position window's functions, common/position/position_entry.h). Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace basic {

struct EntryStep {
  bool waiting = false;  // scanner mode: fewer characters than a position number has, nothing happens
  bool scanned = false;  // a GTIN of the catalogue was decoded: the field's text is selected afterwards
  std::optional<std::string> undefinedGtin;  // the text of the box "undefinierte GTIN"
  std::string key;  // the dotted number to seek; empty when nothing is searched
};

// field: the field's text. scanner: CHK10. positionLength and pattern: those of the first catalogue record
// ("224"); katalog: its catalogue code. A search happens only for a field of more than one character in
// catalogue "01"; a scanned code of another form is searched as it was entered, after the box.
EntryStep entryStep(std::string_view field, bool scanner, int positionLength, std::string_view pattern,
                    std::string_view katalog);

}  // namespace basic
