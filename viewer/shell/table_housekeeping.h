// The shell's table clean-up on the program's own context: the global table objects and the temporary
// tables of the temp folder. GUI thread only.
#pragma once

#include "common/context.h"
#include "viewer/shell/shell_services.h"

namespace viewer {

class ContextHousekeeping final : public TableHousekeeping {
 public:
  // The context is not owned and must outlive this object.
  explicit ContextHousekeeping(common::Context& context) : m_context(context) {}

  // DATABASECLOSE: every global table object but the open project's.
  void closeGlobalTables() override;
  // DELETETEMPDBF on the context's temp folder; failures are told through the context's prompter.
  void deleteTempTables() override;

 private:
  common::Context& m_context;
};

}  // namespace viewer
