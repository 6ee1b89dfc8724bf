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
// ones removed are skipped, the ones added first hear the next Invoke. Run-time listeners sit
// in slots linked in the order they were added; a token names its slot and the slot's
// generation, so removing one costs the same however many there are.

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

  // Removes the listener of that token; a token already removed (or never given) does nothing.
  void RemoveListener(ListenerToken token) {
    const uint64_t slot = token & 0xffffffffu;
    if (slot >= _links.size()) return;
    const Link& link = _links[slot];
    if (!link.linked || link.removed || link.generation != static_cast<uint32_t>(token >> 32)) return;
    Remove(static_cast<uint32_t>(slot));
  }
  // Removes the run-time listeners; persistent listeners stay.
  void RemoveAllListeners() {
    for (uint32_t i = _head; i != kNone;) {
      uint32_t next = _links[i].next;
      if (!_links[i].removed) Remove(i);
      i = next;
    }
  }

  void AddPersistentListener(PersistentListener listener) { _persistent.push_back(std::move(listener)); }
  const std::vector<PersistentListener>& PersistentListeners() const { return _persistent; }
  // Run-time listeners that would hear the next Invoke (those of destroyed owners do not).
  size_t RuntimeListenerCount() const {
    size_t n = 0;
    for (uint32_t i = _head; i != kNone; i = _links[i].next) n += !_links[i].removed && !OwnerGone(i);
    return n;
  }

  // Raises the event: persistent listeners first, in wiring order, then run-time listeners.
  void Invoke(Args... args) {
    for (size_t i = 0; i < _persistent.size(); ++i) CallPersistentListener(_persistent[i]);
    if (_head == kNone) return;
    ++_invoking;
    const uint32_t last = _tail;  // listeners added during this call wait for the next
    // Removed listeners stay linked until the outermost Invoke ends, so the walk can always
    // step on from the one it is at; the vectors may grow while a callback runs.
    for (uint32_t i = _head; i != kNone;) {
      if (!_links[i].removed) {
        if (OwnerGone(i)) {
          Remove(i);
        } else {
          Callback callback = _bodies[i].callback;  // the listener may be removed while it runs
          if (_links[i].oneShot) Remove(i);
          callback(args...);
        }
      }
      if (i == last) break;
      i = _links[i].next;
    }
    if (--_invoking == 0) UnlinkRemoved();
  }

 private:
  static constexpr uint32_t kNone = 0xffffffffu;
  // A slot's order and state, apart from its callback: removing one touches only these.
  struct Link {
    uint32_t prev = kNone;
    uint32_t next = kNone;
    uint32_t generation = 1;  // bumped when the slot is freed: old tokens miss
    bool oneShot = false;
    bool removed = false;
    bool linked = false;
  };
  struct Body {
    Callback callback;
    std::shared_ptr<detail::Liveness> owner;  // null: no owner
  };
  bool OwnerGone(uint32_t slot) const {
    const auto& owner = _bodies[slot].owner;
    return owner && !owner->target;
  }

  ListenerToken Add(Callback callback, std::shared_ptr<detail::Liveness> owner, bool oneShot) {
    // Listeners of destroyed owners are dropped when the event is raised; an event that is
    // never raised sheds them here, each time the listeners could have doubled.
    if (!_invoking && _linked >= 2 * _sweepAt) SweepDeadOwners();
    uint32_t slot;
    if (!_free.empty()) {
      slot = _free.back();
      _free.pop_back();
    } else {
      slot = static_cast<uint32_t>(_links.size());
      _links.emplace_back();
      _bodies.emplace_back();
    }
    _bodies[slot].callback = std::move(callback);
    _bodies[slot].owner = std::move(owner);
    Link& link = _links[slot];
    link.oneShot = oneShot;
    link.removed = false;
    link.linked = true;
    link.prev = _tail;
    link.next = kNone;
    if (_tail != kNone) _links[_tail].next = slot;
    else _head = slot;
    _tail = slot;
    ++_linked;
    return (uint64_t(link.generation) << 32) | slot;
  }

  // The callback goes at once, and with it what it captured; the slot is unlinked at once, or
  // when the outermost Invoke ends. What the callback captured may have a destructor that
  // reaches this event, so nothing is unlinked while it runs.
  void Remove(uint32_t slot) {
    _links[slot].removed = true;
    ++_invoking;
    {
      Body dead = std::move(_bodies[slot]);
      _bodies[slot].callback = nullptr;
      _bodies[slot].owner.reset();
    }
    --_invoking;
    if (_invoking) _unlinkLater.push_back(slot);
    else Unlink(slot);
  }
  void Unlink(uint32_t slot) {
    Link& link = _links[slot];
    if (!link.linked) return;
    if (link.prev != kNone) _links[link.prev].next = link.next;
    else _head = link.next;
    if (link.next != kNone) _links[link.next].prev = link.prev;
    else _tail = link.prev;
    link.linked = false;
    link.prev = link.next = kNone;
    ++link.generation;
    --_linked;
    _free.push_back(slot);
  }
  void UnlinkRemoved() {
    for (size_t i = 0; i < _unlinkLater.size(); ++i) Unlink(_unlinkLater[i]);
    _unlinkLater.clear();
  }
  void SweepDeadOwners() {
    for (uint32_t i = _head; i != kNone;) {
      uint32_t next = _links[i].next;
      if (!_links[i].removed && OwnerGone(i)) Remove(i);
      i = next;
    }
    _sweepAt = std::max<size_t>(8, _linked);
  }

  std::vector<PersistentListener> _persistent;
  std::vector<Link> _links;            // slot i's order and state
  std::vector<Body> _bodies;           // slot i's callback and owner
  std::vector<uint32_t> _free;         // unlinked slots
  std::vector<uint32_t> _unlinkLater;  // removed while the event was being raised
  uint32_t _head = kNone;              // first and last linked slots, in the order added
  uint32_t _tail = kNone;
  size_t _linked = 0;
  size_t _sweepAt = 8;  // linked count at which Add next sheds listeners of destroyed owners
  int _invoking = 0;
};

}  // namespace Platform
