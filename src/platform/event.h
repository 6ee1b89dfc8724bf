#pragma once
// Events with two kinds of listeners. Persistent listeners are wired in templates: a target
// component and the name of one of its registered methods, optionally with a fixed argument.
// Run-time listeners are added in code and return a token. RemoveAllListeners() drops the
// run-time ones only; the wiring a designer made stays.
//
// Listeners may add or remove listeners (or clear them) while the event is being raised: the
// ones removed are skipped, the ones added first hear the next Invoke.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/object.h"

namespace Platform {

class Component;

struct PersistentListener {
  Ref<Component> target;
  std::string method;
  nlohmann::json argument;  // null when the method takes none
};

// Calls a registered method by name; logs a clear error when the target has no such method.
void CallPersistentListener(const PersistentListener& listener);

using ListenerToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  ListenerToken AddListener(Callback callback) {
    ListenerToken token = ++_nextToken;
    _listeners.push_back({token, std::move(callback)});
    return token;
  }
  // Adds a listener that removes itself after its first call.
  ListenerToken AddOneShotListener(Callback callback) {
    ListenerToken token = ++_nextToken;
    _listeners.push_back({token, std::move(callback), true});
    return token;
  }
  void RemoveListener(ListenerToken token) {
    for (auto& l : _listeners)
      if (l.token == token) l.removed = true;
    Compact();
  }
  // Removes the run-time listeners; persistent listeners stay.
  void RemoveAllListeners() {
    for (auto& l : _listeners) l.removed = true;
    Compact();
  }

  void AddPersistentListener(PersistentListener listener) { _persistent.push_back(std::move(listener)); }
  const std::vector<PersistentListener>& PersistentListeners() const { return _persistent; }
  size_t RuntimeListenerCount() const {
    size_t n = 0;
    for (auto& l : _listeners) n += !l.removed;
    return n;
  }

  // Raises the event: persistent listeners first, in wiring order, then run-time listeners.
  void Invoke(Args... args) {
    for (size_t i = 0; i < _persistent.size(); ++i) CallPersistentListener(_persistent[i]);
    ++_invoking;
    size_t count = _listeners.size();  // listeners added during this call wait for the next
    for (size_t i = 0; i < count && i < _listeners.size(); ++i) {
      if (_listeners[i].removed) continue;
      if (_listeners[i].oneShot) _listeners[i].removed = true;
      Callback callback = _listeners[i].callback;  // the vector may grow while it runs
      callback(args...);
    }
    --_invoking;
    Compact();
  }

 private:
  struct Listener {
    ListenerToken token;
    Callback callback;
    bool oneShot = false;
    bool removed = false;
  };
  void Compact() {
    if (_invoking) return;
    std::erase_if(_listeners, [](const Listener& l) { return l.removed; });
  }

  std::vector<PersistentListener> _persistent;
  std::vector<Listener> _listeners;
  ListenerToken _nextToken = 0;
  int _invoking = 0;
};

}  // namespace Platform
