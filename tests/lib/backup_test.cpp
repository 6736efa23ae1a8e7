#include "lib/backup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>

#include "lib/journal_store.h"
#include "lib/json_io.h"
#include "lib/pin_lock.h"
#include "lib/runtime_security.h"
#include "security/key_derivation.h"
#include "security/random.h"
#include "security/recovery_key.h"
#include "security/sealing.h"
#include "support/test_files.h"
#include "support/vault_env.h"

namespace corvinalis {
namespace {

// The recovery key of tests/data/backup_valid.cvbackup (see tests/data/README.md).
constexpr const char* kFixtureRecoveryKey = "0AAE-9055-C225-3054-6C56-9480-8B8C-FCA5";
// Only the fixture with a changed ciphertext expects this text; a wrong recovery key or a changed
// wrapped key answers kBackupRecoveryKeyMessage.
constexpr const char* kStoredMessage = "PIN, recovery key, atau data terenkripsi tidak valid.";

// Uses EXPECT_TRUE because ASSERT_* works only in functions returning void; a failure is recorded
// and the caller goes on.
security::Bytes random_bytes(std::size_t size) {
  security::Bytes bytes(size);
  EXPECT_TRUE(security::fill_random(bytes.data(), bytes.size()));
  return bytes;
}

// Binary mode and an explicit length keep NUL bytes and line ends exactly as the test gives them.
void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The text expected of a journal that went through save_app_data: parsed and written again in
// sorted, compact form, so the fixture file's own spacing and member order do not matter.
std::string sorted_fixture_journal() {
  auto parsed = parse_json(test::read_test_data("journal_v9_small.json"));
  EXPECT_TRUE(parsed.ok());
  return write_sorted_compact(parsed.value());
}

// One installation with a PIN, unlocked, holding the small fixture journal.
struct Installation {
  test::VaultEnv env;
  // Taken from the answer of setup_local_pin; it opens the backups that this installation writes.
  std::string recovery_key;

  // The PIN set-up leaves the app unlocked, so tests can back up at once without a separate
  // unlock. The checks are EXPECT_* because ASSERT_* cannot be used in a constructor.
  Installation() {
    auto setup = setup_local_pin(env.app, env.security, "12345678");
    EXPECT_TRUE(setup.ok()) << setup.error();
    recovery_key = setup.value().recovery_key;
    auto journal = parse_json(test::read_test_data("journal_v9_small.json"));
    EXPECT_TRUE(journal.ok());
    Status saved = save_app_data(env.app, env.security, journal.value());
    EXPECT_TRUE(saved.ok()) << saved.error();
  }

  std::filesystem::path folder() const { return env.root.path(); }

  // Sets the path that the dialog will answer with, then runs the real command. Tests of a
  // cancelled dialog put nullopt in dialogs.next themselves instead of using these helpers.
  Result<std::string> backup_to(const std::filesystem::path& path) {
    env.dialogs.next = path;
    return backup_app_data(env.app, env.security);
  }
  Result<std::string> restore_from(const std::filesystem::path& path, const std::string& key) {
    env.dialogs.next = path;
    return restore_app_data(env.app, env.security, key);
  }
};

// Counts entries of any kind, without going into subfolders, so a leftover partial file or a new
// folder changes the result by one.
std::size_t files_in(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(BackupAppData, WritesThePrettyRecordAndRestoresTheStoredJournal) {
  Installation home;
  const auto path = home.folder() / "mine.cvbackup";
  auto written = home.backup_to(path);
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(written.value(), path.string());

  EXPECT_EQ(home.env.dialogs.last_filter.name, "Corvinalis Encrypted Backup");
  EXPECT_EQ(home.env.dialogs.last_filter.extensions, std::vector<std::string>{"cvbackup"});

  // Eight members in order, two-blank indent, no line break after the brace;
  // base64 lengths of a 12-byte nonce, a 16-byte salt and a 48-byte wrap.
  const std::string text = test::read_file_bytes(path);
  // Unpadded base64 needs the bit count divided by 6, rounded up: the salt's 128 bits take 22
  // characters, while 12 bytes take exactly 16 and 48 bytes exactly 64. The createdAt value is the
  // test clock's time, which has no fraction here.
  const std::regex layout(
      "\\{\n"
      "  \"format\": \"corvinalis-encrypted-backup\",\n"
      "  \"version\": 1,\n"
      "  \"createdAt\": \"2024-03-01T08:00:00\\+00:00\",\n"
      "  \"stateNonce\": \"[A-Za-z0-9+/]{16}\",\n"
      "  \"stateCiphertext\": \"[A-Za-z0-9+/]+\",\n"
      "  \"recoverySalt\": \"[A-Za-z0-9+/]{22}\",\n"
      "  \"recoveryNonce\": \"[A-Za-z0-9+/]{16}\",\n"
      "  \"recoveryWrappedKey\": \"[A-Za-z0-9+/]{64}\"\n"
      "\\}");
  // regex_match has to cover the whole text, so a line break at the end or an additional member
  // would fail.
  EXPECT_TRUE(std::regex_match(text, layout)) << text;

  auto restored = home.restore_from(path, home.recovery_key);
  ASSERT_TRUE(restored.ok()) << restored.error();
  // The restore must answer the same text as both the sorted fixture and a plain load of the
  // stored data.
  EXPECT_EQ(restored.value(), sorted_fixture_journal());
  auto loaded = load_app_data(home.env.app, home.env.security);
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(restored.value(), loaded.value());
  // Opening offers json as well as cvbackup, since a restore also reads plain journals; saving
  // offered cvbackup alone.
  EXPECT_EQ(home.env.dialogs.last_filter.name, "Corvinalis Backup");
  EXPECT_EQ(home.env.dialogs.last_filter.extensions, (std::vector<std::string>{"cvbackup", "json"}));
}

TEST(BackupAppData, NamedByTheLocalDateWhileCreatedAtIsUtc) {
  Installation home;
  // 20:00:00.5 UTC is already the next day in Western Indonesian Time (UTC+7).
  home.env.clock.set(std::chrono::sys_days(std::chrono::year(2024) / 3 / 1) + std::chrono::hours(20) +
                     std::chrono::milliseconds(500));
  const char* saved_tz = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer from getenv. Afterwards saved_tz serves
  // only to tell an unset TZ, which must be unset again, from an empty one.
  const std::string previous = saved_tz != nullptr ? saved_tz : "";
  ::setenv("TZ", "WIB-7", 1);
  ::tzset();
  // POSIX counts TZ offsets westward, so "WIB-7" lies seven hours ahead of UTC: 20:00:00.5 on 1
  // March is 03:00:00.5 on 2 March there.
  auto written = home.backup_to(home.folder() / "dated.cvbackup");
  if (saved_tz != nullptr) {
    ::setenv("TZ", previous.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
  // Checked only after TZ is put back: a failing ASSERT leaves the test at once and would let the
  // changed zone leak into later tests.
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(home.env.dialogs.last_default_name, "corvinalis-backup-2024-03-02.cvbackup");
  // The half second is written as ".500", still on 1 March, although the proposed file name says 2
  // March.
  EXPECT_NE(test::read_file_bytes(home.folder() / "dated.cvbackup").find("\"2024-03-01T20:00:00.500+00:00\""),
            std::string::npos);
}

TEST(BackupAppData, CancelAnswersEmptyTextAndRestoreCancelAnswersNull) {
  Installation home;
  const std::size_t before = files_in(home.folder());
  home.env.dialogs.next = std::nullopt;
  auto backup = backup_app_data(home.env.app, home.env.security);
  ASSERT_TRUE(backup.ok());
  // Cancelling counts as success. A backup answers with a path, so empty text means that none was
  // written; a restore answers with JSON text, so its counterpart below is the JSON null.
  EXPECT_EQ(backup.value(), "");
  EXPECT_EQ(files_in(home.folder()), before);

  home.env.dialogs.next = std::nullopt;
  auto restore = restore_app_data(home.env.app, home.env.security, home.recovery_key);
  ASSERT_TRUE(restore.ok());
  EXPECT_EQ(restore.value(), "null");
}

TEST(BackupAppData, LockedOrWithoutPinAnswersBeforeAnyDialog) {
  Installation home;
  ASSERT_TRUE(lock_app(home.env.security).ok());
  auto backup = home.backup_to(home.folder() / "locked.cvbackup");
  ASSERT_FALSE(backup.ok());
  EXPECT_EQ(backup.error(), "Aplikasi terkunci.");
  // A readable fixture with its right key, so that the lock is the only reason left for a refusal.
  auto restore = home.restore_from(test::test_data_path("backup_valid.cvbackup"), kFixtureRecoveryKey);
  ASSERT_FALSE(restore.ok());
  EXPECT_EQ(restore.error(), "Aplikasi terkunci.");
  EXPECT_EQ(home.env.dialogs.save_calls, 0);
  EXPECT_EQ(home.env.dialogs.open_calls, 0);
  EXPECT_FALSE(std::filesystem::exists(home.folder() / "locked.cvbackup"));

  // A key in the slot but no PIN record in the database.
  test::VaultEnv bare;
  // Storing a key directly, without setup_local_pin, gets past the "locked" answer, so that the
  // absent PIN record is what both commands report.
  ASSERT_TRUE(store_data_key(bare.security, security::SecretKey(random_bytes(security::SecretKey::kSize))).ok());
  bare.dialogs.next = bare.root.path() / "none.cvbackup";
  auto no_pin = backup_app_data(bare.app, bare.security);
  ASSERT_FALSE(no_pin.ok());
  EXPECT_EQ(no_pin.error(), kMissingAuthMessage);
  auto no_pin_restore = restore_app_data(bare.app, bare.security, "");
  ASSERT_FALSE(no_pin_restore.ok());
  EXPECT_EQ(no_pin_restore.error(), kMissingAuthMessage);
  EXPECT_EQ(bare.dialogs.save_calls + bare.dialogs.open_calls, 0);
}

TEST(RestoreAppData, OpensOnAnotherInstallationWithTheWritersRecoveryKeyOnly) {
  Installation writer;
  const auto path = writer.folder() / "moved.cvbackup";
  ASSERT_TRUE(writer.backup_to(path).ok());

  test::VaultEnv other;
  // The second installation has a PIN and recovery key of its own, so the restore shows that the
  // file and the writer's recovery key are enough to move a journal.
  auto setup = setup_local_pin(other.app, other.security, "87654321");
  ASSERT_TRUE(setup.ok());
  other.dialogs.next = path;
  auto opened = restore_app_data(other.app, other.security, writer.recovery_key);
  ASSERT_TRUE(opened.ok()) << opened.error();
  EXPECT_EQ(opened.value(), sorted_fixture_journal());

  other.dialogs.next = path;
  // Same file, but with the reader's own recovery key: being unlocked here does not help, since
  // the backup's key was wrapped under the writer's.
  auto refused = restore_app_data(other.app, other.security, setup.value().recovery_key);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "Recovery key untuk backup ini tidak valid.");
}

TEST(RestoreAppData, EveryReaderFailureOfTheFixtures) {
  struct Case {
    const char* file;
    const char* recovery_key;
    const char* message;  // nullptr: the fixture journal
  };
  const char* invalid = kBackupInvalidMessage;
  const char* unsupported = kBackupUnsupportedMessage;
  const char* field = kBackupFieldInvalidMessage;
  const char* wrong_key = kBackupRecoveryKeyMessage;
  // The second and third rows spell the same 32 digits in lower case without dashes and with
  // blanks, so they must open too; the fourth changes only the last digit, 5 to 6. An unknown
  // additional member and trailing blanks are tolerated, while a missing or repeated member, a
  // version that is no plain integer in range, or trailing text makes the record invalid. A
  // well-formed record with another version or format is reported as unsupported instead.
  const Case cases[] = {
      {"backup_valid.cvbackup", kFixtureRecoveryKey, nullptr},
      {"backup_valid.cvbackup", "0aae9055c22530546c5694808b8cfca5", nullptr},
      {"backup_valid.cvbackup", " 0AAE 9055 C225 3054 6C56 9480 8B8C FCA5 ", nullptr},
      {"backup_valid.cvbackup", "0AAE-9055-C225-3054-6C56-9480-8B8C-FCA6", wrong_key},
      {"backup_valid.cvbackup", "", wrong_key},
      {"backup_extra_member.cvbackup", kFixtureRecoveryKey, nullptr},
      {"backup_trailing_blanks.cvbackup", kFixtureRecoveryKey, nullptr},
      {"backup_missing_created_at.cvbackup", kFixtureRecoveryKey, invalid},
      {"backup_repeated_member.cvbackup", kFixtureRecoveryKey, invalid},
      {"backup_version_text.cvbackup", kFixtureRecoveryKey, invalid},
      {"backup_version_fraction.cvbackup", kFixtureRecoveryKey, invalid},
      {"backup_version_negative_zero.cvbackup", kFixtureRecoveryKey, invalid},
      {"backup_version_too_big.cvbackup", kFixtureRecoveryKey, invalid},
      {"backup_format_number.cvbackup", kFixtureRecoveryKey, invalid},
      {"backup_trailing_text.cvbackup", kFixtureRecoveryKey, invalid},
      {"backup_array.cvbackup", kFixtureRecoveryKey, invalid},
      {"journal_v9_small.json.cvbackup", kFixtureRecoveryKey, invalid},
      {"backup_version_2.cvbackup", kFixtureRecoveryKey, unsupported},
      {"backup_version_max.cvbackup", kFixtureRecoveryKey, unsupported},
      {"backup_other_format.cvbackup", kFixtureRecoveryKey, unsupported},
      {"backup_salt_padded.cvbackup", kFixtureRecoveryKey, field},
      {"backup_salt_leftover_bits.cvbackup", kFixtureRecoveryKey, field},
      {"backup_salt_short.cvbackup", kFixtureRecoveryKey, "Salt is too short"},
      {"backup_nonce_blank.cvbackup", kFixtureRecoveryKey, field},
      {"backup_wrapped_key_line_break.cvbackup", kFixtureRecoveryKey, field},
      {"backup_changed_wrapped_key.cvbackup", kFixtureRecoveryKey, wrong_key},
      {"backup_state_nonce_url_safe.cvbackup", kFixtureRecoveryKey, field},
      {"backup_state_nonce_11_bytes.cvbackup", kFixtureRecoveryKey, "Nonce enkripsi tidak valid."},
      {"backup_changed_ciphertext.cvbackup", kFixtureRecoveryKey, kStoredMessage},
  };
  Installation home;
  // A plain journal under the backup extension is read as an encrypted backup.
  write_file(home.folder() / "journal_v9_small.json.cvbackup", test::read_test_data("journal_v9_small.json"));
  for (const Case& c : cases) {
    // A row names either a stored fixture or a file in the installation's folder; the stored one
    // is preferred. Only the renamed plain journal is written to the folder.
    const std::filesystem::path path = std::filesystem::exists(test::test_data_path(c.file))
                                           ? test::test_data_path(c.file)
                                           : home.folder() / c.file;
    auto restored = home.restore_from(path, c.recovery_key);
    if (c.message == nullptr) {
      ASSERT_TRUE(restored.ok()) << c.file << ": " << restored.error();
      EXPECT_EQ(restored.value(), sorted_fixture_journal()) << c.file;
    } else {
      ASSERT_FALSE(restored.ok()) << c.file;
      EXPECT_EQ(restored.error(), c.message) << c.file;
    }
  }
}

// A backup record around `journal` sealed with a fresh data key of `key_size`
// bytes, wrapped under `recovery_key`: faults the program itself never writes.
std::string synthetic_backup(std::string_view journal, std::string_view recovery_key, std::size_t key_size) {
  const security::Bytes salt = random_bytes(16);
  const security::Bytes data_key_bytes = random_bytes(key_size);
  // Derived from the normalized recovery key and the salt. The salt goes into the record, so a
  // restore given the same recovery key can derive the same wrapping key.
  auto wrapping = security::derive_key(security::normalize_recovery_key(recovery_key), salt);
  EXPECT_TRUE(wrapping.ok());
  // The wrapped key and the journal are sealed under different labels. Both have to agree with the
  // labels the restore uses, otherwise the row with a valid journal would fail.
  auto wrapped = security::seal(wrapping.value(), data_key_bytes, security::KEY_WRAP_LABEL);
  // With a 32-byte data key the journal is sealed under it; otherwise under
  // another key, as the restore never gets that far.
  const security::SecretKey state_key(key_size == security::SecretKey::kSize ? data_key_bytes
                                                                             : random_bytes(security::SecretKey::kSize));
  auto state = security::seal(state_key, security::as_bytes(journal), security::APP_STATE_LABEL);
  EXPECT_TRUE(wrapped.ok() && state.ok());
  // Filled by position: the state's nonce and ciphertext, then the salt, then the nonce and
  // ciphertext of the wrapped key. These are all text, so swapping two of them would still
  // compile.
  EncryptedBackup backup{BACKUP_FORMAT,
                         BACKUP_VERSION,
                         "2024-03-01T08:00:00+00:00",
                         encode_backup_field(state.value().nonce),
                         encode_backup_field(state.value().ciphertext),
                         encode_backup_field(salt),
                         encode_backup_field(wrapped.value().nonce),
                         encode_backup_field(wrapped.value().ciphertext)};
  return write_encrypted_backup(backup);
}

TEST(RestoreBackupBytes, DecryptedJournalMustBeOneValidDocument) {
  struct Case {
    // A std::string rather than a C string, because one row carries a NUL byte with text behind
    // it.
    std::string journal;
    std::size_t key_size;
    const char* message;
  };
  const std::string valid = test::read_test_data("journal_v9_small.json");
  // The NUL row catches a parser that stops at the first NUL and overlooks what follows. The
  // version 10 row is sound JSON and fails only the journal's own checks, hence its different
  // message. In the last row a position of 1 lot without any sale still has 1 lot left, which
  // contradicts the status CLOSED.
  const Case cases[] = {
      {valid, 32, nullptr},
      {valid, 31, kBackupRecoveryKeyMessage},  // unwraps, but is no 32-byte key
      {valid + " x", 32, kBackupJournalInvalidMessage},
      {valid + std::string(1, '\0') + " x", 32, kBackupJournalInvalidMessage},
      {R"({"version":9,"trades":[],"rules":[],"settings":{},"version":10})", 32, kBackupJournalInvalidMessage},
      {"\xEF\xBB\xBF" + valid, 32, kBackupJournalInvalidMessage},
      {"", 32, kBackupJournalInvalidMessage},
      {R"({"version":10,"trades":[],"rules":[],"settings":{}})", 32,
       "Data Corvinalis tidak valid atau tidak didukung."},
      {R"({"version":9,"trades":[{"buyFeeAmount":0,"lots":1,"sellExecutions":[],"status":"CLOSED"}],)"
       R"("rules":[],"settings":{}})",
       32, "Status posisi tidak sesuai dengan sisa lot."},
  };
  const std::string key = "1111-2222-3333-4444-5555-6666-7777-8888";
  for (const Case& c : cases) {
    // With false the bytes are read as an encrypted record. No installation is involved, since the
    // recovery key alone unwraps the data key.
    auto restored = restore_backup_bytes(synthetic_backup(c.journal, key, c.key_size), false, key);
    if (c.message == nullptr) {
      ASSERT_TRUE(restored.ok()) << restored.error();
      // Compared with write_compact, not the sorted form: this journal was sealed just as the
      // fixture has it, without passing through save_app_data.
      EXPECT_EQ(restored.value(), write_compact(parse_json(valid).value()));
    } else {
      // Names the row by at most 30 bytes, as some rows hold the whole fixture; substr(0, 30) is
      // also valid for the empty journal.
      ASSERT_FALSE(restored.ok()) << c.journal.substr(0, 30);
      EXPECT_EQ(restored.error(), c.message) << c.journal.substr(0, 30);
    }
  }
}

TEST(RestoreAppData, PlainJsonBackupsByExtension) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;  // nullptr: answered as read
  };
  const std::string journal = test::read_test_data("journal_v9_small.json");
  // Only a last extension of exactly ".json" selects the plain reader, so "old.backup.json" is
  // plain and "old.json.cvbackup" is not. The deep row is balanced JSON with 100000 nested arrays,
  // which a parser recursing without limit could answer by running out of stack; it has to be an
  // ordinary refusal. The last row is an encrypted record named .json: it parses, then fails as a
  // journal, so it gets the journal's message rather than the parser's.
  const Case cases[] = {
      {"old.json", journal, nullptr},
      {"old.backup.json", journal + "\r\n\t ", nullptr},
      {"old.JSON", journal, kBackupInvalidMessage},  // case-sensitive: read as an encrypted backup
      {".json", journal, kBackupInvalidMessage},     // a leading dot starts no extension
      {"old.json.cvbackup", journal, kBackupInvalidMessage},
      {"bom.json", "\xEF\xBB\xBF" + journal, kPlainBackupInvalidMessage},
      {"tail.json", journal + "\n{}", kPlainBackupInvalidMessage},
      {"nul.json", journal + std::string(1, '\0') + "{}", kPlainBackupInvalidMessage},
      {"nul-inside.json", std::string(journal).insert(1, 1, '\0'), kPlainBackupInvalidMessage},
      // The host's checks would read the first version, the page the last.
      {"repeated.json", R"({"version":9,"trades":[],"rules":[],"settings":{},"version":10})",
       kPlainBackupInvalidMessage},
      {"encrypted-nul.cvbackup", test::read_test_data("backup_valid.cvbackup") + std::string(1, '\0') + "x",
       kBackupInvalidMessage},
      {"empty.json", "", kPlainBackupInvalidMessage},
      {"deep.json", std::string(100000, '[') + std::string(100000, ']'), kPlainBackupInvalidMessage},
      {"v10.json", R"({"version":10,"trades":[],"rules":[],"settings":{}})",
       "Data Corvinalis tidak valid atau tidak didukung."},
      {"encrypted.json", test::read_test_data("backup_valid.cvbackup"),
       "Data Corvinalis tidak valid atau tidak didukung."},
  };
  Installation home;
  for (const Case& c : cases) {
    write_file(home.folder() / c.name, c.bytes);
    // The recovery key is not used for a plain backup, however wrong.
    auto restored = home.restore_from(home.folder() / c.name, "salah");
    if (c.message == nullptr) {
      ASSERT_TRUE(restored.ok()) << c.name << ": " << restored.error();
      EXPECT_EQ(restored.value(), write_compact(parse_json(journal).value())) << c.name;
    } else {
      ASSERT_FALSE(restored.ok()) << c.name;
      EXPECT_EQ(restored.error(), c.message) << c.name;
    }
  }
  // A file that cannot be found is reported with the system's own text, not with one of the fixed
  // messages for unreadable content.
  auto missing = home.restore_from(home.folder() / "gone.cvbackup", "");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "No such file or directory");
}

// Nothing but a regular file is read: a FIFO without a writer would block the
// restore for ever in open(), a device or socket is no backup either.
TEST(RestoreAppData, OnlyARegularFileIsRead) {
  Installation home;
  const auto folder = home.folder();
  // Pipes and folders are made under both extensions, because each extension has its own refusal
  // text.
  ASSERT_EQ(::mkfifo((folder / "pipe.cvbackup").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder.cvbackup");
  std::filesystem::create_directory(folder / "folder.json");
  // Binding is enough to create the socket's entry in the folder; nothing needs to listen or
  // connect.
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = (folder / "socket.cvbackup").string();
  // sun_path is a short fixed array. The strict comparison leaves room for the terminating NUL,
  // which the memcpy below includes through size() + 1.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  // /dev/zero can be opened and read without ever reaching an end, so a reader that did not check
  // the file's type would not finish.
  const struct {
    std::filesystem::path path;
    const char* message;
  } cases[] = {
      {folder / "pipe.cvbackup", kBackupInvalidMessage},
      {folder / "pipe.json", kPlainBackupInvalidMessage},
      {folder / "folder.cvbackup", kBackupInvalidMessage},
      {folder / "folder.json", kPlainBackupInvalidMessage},
      {socket_path, kBackupInvalidMessage},
      {"/dev/zero", kBackupInvalidMessage},
  };
  for (const auto& c : cases) {
    auto restored = home.restore_from(c.path, home.recovery_key);
    ASSERT_FALSE(restored.ok()) << c.path;
    EXPECT_EQ(restored.error(), c.message) << c.path;
  }
  ::close(listener);
}

// Keeps the process's file-size limit at `bytes` while it lives; writes past it
// fail with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  // The limit holds for the whole process, not just for the backup file, so an object of this
  // class should live only around the call under test.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // The default action of SIGXFSZ would end the test program, so it is ignored before the limit
    // is lowered.
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit changes. The hard limit stays as it was, which lets an unprivileged
    // process raise the soft one again in the destructor.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse order: the limit goes back first, so there is no moment in which the small
  // limit meets the restored signal handler.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_handler_);
  }

 private:
  rlimit saved_{};
  void (*previous_handler_)(int) = nullptr;
};

TEST(BackupAppData, FailedWriteKeepsTheEarlierBackupAndLeavesNoPartialFile) {
  Installation home;
  const auto path = home.folder() / "weekly.cvbackup";
  ASSERT_TRUE(home.backup_to(path).ok());
  // Both the content and the number of entries are noted, to show later that the old backup is
  // untouched and that no new file stayed behind.
  const std::string earlier = test::read_file_bytes(path);
  const std::size_t files_before = files_in(home.folder());

  {
    // Fails part-way: the first 100 bytes of the new file are written.
    FileSizeLimit limit(100);
    // The opening brace and the first three members, with their line breaks, already take 105
    // bytes, so a limit of 100 is sure to be crossed. "File too large" is the system's text for
    // EFBIG.
    auto failed = home.backup_to(path);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "File too large");
  }
  EXPECT_EQ(test::read_file_bytes(path), earlier);
  EXPECT_EQ(files_in(home.folder()), files_before);

  // The chosen path is a folder: the rename fails and the new file goes away.
  std::filesystem::create_directory(home.folder() / "folder.cvbackup");
  auto onto_folder = home.backup_to(home.folder() / "folder.cvbackup");
  ASSERT_FALSE(onto_folder.ok());
  EXPECT_EQ(onto_folder.error(), "Is a directory");
  // The one additional entry is the folder created just above, not a remnant of the failed backup.
  EXPECT_EQ(files_in(home.folder()), files_before + 1);

  // A missing parent folder is not created; the system's error is passed on.
  auto no_folder = home.backup_to(home.folder() / "missing" / "x.cvbackup");
  ASSERT_FALSE(no_folder.ok());
  EXPECT_EQ(no_folder.error(), "No such file or directory");

  // A later good write replaces the earlier backup whole.
  home.env.clock.advance(std::chrono::seconds(1));
  ASSERT_TRUE(home.backup_to(path).ok());
  // The clock moved on by a second, so at least createdAt differs. The count stays the same
  // because the new file takes the old one's place.
  EXPECT_NE(test::read_file_bytes(path), earlier);
  EXPECT_EQ(files_in(home.folder()), files_before + 1);
}

// A kill during a backup write leaves its new file, hidden beside the target.
// The next backup to that folder removes such files of ours, and nothing else.
TEST(BackupAppData, NextBackupRemovesOurLeftoverNewFilesOnly) {
  Installation home;
  const auto folder = home.folder();
  // Our names are the prefix followed by exactly six ASCII letters or digits; these rows cover
  // mixed characters, digits alone and letters alone.
  const char* ours[] = {".corvinalis-backup-Ab12Cd", ".corvinalis-backup-000000", ".corvinalis-backup-zZzZzZ"};
  // Near misses, each off in one respect: five characters, seven, no leading dot, a hyphen among
  // the six, a sixth letter outside ASCII that takes two bytes, and a missing hyphen made up for
  // by one more letter, so that the length alone would match. The last name is unrelated.
  const char* others[] = {".corvinalis-backup-Ab12C",  ".corvinalis-backup-Ab12Cd7", "corvinalis-backup-Ab12Cd",
                          ".corvinalis-backup-Ab-2Cd", ".corvinalis-backup-Ab12C\xC3\xA9", ".corvinalis-backupAb12Cde",
                          "notes.txt"};
  for (const char* name : ours) write_file(folder / name, "partial");
  for (const char* name : others) write_file(folder / name, "the user's");
  std::filesystem::create_directory(folder / ".corvinalis-backup-Dir123");                   // not a file
  // The link points at a regular file, so a check that followed links would take it for a leftover
  // and remove it.
  std::filesystem::create_symlink(folder / "notes.txt", folder / ".corvinalis-backup-Lnk123");  // not a file either

  // A backup to the same folder is what triggers the clean-up; the new file has an ordinary name
  // and must be there afterwards.
  ASSERT_TRUE(home.backup_to(folder / "weekly.cvbackup").ok());
  for (const char* name : ours) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
  for (const char* name : others) EXPECT_EQ(test::read_file_bytes(folder / name), "the user's") << name;
  EXPECT_TRUE(std::filesystem::is_directory(folder / ".corvinalis-backup-Dir123"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / ".corvinalis-backup-Lnk123"));
  EXPECT_TRUE(std::filesystem::exists(folder / "weekly.cvbackup"));
}

TEST(BackupFields, StrictUnpaddedStandardBase64) {
  // RFC 4648 section 10 vectors, without their padding.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"},
  };
  // Goes both ways, so the encoder must leave out the padding and the decoder must do without it;
  // the empty text maps to itself.
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(encode_backup_field(security::as_bytes(plain)), encoded);
    auto decoded = decode_backup_field(encoded);
    ASSERT_TRUE(decoded.ok()) << encoded;
    EXPECT_EQ(std::string(decoded.value().begin(), decoded.value().end()), plain);
  }
  // The bits 11111011 11111111 split into 62, 63 and, filled up with two zero bits, 60: "+", "/"
  // and "8". The URL-safe alphabet would give "-_8", which is refused below.
  EXPECT_EQ(encode_backup_field(std::vector<std::uint8_t>{0xFB, 0xFF}), "+/8");
  // "Z" carries only 6 bits, too few for a byte. "Zh" and "Zm9" have non-zero leftover bits: a
  // lenient decoder would read them as "f" and "fo", the same as "Zg" and "Zm8", so one value
  // would have several spellings. The others contain padding, blanks, line breaks or characters
  // outside the standard alphabet.
  for (const char* refused : {"Zg==", "Zm8=", "Z", "Zh", "Zm9", "Zm 9v", "Zm9v\n", "-_8", "Zm9v*", "\xC3\xA9", "Zm\xC3\xA6"}) {
    auto decoded = decode_backup_field(refused);
    ASSERT_FALSE(decoded.ok()) << refused;
    EXPECT_EQ(decoded.error(), kBackupFieldInvalidMessage);
  }
}

}  // namespace
}  // namespace corvinalis
