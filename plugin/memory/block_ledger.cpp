#include "block_ledger.h"

#include <mutex>
#include <unordered_set>

namespace kx::block_ledger {

namespace {

// Blocks may be used on any thread; the sets are few and small (a released address leaves
// the set when the heap hands it out again for a new record).
struct Ledger {
  std::mutex lock;
  std::unordered_set<const void *> released;
};

Ledger &ledger() {
  static Ledger *l = new Ledger;  // never destroyed: exports may run during unload
  return *l;
}

}  // namespace

void note_live(const void *block) {
  Ledger &l = ledger();
  std::lock_guard<std::mutex> g(l.lock);
  l.released.erase(block);
}

void note_released(const void *block) {
  Ledger &l = ledger();
  std::lock_guard<std::mutex> g(l.lock);
  l.released.insert(block);
}

bool is_released(const void *block) {
  Ledger &l = ledger();
  std::lock_guard<std::mutex> g(l.lock);
  return l.released.count(block) != 0;
}

}  // namespace kx::block_ledger
