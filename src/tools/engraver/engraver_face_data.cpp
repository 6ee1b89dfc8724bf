/*
 * Turns the change counter's ratio into a completion answer and, on success, a visual swap.
 * IsComplete reads the ratio through GetPercent, so both share the fallback for a missing counter.
 */
#include "tools/engraver/engraver_face_data.h"

#include "platform/log.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

YEWFIELD_REGISTER_COMPONENT(EngraverFaceData) {
  using T = EngraverFaceData;
  type.Field("ChangeCounter", &T::ChangeCounter);
  type.Field("AutoCompletePercent", &T::AutoCompletePercent, Platform::FieldBounds::AtLeast(0));
  type.Field("Painted", &T::Painted);
  type.Field("Full", &T::Full);
}

float EngraverFaceData::GetPercent() {
  if (Platform::ChangeCounter* counter = ChangeCounter.Get()) return counter->Ratio();
  // The flag keeps repeated queries from logging the same error each time.
  if (!_reportedNoCounter) {
    _reportedNoCounter = true;
    Platform::Log::Error("EngraverFaceData '" + gameObject().Path() +
                         "': no ChangeCounter, so the engraving cannot be measured and the face never completes");
  }
  return 0.0f;
}

bool EngraverFaceData::IsComplete() {
  // With the default 0.99, a ratio of 0.98 returns false and leaves both faces untouched.
  if (GetPercent() < AutoCompletePercent) return false;
  if (Platform::SceneObject* full = Full.Get()) full->SetActive(true);
  if (Platform::MeshRenderer* painted = Painted.Get()) painted->SetEnabled(false);
  return true;
}

}  // namespace Brightwick::Casual::Yewfield
