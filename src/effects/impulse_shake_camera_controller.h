#pragma once
// ImpulseShakeCameraController: the game's camera shake, a scene singleton on the camera
// package. It fires camera impulses through its impulse source (level completion, the
// shredder and grinder, key pick-up call GenerateImpulse) and switches a continuous noise on
// the level's virtual camera from designer presets.
//
// On its first frame (Start) it takes the virtual camera's noise component, adding one when
// the camera has none, applies DefaultImpulsePreset to the source and selects
// DefaultNoisePreset; the noise stays off until EnabledNoise().
//
// A missing VirtualCamera or ImpulseSource is scene data at fault: it is logged once, at
// error level, naming this object, and the operations that need it do nothing.
//
// Template fields: "VirtualCamera", "ImpulseSource", "ImpulseListener" (references),
// "DefaultNoisePreset", "DefaultImpulsePreset" (record paths, e.g. "config/camera/noise_default").
// Methods by name: "GenerateImpulse", "GenerateImpulseWithForce" (a number),
// "ChangePresetImpulse", "ChangePresetNoise" (a record path), "SetDefaultPresetNoise",
// "EnabledNoise", "DisabledNoise", "ChangeNoiseAmplitude" (a number).

#include <memory>
#include <string>

#include "core/generic_mb_singletone.h"
#include "effects/bws_impulse_preset.h"
#include "effects/bws_noise_preset.h"
#include "platform/camera/impulse_listener.h"
#include "platform/camera/impulse_source.h"
#include "platform/camera/multi_channel_noise.h"
#include "platform/camera/virtual_camera.h"
#include "platform/resources/assets.h"

namespace Brightwick::Casual::SDK {

class ImpulseShakeCameraController : public GenericMBSingletone<ImpulseShakeCameraController> {
 public:
  Platform::Ref<Platform::VirtualCamera> VirtualCamera;    // receives the continuous noise
  Platform::Ref<Platform::ImpulseSource> ImpulseSource;    // emitter of the impulses
  Platform::Ref<Platform::ImpulseListener> ImpulseListener;  // held for the scene's wiring
  Platform::AssetRef<BwsNoisePreset> DefaultNoisePreset;     // selected at start
  Platform::AssetRef<BwsImpulsePreset> DefaultImpulsePreset;  // applied at start

  // One impulse of strength `force` with the current impulse definition.
  void GenerateImpulse(float force);
  // One impulse of the source's default strength.
  void GenerateImpulse();
  void ChangePresetImpulse(std::shared_ptr<const BwsImpulsePreset> impulsePreset);
  // Selects the preset the next EnabledNoise applies.
  void ChangePresetNoise(std::shared_ptr<const BwsNoisePreset> noisePreset);
  void SetDefaultPresetNoise();
  // The noise takes the selected preset's profile and gains; nothing without a preset.
  void EnabledNoise();
  // Clears the noise profile (no noise); the gains stay.
  void DisabledNoise();
  void ChangeNoiseAmplitude(float amplitude);

  Platform::MultiChannelNoise* noise() const { return _noise.Get(); }
  const std::shared_ptr<const BwsNoisePreset>& currentNoisePreset() const { return _currentNoisePreset; }
  const std::shared_ptr<const BwsImpulsePreset>& currentImpulsePreset() const { return _currentImpulsePreset; }

  void Start() override;

 private:
  friend struct ImpulseShakeCameraControllerMethods;
  void GenerateImpulseWithForce(float force) { GenerateImpulse(force); }
  void ChangePresetImpulseByPath(Platform::AssetRef<BwsImpulsePreset> preset) { ChangePresetImpulse(preset.Get()); }
  void ChangePresetNoiseByPath(Platform::AssetRef<BwsNoisePreset> preset) { ChangePresetNoise(preset.Get()); }
  // The noise component, or null after one logged error naming what is missing.
  Platform::MultiChannelNoise* Noise();
  Platform::ImpulseSource* Source();
  void ReportMissing(bool& reported, const std::string& what);

  Platform::Ref<Platform::MultiChannelNoise> _noise;
  std::shared_ptr<const BwsNoisePreset> _currentNoisePreset;
  std::shared_ptr<const BwsImpulsePreset> _currentImpulsePreset;
  bool _reportedNoCamera = false;
  bool _reportedNoSource = false;
};

}  // namespace Brightwick::Casual::SDK
