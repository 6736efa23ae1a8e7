// The vault's hot paths next to their floors, on synthetic journals:
// save (checks + sorted text + seal + UPDATE) vs seal + UPDATE of the same size,
// unlock vs one key derivation, and load (read + open + parse + check).
#include <benchmark/benchmark.h>

#include "lib/database.h"
#include "lib/journal_store.h"
#include "lib/journal_validation.h"
#include "lib/json_io.h"
#include "lib/pin_lock.h"
#include "lib/runtime_security.h"
#include "security/key_derivation.h"
#include "security/sealing.h"
#include "support/synthetic_journal.h"
#include "support/vault_env.h"

namespace {

using namespace corvinalis;

constexpr const char* kPin = "12345678";

struct Vault {
  test::VaultEnv env;
  Vault() {
    if (!setup_local_pin(env.app, env.security, kPin)) throw std::runtime_error("setup failed");
  }
};

JsonDocument journal_of(std::size_t trades) {
  auto doc = parse_json(test::make_synthetic_journal(trades));
  if (!doc) throw std::runtime_error(doc.error());
  return std::move(doc).value();
}

void set_size_counters(benchmark::State& state, std::size_t bytes) {
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_SavePath(benchmark::State& state) {
  Vault vault;
  const auto doc = journal_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto status = save_app_data(vault.env.app, vault.env.security, doc);
    if (!status) state.SkipWithError(status.error().c_str());
  }
  set_size_counters(state, write_sorted_compact(doc).size());
}

// The least any save must do: seal the same bytes and UPDATE a blob of that size.
void BM_SaveFloor(benchmark::State& state) {
  Vault vault;
  const std::string text = write_sorted_compact(journal_of(static_cast<std::size_t>(state.range(0))));
  auto key = require_unlocked_key(vault.env.security);
  auto db = open_database(vault.env.app);
  for (auto _ : state) {
    auto sealed = security::seal(key.value(), security::as_bytes(text), security::APP_STATE_LABEL);
    auto status = update_encrypted_state(db.value(), sealed.value());
    if (!status) state.SkipWithError(status.error().c_str());
  }
  set_size_counters(state, text.size());
}

// The pieces of the save path on their own, to see where its time goes.
void BM_SaveValidate(benchmark::State& state) {
  const auto doc = journal_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(validate_journal(doc).ok());
}
void BM_SaveLinkCheck(benchmark::State& state) {
  const auto doc = journal_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(validate_plan_trade_links(doc).ok());
}
void BM_SaveSortedText(benchmark::State& state) {
  const auto doc = journal_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(write_sorted_compact(doc));
}

void BM_LoadPath(benchmark::State& state) {
  Vault vault;
  if (!save_app_data(vault.env.app, vault.env.security, journal_of(static_cast<std::size_t>(state.range(0))))) {
    state.SkipWithError("save failed");
  }
  std::size_t size = 0;
  for (auto _ : state) {
    auto loaded = load_app_data(vault.env.app, vault.env.security);
    if (!loaded) state.SkipWithError(loaded.error().c_str());
    size = loaded.value().size();
  }
  set_size_counters(state, size);
}

void BM_UnlockApp(benchmark::State& state) {
  Vault vault;
  for (auto _ : state) {
    state.PauseTiming();
    (void)lock_app(vault.env.security);
    state.ResumeTiming();
    auto unlocked = unlock_app(vault.env.app, vault.env.security, kPin);
    if (!unlocked) state.SkipWithError(unlocked.error().c_str());
  }
}

void BM_DeriveKey(benchmark::State& state) {
  const security::Bytes salt(security::kSaltSize, 7);
  for (auto _ : state) benchmark::DoNotOptimize(security::derive_key(kPin, salt));
}

BENCHMARK(BM_SavePath)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveValidate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLinkCheck)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSortedText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPath)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnlockApp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeriveKey)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
