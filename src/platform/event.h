#pragma once
// Events with two kinds of listeners. Persistent listeners are wired in templates: a target
// component and the name of one of its registered methods, optionally with a fixed argument.
// Run-time listeners are added in code and return a token. RemoveAllListeners() drops the
// run-time ones only; the wiring a designer made stays.
//
// A listener that reaches into an object is added with that object as its owner:
//
//   manager.onCoinsChanged.AddListener(*this, [this](int coins) { Show(coins); });
//
// Once the owner is destroyed the listener is never called again and is dropped, so a window
// that listens to a manager's event and goes with a scene load cannot be called after it is
// gone. This is the form game code uses; the owner-less form is for listeners that capture
// nothing that can die (tests, tools, plain counters).
//
// Listeners may add or remove listeners (or clear them) while the event is being raised: the
// ones removed are skipped, the ones added first hear the next Invoke. Removing a listener
// by its token costs a binary search (tokens grow with every add, so the list stays sorted by
// token); removed entries are compacted away once they are as many as the live ones.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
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

  // A listener bound to its owner: dropped, never called, once the owner is destroyed.
  ListenerToken AddListener(const Object& owner, Callback callback) {
    return Add(std::move(callback), owner.liveness(), false);
  }
  ListenerToken AddOneShotListener(const Object& owner, Callback callback) {
    return Add(std::move(callback), owner.liveness(), true);
  }
  // A listener without an owner: it lives until removed.
  ListenerToken AddListener(Callback callback) { return Add(std::move(callback), nullptr, false); }
  // Adds a listener that removes itself after its first call.
  ListenerToken AddOneShotListener(Callback callback) { return Add(std::move(callback), nullptr, true); }

  void RemoveListener(ListenerToken token) {
    auto it = std::lower_bound(_listeners.begin(), _listeners.end(), token,
                               [](const Listener& l, ListenerToken t) { return l.token < t; });
    if (it == _listeners.end() || it->token != token || it->removed) return;
    MarkRemoved(*it);
    CompactIfSparse();
  }
  // Removes the run-time listeners; persistent listeners stay.
  void RemoveAllListeners() {
    for (size_t i = 0, n = _listeners.size(); i < n && i < _listeners.size(); ++i)
      if (!_listeners[i].removed) MarkRemoved(_listeners[i]);
    CompactIfSparse();
  }

  void AddPersistentListener(PersistentListener listener) { _persistent.push_back(std::move(listener)); }
  const std::vector<PersistentListener>& PersistentListeners() const { return _persistent; }
  // Run-time listeners that would hear the next Invoke (those of destroyed owners do not).
  size_t RuntimeListenerCount() const {
    size_t n = 0;
    for (auto& l : _listeners) n += !l.removed && !l.OwnerGone();
    return n;
  }

  // Raises the event: persistent listeners first, in wiring order, then run-time listeners.
  void Invoke(Args... args) {
    for (size_t i = 0; i < _persistent.size(); ++i) CallPersistentListener(_persistent[i]);
    ++_invoking;
    size_t count = _listeners.size();  // listeners added during this call wait for the next
    for (size_t i = 0; i < count && i < _listeners.size(); ++i) {
      Listener& l = _listeners[i];
      if (l.removed) continue;
      if (l.OwnerGone()) {
        MarkRemoved(l);
        continue;
      }
      Callback callback = l.callback;  // the vector may grow while it runs
      if (l.oneShot) MarkRemoved(l);
      callback(args...);
    }
    --_invoking;
    CompactIfSparse();
  }

 private:
  struct Listener {
    ListenerToken token;
    Callback callback;
    std::shared_ptr<detail::Liveness> owner;  // null: no owner
    bool oneShot = false;
    bool removed = false;
    bool OwnerGone() const { return owner && !owner->target; }
  };

  ListenerToken Add(Callback callback, std::shared_ptr<detail::Liveness> owner, bool oneShot) {
    ListenerToken token = ++_nextToken;
    // Listeners of destroyed owners are dropped when the event is raised; an event that is
    // never raised sheds them here, once they could have doubled the list.
    if (!_invoking && _listeners.size() >= 2 * _sweepAt) SweepDeadOwners();
    _listeners.push_back({token, std::move(callback), std::move(owner), oneShot});
    return token;
  }
  // The callback goes at once, and with it what it captured; the entry waits for compaction.
  // What it captured may have a destructor that reaches this event: the list is not compacted
  // while it runs, and callers touch the entry no more after this call.
  void MarkRemoved(Listener& l) {
    l.removed = true;
    ++_removed;
    l.owner.reset();
    Callback dead = std::move(l.callback);
    l.callback = nullptr;
    ++_invoking;
    dead = nullptr;
    --_invoking;
  }
  void SweepDeadOwners() {
    for (size_t i = 0, n = _listeners.size(); i < n && i < _listeners.size(); ++i)
      if (!_listeners[i].removed && _listeners[i].OwnerGone()) MarkRemoved(_listeners[i]);
    Compact();
    _sweepAt = std::max<size_t>(8, _listeners.size());
  }
  void CompactIfSparse() {
    if (_removed == 0 || _invoking) return;
    if (_removed * 2 >= _listeners.size()) Compact();
  }
  void Compact() {
    if (_invoking) return;
    std::erase_if(_listeners, [](const Listener& l) { return l.removed; });
    _removed = 0;
  }

  std::vector<PersistentListener> _persistent;
  std::vector<Listener> _listeners;  // sorted by token
  ListenerToken _nextToken = 0;
  size_t _removed = 0;   // entries marked removed, still in the list
  size_t _sweepAt = 8;   // list size at which Add next sheds listeners of destroyed owners
  int _invoking = 0;
};

}  // namespace Platform
