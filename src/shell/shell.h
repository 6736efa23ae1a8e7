// The desktop web-view shell as the host uses it: application builder, managed
// state, command handler, window configuration and embedded page files. Free of
// toolkit types, so another backend (e.g. WebView2) can sit beside the GTK one.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "common/result.h"
#include "lib/command_handler.h"

namespace corvinalis::shell {

struct WindowConfig {
  std::string label;
  std::string title;
  int width = 0;
  int height = 0;
  int min_width = 0;
  int min_height = 0;
  bool centered = false;
  // Painted before the page's first frame, so the window never flashes light.
  unsigned background_rgb = 0x000000;
};

// A square image, four bytes (red, green, blue, alpha) per pixel, row by row.
struct WindowIcon {
  int size = 0;
  std::span<const unsigned char> rgba;
};

// One page file as stored in the executable: Brotli-compressed bytes and the
// length they decompress to.
struct PackedFile {
  std::string_view path;  // "/index.html", "/assets/…"
  std::span<const unsigned char> brotli;
  std::size_t size = 0;
};

// Everything the shell needs to open the window and serve the page.
struct AppContext {
  std::string identifier;
  std::string product_name;
  std::string version;
  WindowConfig window;
  std::string start_page;  // path of the page the window loads, e.g. "/index.html"
  std::string content_security_policy;
  std::span<const PackedFile> page_files;
  WindowIcon icon;
};

// Process-wide values that every command call can reach, at most one per type.
class ManagedState {
 public:
  // False when a value of this type is already managed (the new one is dropped).
  template <class T>
  bool manage(std::unique_ptr<T> value) {
    std::shared_ptr<void> held(std::move(value));
    return values_.try_emplace(std::type_index(typeid(T)), std::move(held)).second;
  }

  template <class T>
  T& get() const {
    const auto found = values_.find(std::type_index(typeid(T)));
    if (found == values_.end()) throw std::logic_error("state not managed");
    return *static_cast<T*>(found->second.get());
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> values_;
};

// One command call as the bridge delivers it.
struct Invocation {
  std::string_view command;
  std::string_view args_json;  // JSON text of the argument object
  const AppHandle& app;
  ManagedState& state;
};

// Resolved, Rejected, or NotHandled (the shell then rejects with not_found_message).
using CommandHandler = std::function<CommandOutcome(const Invocation&)>;

// The shell's own rejection of a name that no handler knows.
std::string not_found_message(std::string_view command);

// Answers a call exactly once whatever the handler does: an exception becomes a
// rejection with its text, NotHandled becomes the shell's not-found rejection.
CommandOutcome answer_call(const CommandHandler& handler, const Invocation& call) noexcept;

// The backend's part: opens the window, serves the page, runs the event loop on
// the calling thread and returns the loop's exit code; an error when the
// application cannot be built or started (no display, no web view).
Result<int> run_event_loop(AppContext context, CommandHandler handler, ManagedState& state);

class AppBuilder {
 public:
  // False when a value of the same type was registered before.
  template <class T>
  bool manage(std::unique_ptr<T> value) {
    return state_.manage(std::move(value));
  }

  AppBuilder& invoke_handler(CommandHandler handler);

  // Never returns: the process ends with the event loop's exit code, or with
  // exit code 101 and "error while running <product>: <reason>" on standard error.
  [[noreturn]] void run(AppContext context);

 private:
  ManagedState state_;
  CommandHandler handler_;
};

}  // namespace corvinalis::shell
