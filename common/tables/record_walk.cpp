#include "common/tables/record_walk.h"

#include <chrono>

namespace common {
namespace {

// The reads are given up at most this often for a moment (other programs' writers get their turn) while
// window events run.
constexpr auto kEventPause = std::chrono::milliseconds(100);

}  // namespace

RecordWalk eachRecord(Context& context, dbf::Table& table, std::initializer_list<dbf::Table*> reads,
                      const std::function<void()>& pumpEvents, const std::function<bool(ScopedReads&)>& row) {
  context.cancel = false;
  RecordWalk walk;
  ScopedReads scoped(reads);
  auto eventsRan = std::chrono::steady_clock::time_point{};
  for (std::uint32_t recno = 1; recno <= table.recordCount(); ++recno) {
    if (std::chrono::steady_clock::now() - eventsRan >= kEventPause) {
      scoped.pause([&] {
        if (pumpEvents) pumpEvents();
      });
      eventsRan = std::chrono::steady_clock::now();
    }
    if (context.cancel) {
      walk.cancelled = true;
      break;
    }
    walk.lastRecord = recno;
    if (!table.goTo(recno).isOk() || table.deleted()) continue;
    if (!row(scoped)) break;
  }
  return walk;
}

}  // namespace common
