// The work files of Table::pack and the step that completes or undoes a pack that was cut off.
//
// A pack writes the packed table to "<table>.pack" and the packed memo file to "<memo>.pack", puts both on
// the disk, and then switches in this order: "<table>.pack" is renamed to "<table>.packed" (from here on the
// pack counts as done), "<memo>.pack" replaces the memo file, "<table>.packed" replaces the table. So at any
// moment the files give either the old or the new state once recoverPack has run: with "<table>.packed"
// present it completes the switch, otherwise it removes the work files.
#pragma once

#include <filesystem>

#include "dbf/status.h"

namespace dbf {

struct PackFiles {
  std::filesystem::path tableWork;  // <table>.pack
  std::filesystem::path tableDone;  // <table>.packed
  std::filesystem::path memoWork;   // <memo>.pack, empty without memo file
};

PackFiles packFiles(const std::filesystem::path& table, const std::filesystem::path& memo);

// Completes or undoes a pack of the table at path that was cut off, when its work files are there (two
// looks at the folder otherwise). Needs the table exclusively for the moment: Locked while another opener
// (the packing one) has it. IoError when a rename or removal fails; the files then stay for the next try.
Status recoverPack(const std::filesystem::path& path);

}  // namespace dbf
