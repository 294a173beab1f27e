/*
 * Supplies a callable that opens the search window for an owner; it captures the context by
 * reference, so the context must outlive it.
 */
#include "viewer/search/entry_search.h"

#include "viewer/search/such_wnd.h"

namespace viewer {

ui::SearchOpener entrySearch(common::Context& context) {
  return [&context](QWidget* owner) {
    return !ui::showAfterSetup(std::make_unique<SUCH_WND>(owner, context),
                               [](SUCH_WND& window) { return window.SETUP(QStringLiteral("SCHNELL")); })
                .isNull();
  };
}

}  // namespace viewer
