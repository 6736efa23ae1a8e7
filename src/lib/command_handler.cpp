/*
 * Turns a command name and its argument text into one outcome. invoke_handler_dispatch wraps the
 * text in Arguments, dispatch matches the name, fetches the arguments that command needs and calls
 * it, and answer converts the returned Result. A resolved payload is JSON text; a rejected one is
 * the bare message, unquoted. Arguments owns the parsed document that fetched values point into,
 * so it has to outlive the command's run.
 */
#include "lib/command_handler.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <exception>
#include <new>
#include <optional>

#include "lib/backup.h"
#include "lib/boot_state.h"
#include "lib/journal_store.h"
#include "lib/json_io.h"
#include "lib/pin_lock.h"
#include "lib/runtime_security.h"
#include "security/secret.h"

namespace corvinalis {

namespace {

CommandOutcome resolved(std::string json) { return {CommandOutcome::Kind::Resolved, std::move(json)}; }
CommandOutcome rejected(std::string message) { return {CommandOutcome::Kind::Rejected, std::move(message)}; }

// Quotes and escapes the text, so a"b becomes "a\"b". The length is passed on, so an embedded NUL
// does not cut it short.
std::string json_string(std::string_view text) {
  rapidjson::GenericStringBuffer<rapidjson::UTF8<>, JsonHeap> buffer;
  rapidjson::Writer<decltype(buffer), rapidjson::UTF8<>, rapidjson::UTF8<>, JsonHeap> writer(buffer);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return std::string(buffer.GetString(), buffer.GetSize());
}

// How a value that is not of the expected kind is described in an argument error.
std::string describe_kind(const JsonValue& value) {
  if (value.IsNull()) return "null";
  if (value.IsBool()) return value.GetBool() ? "boolean `true`" : "boolean `false`";
  if (value.IsNumber()) {
    // The number is shown as JSON writes it: 5 gives integer `5` and 1.5 gives floating point
    // `1.5`.
    return std::string(value.IsDouble() ? "floating point `" : "integer `") + write_compact(value) + "`";
  }
  // text() never gets here, as it accepts strings; this case serves find(), when the whole
  // argument text is a JSON string instead of an object.
  if (value.IsString()) return "string " + json_string({value.GetString(), value.GetStringLength()});
  if (value.IsArray()) return "sequence";
  return "map";
}

// The argument object of one call, read once and only when a command needs it.
class Arguments {
 public:
  // Both views are borrowed, so the command name and the argument text must outlive this object.
  Arguments(std::string_view command, std::string_view json) : command_(command), json_(json) {}

  // A JSON string under `key`, or the argument error naming it. Every text
  // argument is a PIN or a recovery key: it is wiped when the call ends, as is
  // the parsed argument object.
  Result<security::SecretText> text(const char* key) {
    ASSIGN_OR_RETURN(auto value, find(key));
    if (!value->IsString()) {
      return argument_error(key, "invalid type: " + describe_kind(*value) + ", expected a string");
    }
    return security::SecretText(std::string_view(value->GetString(), value->GetStringLength()));
  }

  // Bytes of the whole argument text, not of one value: {"data":...} adds 9 bytes to the journal's
  // own text. save_app_data receives it along with the parsed value.
  std::size_t size() const noexcept { return json_.size(); }

  // Any JSON value under `key`, null included.
  Result<const JsonValue*> any(const char* key) { return find(key); }

 private:
  // For {"pin":5} the page reads: invalid args `pin` for command `unlock_app`: invalid type:
  // integer `5`, expected a string.
  Error argument_error(const char* key, const std::string& reason) const {
    return make_error("invalid args `" + std::string(key) + "` for command `" + std::string(command_) +
                      "`: " + reason);
  }

  Result<const JsonValue*> find(const char* key) {
    // Parsed at the first lookup and kept for later ones. Commands that look nothing up, such as
    // lock_app, thus run even if their argument text is malformed.
    if (!document_) {
      auto parsed = parse_json(json_);
      // A syntax error concerns the whole text but is reported under whichever key was asked for
      // first.
      if (!parsed) return argument_error(key, parsed.error());
      document_.emplace(std::move(parsed).value());
    }
    if (!document_->IsObject()) {
      return argument_error(key, "invalid type: " + describe_kind(*document_) + ", expected a map");
    }
    const JsonValue* member = find_member(*document_, key);
    // Only an absent key fails here. A member holding null is found and returned; text() then
    // refuses it, while any() lets it through.
    if (member == nullptr) {
      return argument_error(key, "command " + std::string(command_) + " missing required key " + key);
    }
    // Points into document_, so it is valid only while this object lives.
    return member;
  }

  std::string_view command_;
  std::string_view json_;
  std::optional<JsonDocument> document_;
};

// T is deduced from both parameters, so a converter for another result type does not compile.
template <class T>
CommandOutcome answer(const Result<T>& result, std::string (*to_json)(const T&)) {
  if (!result) return rejected(result.error());
  return resolved(to_json(result.value()));
}

CommandOutcome answer_null(const Status& status) {
  if (!status) return rejected(status.error());
  return resolved("null");
}

std::string unlock_json(const UnlockResult& r) {
  return std::string("{\"state\":\"") + boot_status_name(r.state) + "\"}";
}
// The key is dashes and upper-case hex digits: nothing to escape, and no
// intermediate copy is left behind.
std::string setup_json(const SetupPinResult& r) {
  std::string json;
  // The fixed text around the key is 18 characters, so 20 spare bytes keep the appends from
  // reallocating and leaving part of the key in a freed buffer.
  json.reserve(r.recovery_key.size() + 20);
  json.append("{\"recoveryKey\":\"").append(r.recovery_key.view()).append("\"}");
  return json;
}
// path_json and raw_json have the same signature, so the compiler cannot catch a mix-up. A path is
// plain text and needs quoting; a journal is already JSON and would reach the page as one long
// string if quoted.
std::string path_json(const std::string& path) { return json_string(path); }
std::string raw_json(const std::string& json) { return json; }

CommandOutcome dispatch(const AppHandle& app, RuntimeSecurity& security, std::string_view command,
                        Arguments& args) {
  if (command == "get_boot_state") {
    return answer(build_boot_state(app, security), boot_state_json);
  }
  if (command == "setup_local_pin") {
    // Kept in a local because the command receives only a view of it.
    auto pin = args.text("pin");
    if (!pin) return rejected(pin.error());
    return answer(setup_local_pin(app, security, pin.value().view()), setup_json);
  }
  if (command == "unlock_app") {
    auto pin = args.text("pin");
    if (!pin) return rejected(pin.error());
    return answer(unlock_app(app, security, pin.value().view()), unlock_json);
  }
  if (command == "lock_app") {
    return answer_null(lock_app(security));
  }
  if (command == "change_pin") {
    // Looked up one at a time, so when both are missing the error names currentPin.
    auto current_pin = args.text("currentPin");
    if (!current_pin) return rejected(current_pin.error());
    auto new_pin = args.text("newPin");
    if (!new_pin) return rejected(new_pin.error());
    return answer_null(change_pin(app, security, current_pin.value().view(), new_pin.value().view()));
  }
  if (command == "recover_with_key") {
    auto recovery_key = args.text("recoveryKey");
    if (!recovery_key) return rejected(recovery_key.error());
    auto new_pin = args.text("newPin");
    if (!new_pin) return rejected(new_pin.error());
    return answer(recover_with_key(app, security, recovery_key.value().view(), new_pin.value().view()), unlock_json);
  }
  if (command == "load_app_data") {
    return answer(load_app_data(app, security), raw_json);
  }
  if (command == "save_app_data") {
    // Taken with any(), so what counts as a journal, null included, is left to save_app_data.
    auto data = args.any("data");
    if (!data) return rejected(data.error());
    return answer_null(save_app_data(app, security, *data.value(), args.size()));
  }
  if (command == "backup_app_data") {
    // A cancelled dialog resolves to the empty JSON string, not to an error.
    return answer(backup_app_data(app, security), path_json);
  }
  if (command == "restore_app_data") {
    // Required even when the user then picks a plain backup, since the file is chosen only after
    // this check.
    auto recovery_key = args.text("recoveryKey");
    if (!recovery_key) return rejected(recovery_key.error());
    return answer(restore_app_data(app, security, recovery_key.value().view()), raw_json);
  }
  // No name matched: the caller gets a default outcome with no error message, to be told apart by
  // its kind.
  return CommandOutcome{};
}

}  // namespace

// Being noexcept, this function would end the process if an exception left it, hence the catch-all
// at the end.
CommandOutcome invoke_handler_dispatch(const AppHandle& app, RuntimeSecurity& security, std::string_view command,
                                       std::string_view args_json) noexcept {
  // Every matched call is answered, whatever a library throws underneath.
  try {
    Arguments args(command, args_json);
    return dispatch(app, security, command, args);
  } catch (const std::bad_alloc&) {
    // Must stay ahead of std::exception, its base class, or the page would get the library's own
    // text instead of this message.
    return rejected("Memori tidak cukup untuk menjalankan perintah.");
  } catch (const std::exception& e) {
    return rejected(e.what());
  } catch (...) {
    return rejected("Terjadi kesalahan tak terduga.");
  }
}

}  // namespace corvinalis
