// The page's side of the command bridge: a script injected at document start that
// puts window.__CORVINALIS_BRIDGE__ on the page. Each call posts [name, the
// argument JSON in pieces] to the host's message handler and settles with the
// parsed JSON answer (a string, or an array of its pieces when long), or
// rejects with the host's message as a plain string. The pieces let the host
// take a journal-sized text over its main thread a piece per frame.
#pragma once

#include <string_view>

namespace corvinalis::shell {

inline constexpr std::string_view kBridgeHandlerName = "corvinalis";

inline constexpr std::string_view kBridgeScript = R"JS((function () {
  "use strict";
  var handlers = window.webkit && window.webkit.messageHandlers;
  var channel = handlers && handlers.corvinalis;
  if (!channel || window.__CORVINALIS_BRIDGE__) return;
  var post = channel.postMessage.bind(channel);
  var parse = JSON.parse;
  var stringify = JSON.stringify;
  var NativePromise = Promise;
  var PIECE = 1048576;
  function pieces(json) {
    var out = [];
    for (var start = 0; start < json.length;) {
      var end = Math.min(start + PIECE, json.length);
      var last = json.charCodeAt(end - 1);
      if (end < json.length && last >= 0xD800 && last <= 0xDBFF) end -= 1;  // keep a surrogate pair whole
      out.push(json.slice(start, end));
      start = end;
    }
    return out;
  }
  function text(reason) {
    if (reason && typeof reason.message === "string") return reason.message;
    try { return String(reason); } catch (_) { return "invalid bridge call"; }
  }
  function invoke(command, args, options) {
    var message;
    try {
      var argsJson = stringify(args === undefined ? {} : args);
      if (typeof argsJson !== "string") throw new TypeError("arguments are not JSON");
      message = [String(command), pieces(argsJson)];
    } catch (error) {
      return NativePromise.reject(text(error));
    }
    void options;
    return new NativePromise(function (resolve, reject) {
      post(message).then(function (answer) {
        try { resolve(parse(typeof answer === "string" ? answer : answer.join(""))); } catch (error) { reject(text(error)); }
      }, function (error) { reject(text(error)); });
    });
  }
  Object.defineProperty(window, "__CORVINALIS_BRIDGE__", {
    value: Object.freeze({ invoke: invoke }),
    enumerable: false, configurable: false, writable: false
  });
})();
)JS";

}  // namespace corvinalis::shell
