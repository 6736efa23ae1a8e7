// The vault's commands as the page meets them, from the argument text that the
// bridge hands over to the answer text, next to their floors, on page-shaped
// journals of 1,000, 10,000 and 50,000 trades (about 1.3 KB a trade):
//   save  (parse, checks, sorted text, seal, UPDATE)  vs  seal + UPDATE of the same bytes;
//   load  (read, open, parse, check, answer)          vs  read + open of the row;
// the parts of the save on their own; unlock vs one key derivation; and, after
// the timings, the peak memory of one save and one load against the journal's size.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "lib/command_handler.h"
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
  // `page_size`: made before the first open, for weighing a larger page than
  // SQLite's default (the vault itself never changes it).
  explicit Vault(int page_size = 0) {
    if (page_size > 0) {
      std::filesystem::create_directories(env.app.data_dir);
      auto db = Database::open(env.database_path().string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      const std::string sql = "PRAGMA page_size = " + std::to_string(page_size) + "; VACUUM;";
      if (!db || !db.value().exec(sql.c_str())) {
        throw std::runtime_error("page size not set");
      }
    }
    if (!setup_local_pin(env.app, env.security, kPin)) throw std::runtime_error("setup failed");
  }
  CommandOutcome call(std::string_view command, std::string_view args) {
    return invoke_handler_dispatch(env.app, env.security, command, args);
  }
};

// One journal text per size, made once.
const std::string& journal_text(std::size_t trades) {
  static std::map<std::size_t, std::string> made;
  auto [it, inserted] = made.try_emplace(trades);
  if (inserted) it->second = test::make_page_journal(trades);
  return it->second;
}

std::string save_args(std::size_t trades) { return R"({"data":)" + journal_text(trades) + "}"; }

JsonDocument journal_of(std::size_t trades) {
  auto doc = parse_json(journal_text(trades));
  if (!doc) throw std::runtime_error(doc.error());
  return std::move(doc).value();
}

void set_size_counters(benchmark::State& state, std::size_t bytes) {
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

std::size_t trades_of(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

void BM_SaveCommand(benchmark::State& state) {
  Vault vault;
  const std::string args = save_args(trades_of(state));
  for (auto _ : state) {
    const auto outcome = vault.call("save_app_data", args);
    if (outcome.kind != CommandOutcome::Kind::Resolved) state.SkipWithError(outcome.payload.c_str());
  }
  set_size_counters(state, journal_text(trades_of(state)).size());
}

// The least any save must do: seal the same bytes and UPDATE a blob of that size.
// Its second argument is the database's page size (0: SQLite's default).
void BM_SaveFloor(benchmark::State& state) {
  Vault vault(static_cast<int>(state.range(1)));
  const std::string text = write_sorted_compact(journal_of(trades_of(state)));
  auto key = require_unlocked_key(vault.env.security);
  auto db = open_database(vault.env.app);
  for (auto _ : state) {
    auto sealed = security::seal(key.value(), security::as_bytes(text), security::APP_STATE_LABEL);
    auto status = update_encrypted_state(db.value(), sealed.value());
    if (!status) state.SkipWithError(status.error().c_str());
  }
  set_size_counters(state, text.size());
}

void BM_LoadCommand(benchmark::State& state) {
  Vault vault;
  if (vault.call("save_app_data", save_args(trades_of(state))).kind != CommandOutcome::Kind::Resolved) {
    state.SkipWithError("save failed");
  }
  std::size_t size = 0;
  for (auto _ : state) {
    const auto outcome = vault.call("load_app_data", "{}");
    if (outcome.kind != CommandOutcome::Kind::Resolved) state.SkipWithError(outcome.payload.c_str());
    size = outcome.payload.size();
  }
  set_size_counters(state, size);
}

// The least any load must do: read the row and open it.
void BM_LoadFloor(benchmark::State& state) {
  Vault vault;
  if (vault.call("save_app_data", save_args(trades_of(state))).kind != CommandOutcome::Kind::Resolved) {
    state.SkipWithError("save failed");
  }
  auto key = require_unlocked_key(vault.env.security);
  auto db = open_database(vault.env.app);
  std::size_t size = 0;
  for (auto _ : state) {
    auto row = read_encrypted_state(db.value());
    auto opened = security::open_sealed(key.value(), row.value().nonce, row.value().ciphertext,
                                        security::APP_STATE_LABEL);
    if (!opened) state.SkipWithError(opened.error().c_str());
    size = opened.value().size();
  }
  set_size_counters(state, size);
}

// The parts of the save path on their own, to see where its time goes.
void BM_SaveParse(benchmark::State& state) {
  const std::string args = save_args(trades_of(state));
  for (auto _ : state) benchmark::DoNotOptimize(parse_json(args).ok());
}
void BM_SaveValidate(benchmark::State& state) {
  const auto doc = journal_of(trades_of(state));
  for (auto _ : state) benchmark::DoNotOptimize(validate_journal(doc).ok());
}
void BM_SaveLinkCheck(benchmark::State& state) {
  const auto doc = journal_of(trades_of(state));
  for (auto _ : state) benchmark::DoNotOptimize(validate_plan_trade_links(doc).ok());
}
// As the save writes it: into a buffer with room for the text it came in.
void BM_SaveSortedText(benchmark::State& state) {
  const auto doc = journal_of(trades_of(state));
  const std::size_t room = journal_text(trades_of(state)).size() + security::kTagSize;
  for (auto _ : state) benchmark::DoNotOptimize(write_sorted_compact_bytes(doc, room));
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

void sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(50000); }

BENCHMARK(BM_SaveCommand)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveFloor)
    ->ArgsProduct({{1000, 10000, 50000}, {0, 65536}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LoadCommand)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadFloor)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveParse)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveValidate)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLinkCheck)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSortedText)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnlockApp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeriveKey)->Unit(benchmark::kMillisecond)->UseRealTime();

// A field of /proc/self/status in kB.
long status_kb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  }
  return -1;
}

// What one command adds to the resident memory at its peak, measured in a child
// process whose high-water mark starts at its resident size (the argument text
// is resident before; the row is read by the command).
long peak_growth_kb(Vault& vault, std::string_view command, const std::string& args) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    // Free heap pages go back first, so that what the command reuses counts too.
    ::malloc_trim(0);
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const long before = status_kb("VmRSS:");
    const auto outcome = vault.call(command, args);
    const long growth = outcome.kind == CommandOutcome::Kind::Resolved ? status_kb("VmHWM:") - before : -1;
    if (::write(pipe_fds[1], &growth, sizeof growth) != sizeof growth) ::_exit(1);
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  long growth = -1;
  if (::read(pipe_fds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return growth;
}

double mb(long kb) { return static_cast<double>(kb) / 1e3; }

void report_peak_memory() {
  std::printf("\nPeak memory of one command above what was resident before it:\n");
  for (std::size_t trades : {1000, 10000, 50000}) {
    Vault vault;
    const std::string args = save_args(trades);
    const double journal_mb = static_cast<double>(journal_text(trades).size()) / 1e6;
    const long save_kb = peak_growth_kb(vault, "save_app_data", args);
    (void)vault.call("save_app_data", args);
    const long load_kb = peak_growth_kb(vault, "load_app_data", "{}");
    std::printf("  %6zu trades, journal %6.1f MB: save %7.1f MB = %4.1f x, load %7.1f MB = %4.1f x\n", trades,
                journal_mb, mb(save_kb), mb(save_kb) / journal_mb, mb(load_kb), mb(load_kb) / journal_mb);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  report_peak_memory();
  return 0;
}
