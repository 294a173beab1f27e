// Points the context's data folder at another folder for the length of a scope (a reorganisation's work
// folder, the structure folder), so that the creators and REORG work there; the old folder is back at its end.
#pragma once

#include <filesystem>
#include <utility>

#include "common/context.h"

namespace common::catalog {

class DataFolderScope {
 public:
  DataFolderScope(Context& context, std::filesystem::path folder) : m_context(context), m_saved(context.folders.data) {
    context.folders.data = std::move(folder);
  }
  ~DataFolderScope() { m_context.folders.data = m_saved; }
  DataFolderScope(const DataFolderScope&) = delete;
  DataFolderScope& operator=(const DataFolderScope&) = delete;

 private:
  Context& m_context;
  std::filesystem::path m_saved;
};

}  // namespace common::catalog
