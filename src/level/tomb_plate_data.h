#pragma once
// TombPlateData: the component on the root of a tomb plate template. It knows how clean the
// plate is (the change counter's ratio against CleanPercent), hides the dirt once it is, and
// writes the grave's name, years and epitaph onto the stone as three 3D texts that type in
// over one second with scrambled letters. The text is written once per plate: a second call
// leaves the lines as they are.
//
// Template fields: "MainMeshRenderer", "CleanPercent" (default 10), "ChangeCounter",
// "Paintable", "Name", "Years", "Text", "Dirty", "Rock", "Paint". Methods: "ForceClean",
// "ShowText" (the current level's lines; see the overloads below).

#include <string>

#include "platform/component.h"
#include "platform/mesh/mesh_renderer.h"
#include "platform/mesh/text_mesh.h"
#include "platform/object.h"
#include "platform/paint/change_counter.h"
#include "platform/paint/paintable_texture.h"
#include "platform/scene_object.h"

namespace Brightwick::Casual::Yewfield {

struct LevelSettingsProfile;

class TombPlateData : public Platform::Component {
 public:
  static constexpr float kTextDuration = 1.0f;  // seconds the three lines take to type in

  Platform::Ref<Platform::MeshRenderer> MainMeshRenderer;  // the plate's visible mesh
  // Threshold of the clean test, compared directly with the change counter's ratio (the share
  // still dirty, 0..1); with the default 10 every ratio counts as clean.
  float CleanPercent = 10.0f;
  Platform::Ref<Platform::ChangeCounter> ChangeCounter;  // counts the dirt still left
  Platform::Ref<Platform::PaintableTexture> Paintable;    // switched on by the painter stage
  Platform::Ref<Platform::TextMesh> Name;
  Platform::Ref<Platform::TextMesh> Years;
  Platform::Ref<Platform::TextMesh> Text;
  Platform::Ref<Platform::SceneObject> Dirty;  // the dirt layer, hidden once clean
  Platform::Ref<Platform::SceneObject> Rock;   // the stone crust, hidden when grinding completes
  Platform::Ref<Platform::SceneObject> Paint;  // parent of the engraved face

  // The change counter's ratio (0 with an error in the log when the plate has none).
  float GetCleanPercent();
  // True, hiding the dirt, when the ratio is below CleanPercent.
  bool IsClean();
  // Hides the dirt.
  void ForceClean();
  // Types the three lines in (name, years, epitaph) at the same time. The first call writes;
  // later calls change nothing and answer false.
  bool ShowText(const std::string& name, const std::string& years, const std::string& text);
  // The lines of the game manager's current level from the level list.
  bool ShowText(const LevelSettingsProfile& levels);
  bool textShown() const { return _textShown; }

 private:
  bool _textShown = false;
};

}  // namespace Brightwick::Casual::Yewfield
