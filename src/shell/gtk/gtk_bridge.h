// The page's command bridge on WebKitGTK: takes each call off the page's
// channel, runs it on the command thread and answers it on the main thread.
#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <memory>

#include "shell/command_queue.h"
#include "shell/shell.h"

namespace corvinalis::shell {

struct BridgeCall;

class GtkBridge {
 public:
  // `app` and `state` outlive the bridge.
  GtkBridge(CommandHandler handler, const AppHandle& app, ManagedState& state);
  GtkBridge(const GtkBridge&) = delete;
  GtkBridge& operator=(const GtkBridge&) = delete;

  // Registers the channel and injects the page's bridge script.
  void attach(WebKitUserContentManager* content);

  // After the main loop: reads and runs what the page sent before its window
  // closed (its last save among them).
  void finish() {
    while (!arriving_.empty()) read_some();
    commands_.finish();
  }

  // Main-thread steps, public for the C callbacks.
  void arrive(BridgeCall* call);
  bool read_some();
  void answer_ready(BridgeCall* call);
  bool answer_some();

 private:
  void run(BridgeCall* call);

  CommandHandler handler_;
  const AppHandle& app_;
  ManagedState& state_;
  // Journal-sized texts cross the main thread a piece per turn of its loop, so
  // frames and input get their turns in between; calls stay in order.
  std::deque<BridgeCall*> arriving_;
  std::deque<BridgeCall*> answering_;
  CommandQueue commands_;
};

}  // namespace corvinalis::shell
