#include "viewer/tables/reorg_run.h"

namespace viewer {
namespace {

// REORG_NOT_MERGED: stands in for the table catalogue's REORG until it is part of this program.
bool REORG_NOT_MERGED(common::Prompter& owner) {
  owner.information("Datei-Reorganisation", "noch nicht verfügbar");
  return false;
}

}  // namespace

bool runReorganisation(common::Prompter& owner, common::Context&, const std::string&, const std::string&) {
  return REORG_NOT_MERGED(owner);
}

}  // namespace viewer
