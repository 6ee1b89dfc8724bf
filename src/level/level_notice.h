#pragma once
// LevelNotice: a line on screen that tells the player why a level cannot go on, shown when a
// level reaches a stage its template does not hold (the log says the same with the object's
// path). The level controller shows it; the next level's start hides it again. It is on screen
// only while a level is played (not under the main screen or the end-of-level windows).
//
// Template fields (references): "Panel" (shown and hidden whole), "Text".

#include <string>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/ui/text.h"

namespace Brightwick::Casual::Yewfield {

class LevelNotice : public Platform::Component {
 public:
  Platform::Ref<Platform::SceneObject> Panel;
  Platform::Ref<Platform::UI::Text> Text;

  void Show(const std::string& text);
  void Hide();
  // Whether the player sees it now.
  bool Shown() const;
  // Whether a level has asked for it (it shows while that level is played).
  bool Wanted() const { return _wanted; }
  void Update() override;

  // The scene's notice, if it has one.
  static LevelNotice* Find(Platform::Engine& engine);

 private:
  void Apply();
  bool _wanted = false;
};

}  // namespace Brightwick::Casual::Yewfield
