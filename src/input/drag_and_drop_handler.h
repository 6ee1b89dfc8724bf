#pragma once
// Who a drag tells about pick-up and drop. OnStartDrag is called once when a body has been
// picked up (after the drag plane is laid, before the grab offset is taken); OnDrop once after
// the body was dropped.

namespace Brightwick::Casual::Yewfield {

class IDragAndDropHandler {
 public:
  virtual ~IDragAndDropHandler() = default;
  virtual void OnStartDrag() = 0;
  virtual void OnDrop() = 0;
};

}  // namespace Brightwick::Casual::Yewfield
