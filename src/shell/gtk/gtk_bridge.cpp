#include "shell/gtk/gtk_bridge.h"

#include <algorithm>
#include <string>

#include "security/secret.h"
#include "shell/gtk/bridge_script.h"

namespace corvinalis::shell {

namespace {

// A few milliseconds of WebKit's text conversion per piece on this machine;
// a 12 MB journal takes a dozen turns of the main loop.
constexpr std::size_t kPieceBytes = 1u << 20;
constexpr std::size_t kPiecesPerTurn = 64;

// Wiped when freed, growth included: the argument text may hold a PIN, a
// recovery key or the journal.
using SecretText = std::basic_string<char, std::char_traits<char>, security::ZeroingAllocator<char>>;

}  // namespace

// One call from its arrival to its answer, on the main thread apart from its run.
struct BridgeCall {
  GtkBridge* bridge = nullptr;
  WebKitScriptMessageReply* reply = nullptr;
  JSCContext* js = nullptr;
  JSCValue* pieces = nullptr;  // the argument text's pieces, until read
  guint piece_count = 0;
  guint pieces_read = 0;
  std::string command;
  SecretText args_json;
  CommandOutcome outcome;
  std::size_t answered_bytes = 0;
  GPtrArray* answer_pieces = nullptr;

  BridgeCall() = default;
  BridgeCall(const BridgeCall&) = delete;
  BridgeCall& operator=(const BridgeCall&) = delete;
  ~BridgeCall() {
    security::wipe_memory(outcome.payload.data(), outcome.payload.size());
    if (answer_pieces != nullptr) g_ptr_array_unref(answer_pieces);
    if (pieces != nullptr) g_object_unref(pieces);
    if (reply != nullptr) webkit_script_message_reply_unref(reply);
    if (js != nullptr) g_object_unref(js);
  }
};

namespace {

template <class Text>
bool append_string(JSCValue* value, Text& out) {
  if (value == nullptr || !jsc_value_is_string(value)) return false;
  gchar* chars = jsc_value_to_string(value);
  const std::size_t size = std::char_traits<char>::length(chars);
  out.append(chars, size);
  security::wipe_memory(chars, size);
  g_free(chars);
  return true;
}

// [command, [piece, …]]: anything else is refused before it reaches a command.
bool open_message(JSCValue* message, BridgeCall& call) {
  if (!jsc_value_is_array(message)) return false;
  JSCValue* command = jsc_value_object_get_property_at_index(message, 0);
  const bool named = append_string(command, call.command);
  if (command != nullptr) g_object_unref(command);
  if (!named) return false;
  call.pieces = jsc_value_object_get_property_at_index(message, 1);
  if (call.pieces == nullptr || !jsc_value_is_array(call.pieces)) return false;
  JSCValue* length = jsc_value_object_get_property(call.pieces, "length");
  call.piece_count = static_cast<guint>(jsc_value_to_int32(length));
  g_object_unref(length);
  return true;
}

// The end of an answer's UTF-8 piece: never inside one character's bytes.
std::size_t piece_end(const std::string& text, std::size_t start) {
  const std::size_t limit = std::min(text.size(), start + kPieceBytes);
  std::size_t end = limit;
  while (end < text.size() && end > start && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end > start ? end : limit;
}

gboolean read_arriving(gpointer data) {
  return static_cast<GtkBridge*>(data)->read_some() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

gboolean send_answers(gpointer data) {
  return static_cast<GtkBridge*>(data)->answer_some() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

gboolean take_answer(gpointer data) {
  auto* call = static_cast<BridgeCall*>(data);
  call->bridge->answer_ready(call);
  return G_SOURCE_REMOVE;
}

gboolean on_bridge_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                           gpointer data) {
  auto call = std::make_unique<BridgeCall>();
  if (!open_message(message, *call)) {
    webkit_script_message_reply_return_error_message(reply, "invalid bridge message");
    return TRUE;
  }
  call->bridge = static_cast<GtkBridge*>(data);
  call->reply = webkit_script_message_reply_ref(reply);
  call->js = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
  call->bridge->arrive(call.release());
  return TRUE;
}

}  // namespace

GtkBridge::GtkBridge(CommandHandler handler, const AppHandle& app, ManagedState& state)
    : handler_(std::move(handler)), app_(app), state_(state) {}

void GtkBridge::attach(WebKitUserContentManager* content) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kBridgeHandlerName.data(), nullptr);
  g_signal_connect(content, ("script-message-with-reply-received::" + std::string(kBridgeHandlerName)).c_str(),
                   G_CALLBACK(on_bridge_message), this);
  WebKitUserScript* script =
      webkit_user_script_new(std::string(kBridgeScript).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

// The pumps run at idle priority: after input and redraws, never instead of them.
void GtkBridge::arrive(BridgeCall* call) {
  arriving_.push_back(call);
  if (arriving_.size() == 1) g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &read_arriving, this, nullptr);
}

// One piece of the oldest arriving call; a call read whole goes to the command
// thread, behind every call that arrived before it.
bool GtkBridge::read_some() {
  std::unique_ptr<BridgeCall> call(arriving_.front());
  bool ok = true;
  // Bounded by bytes and by count, so that no message of many tiny pieces holds the loop either.
  for (std::size_t bytes = 0, count = 0; ok && call->pieces_read < call->piece_count && bytes < kPieceBytes &&
                                         count < kPiecesPerTurn;
       ++count) {
    const std::size_t before = call->args_json.size();
    JSCValue* piece = jsc_value_object_get_property_at_index(call->pieces, call->pieces_read++);
    ok = append_string(piece, call->args_json);
    if (piece != nullptr) g_object_unref(piece);
    bytes += call->args_json.size() - before;
  }
  if (!ok) {
    webkit_script_message_reply_return_error_message(call->reply, "invalid bridge message");
    arriving_.pop_front();  // call deleted here
  } else if (call->pieces_read == call->piece_count) {
    arriving_.pop_front();
    g_object_unref(call->pieces);
    call->pieces = nullptr;
    BridgeCall* whole = call.release();
    commands_.post([this, whole] { run(whole); });
  } else {
    call.release();  // more pieces next turn
  }
  return !arriving_.empty();
}

// On the command thread, after every call that the page sent before this one.
void GtkBridge::run(BridgeCall* call) {
  const Invocation invocation{call->command, {call->args_json.data(), call->args_json.size()}, app_, state_};
  call->outcome = answer_call(handler_, invocation);
  security::wipe_memory(call->args_json.data(), call->args_json.size());
  call->args_json = SecretText();
  g_idle_add_full(G_PRIORITY_DEFAULT, &take_answer, call, nullptr);
}

void GtkBridge::answer_ready(BridgeCall* call) {
  answering_.push_back(call);
  if (answering_.size() == 1) g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &send_answers, this, nullptr);
}

// One piece of the oldest answer; answers leave in the order the calls came.
// A short answer is one string, a long one an array of its pieces.
bool GtkBridge::answer_some() {
  std::unique_ptr<BridgeCall> call(answering_.front());
  const std::string& payload = call->outcome.payload;
  if (call->outcome.kind != CommandOutcome::Kind::Resolved) {
    webkit_script_message_reply_return_error_message(call->reply, payload.c_str());
  } else if (payload.size() <= kPieceBytes) {
    JSCValue* value = jsc_value_new_string(call->js, payload.c_str());
    webkit_script_message_reply_return_value(call->reply, value);
    g_object_unref(value);
  } else if (call->answered_bytes < payload.size()) {
    if (call->answer_pieces == nullptr) call->answer_pieces = g_ptr_array_new_with_free_func(g_object_unref);
    const std::size_t end = piece_end(payload, call->answered_bytes);
    GBytes* bytes = g_bytes_new_static(payload.data() + call->answered_bytes, end - call->answered_bytes);
    g_ptr_array_add(call->answer_pieces, jsc_value_new_string_from_bytes(call->js, bytes));
    g_bytes_unref(bytes);
    call->answered_bytes = end;
    call.release();  // more pieces next turn
    return true;
  } else {
    JSCValue* value = jsc_value_new_array_from_garray(call->js, call->answer_pieces);
    webkit_script_message_reply_return_value(call->reply, value);
    g_object_unref(value);
  }
  answering_.pop_front();  // call deleted here
  return !answering_.empty();
}

}  // namespace corvinalis::shell
