#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "progress/PrefsManager.h"

namespace {

using namespace qorvan::platform::prefs;
namespace fs = std::filesystem;

// A store in a fresh folder under the system's temporary folder (set TMPDIR to measure another
// disk), removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "qorvan-prefs-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    store_ = std::make_unique<SqlitePreferences>(dir_ / "prefs.sqlite");
    for (int i = 0; i < 100; ++i) store_->SetInt("key" + std::to_string(i), i);
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  SqlitePreferences& operator*() { return *store_; }

 private:
  fs::path dir_;
  std::unique_ptr<SqlitePreferences> store_;
};

// One committed, fully synced write per iteration: what a coin payout or a setting change costs.
void BM_SqliteCommittedWriteInt(benchmark::State& state) {
  BenchStore store;
  int32_t i = 0;
  for (auto _ : state) (*store).SetInt("COINSEARNED", ++i);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteCommittedWriteInt)->UseRealTime();

void BM_SqliteCommittedWriteString(benchmark::State& state) {
  BenchStore store;
  // Two stamps in turn: writing the stored value again changes no page and costs no sync.
  const std::string values[] = {"-8584975396854775808", "-8584975396854775807"};
  size_t i = 0;
  for (auto _ : state) (*store).SetString("LastRewardTime", values[++i & 1]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteCommittedWriteString)->UseRealTime();

// The win payout: the level advance and the coins in one transaction, one sync for both.
void BM_SqliteWinPayoutBatch(benchmark::State& state) {
  BenchStore store;
  int32_t i = 0;
  for (auto _ : state) {
    Preferences::Batch payout(*store);
    (*store).SetInt("LEVEL", ++i % 10);
    (*store).SetInt("COINSEARNED", i);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteWinPayoutBatch)->UseRealTime();

void BM_SqliteReadInt(benchmark::State& state) {
  BenchStore store;
  (*store).SetInt("COINSEARNED", 1000);
  for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("COINSEARNED", 0));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteReadInt);

void BM_SqliteReadString(benchmark::State& state) {
  BenchStore store;
  (*store).SetString("LastRewardTime", "-8584975396854775808");
  for (auto _ : state) benchmark::DoNotOptimize((*store).GetString("LastRewardTime", "0"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteReadString);

// A composite-key read through the progress store, as the weapon shop does per gun.
void BM_PrefsManagerIsGunUnlock(benchmark::State& state) {
  BenchStore store;
  Preferences::SetCurrent(&*store);
  qorvan::PrefsManager::IsGunUnlock("AWM", 1);
  for (auto _ : state) benchmark::DoNotOptimize(qorvan::PrefsManager::IsGunUnlock("AWM"));
  Preferences::SetCurrent(nullptr);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsManagerIsGunUnlock);

void BM_MemoryReadInt(benchmark::State& state) {
  MemoryPreferences store;
  store.SetInt("COINSEARNED", 1000);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("COINSEARNED", 0));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemoryReadInt);

}  // namespace
