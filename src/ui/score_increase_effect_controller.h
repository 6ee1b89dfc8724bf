#pragma once
// The floating "+N" label of a score gain: StartEffect writes the message, plays
// "ScoreIncreaseFloating" and removes the label's object LifeTime seconds later.

#include <string>

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/text.h"

namespace Brightwick::Casual::SDK {

class ScoreIncreaseEffectController : public Platform::Component {
 public:
  static constexpr const char* FLOATING_STATE = "ScoreIncreaseFloating";

  float LifeTime = 0.4f;                          // seconds the label lives
  Platform::Ref<Platform::UI::Text> EffectText;   // the "+N" text
  Platform::Ref<Platform::Animator> EffectAnimator;

  void StartEffect(const std::string& message);
};

}  // namespace Brightwick::Casual::SDK
