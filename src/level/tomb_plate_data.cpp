/*
 * Compares the plate's remaining dirt with a threshold and types the grave's lines onto the stone.
 * The clean test also acts: IsClean reads the ratio through GetCleanPercent and, when it passes,
 * calls ForceClean to switch the Dirty object off. The level overload of ShowText goes through the
 * string one, so both share the _textShown latch.
 */
#include "level/tomb_plate_data.h"

#include "level/level_settings_profile.h"
#include "platform/log.h"
#include "platform/tween/tweens.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::Yewfield {

using Platform::Log;

YEWFIELD_REGISTER_COMPONENT(TombPlateData) {
  using T = TombPlateData;
  type.Field("MainMeshRenderer", &T::MainMeshRenderer);
  type.Field("CleanPercent", &T::CleanPercent, Platform::FieldBounds::AtLeast(0));
  type.Field("ChangeCounter", &T::ChangeCounter);
  type.Field("Paintable", &T::Paintable);
  type.Field("Name", &T::Name);
  type.Field("Years", &T::Years);
  type.Field("Text", &T::Text);
  type.Field("Dirty", &T::Dirty);
  type.Field("Rock", &T::Rock);
  type.Field("Paint", &T::Paint);
  type.Method("ForceClean", &T::ForceClean);
}

float TombPlateData::GetCleanPercent() {
  if (!ChangeCounter) {
    Log::Error("TombPlateData '" + gameObject().Path() + "': no ChangeCounter, so the plate's dirt cannot be measured");
    return 0.0f;
  }
  return ChangeCounter->Ratio();
}

bool TombPlateData::IsClean() {
  // The comparison is strict: with CleanPercent at 0.05 a ratio of 0.04 passes and 0.05 does not.
  if (GetCleanPercent() < CleanPercent) {
    ForceClean();
    return true;
  }
  return false;
}

void TombPlateData::ForceClean() {
  if (Dirty) Dirty->SetActive(false);
}

bool TombPlateData::ShowText(const std::string& name, const std::string& years, const std::string& text) {
  if (_textShown) return false;
  // Set before the lines are looked at, so a plate lacking one text still uses up its single
  // write: the others are typed and the call answers true.
  _textShown = true;
  const Platform::TextTweenOptions options{.richText = true, .scramble = Platform::ScrambleMode::All};
  auto write = [&](Platform::Ref<Platform::TextMesh>& line, const char* field, const std::string& value) {
    if (!line) {
      Log::Error("TombPlateData '" + gameObject().Path() + "': no " + field + " text to write \"" + value + "\" on");
      return;
    }
    // The tween runs on after this call returns, so its lambdas copy this pointer instead of
    // referring to a local.
    Platform::TextMesh* mesh = line.Get();
    Platform::Tweens::Text([mesh] { return mesh->text; }, [mesh](const std::string& s) { mesh->text = s; }, value,
                           kTextDuration, options)
        .SetTarget(*mesh);
  };
  write(Name, "Name", name);
  write(Years, "Years", years);
  write(Text, "Text", text);
  return true;
}

bool TombPlateData::ShowText(const LevelSettingsProfile& levels) {
  return ShowText(levels.GetTombNameCurrentLevel(), levels.GetTombYearCurrentLevel(), levels.GetTombTextCurrentLevel());
}

}  // namespace Brightwick::Casual::Yewfield
