#pragma once
// The live paint components of an engine: paintables that brushes without a target list paint
// into, and masks that stencil them. Components join in OnEnable and leave in OnDisable (which
// also runs before they are destroyed), so both lists hold only active, enabled components, in
// the order they were enabled.

#include <vector>

#include "platform/engine.h"

namespace Platform {

class PaintableTexture;
class PaintMask;

class PaintRegistry : public EngineSystem {
 public:
  explicit PaintRegistry(Engine&) {}
  void OnPhase(FramePhase) override {}

  const std::vector<PaintableTexture*>& paintables() const { return _paintables; }
  const std::vector<PaintMask*>& masks() const { return _masks; }

  void Add(PaintableTexture& p) { AddTo(_paintables, &p); }
  void Remove(PaintableTexture& p) { RemoveFrom(_paintables, &p); }
  void Add(PaintMask& m) { AddTo(_masks, &m); }
  void Remove(PaintMask& m) { RemoveFrom(_masks, &m); }

 private:
  template <class T>
  static void AddTo(std::vector<T*>& list, T* item) {
    for (T* t : list)
      if (t == item) return;
    list.push_back(item);
  }
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T* item) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }

  std::vector<PaintableTexture*> _paintables;
  std::vector<PaintMask*> _masks;
};

}  // namespace Platform
