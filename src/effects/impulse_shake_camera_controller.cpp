/*
 * Holds one selected impulse preset and one selected noise preset and applies them to the camera
 * parts. An impulse preset reaches the source as soon as it is changed, while a noise preset is
 * only remembered until EnabledNoise writes it to the noise component. Noise and Source are the
 * way to those parts: they return null after reporting a missing one, and the callers then skip
 * their work. Start has to run before the noise calls can act, because it fills _noise.
 */
#include "effects/impulse_shake_camera_controller.h"

#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace Brightwick::Casual::SDK {

using Platform::Log;

void ImpulseShakeCameraController::Start() {
  if (Platform::VirtualCamera* camera = VirtualCamera.Get())
    _noise = &camera->GetOrAddNoise();
  else
    ReportMissing(_reportedNoCamera, "VirtualCamera");
  ChangePresetImpulse(DefaultImpulsePreset.Get());
  _currentNoisePreset = DefaultNoisePreset.Get();
}

// The flag is passed by reference, so a call repeated every frame logs once. Start and Noise share
// _reportedNoCamera, so a camera found missing at start is not reported a second time.
void ImpulseShakeCameraController::ReportMissing(bool& reported, const std::string& what) {
  if (reported) return;
  reported = true;
  Log::Error("ImpulseShakeCameraController on " + gameObject().Path() + ": no " + what + " set");
}

Platform::MultiChannelNoise* ImpulseShakeCameraController::Noise() {
  if (Platform::MultiChannelNoise* noise = _noise.Get()) return noise;
  ReportMissing(_reportedNoCamera, "VirtualCamera");
  return nullptr;
}

Platform::ImpulseSource* ImpulseShakeCameraController::Source() {
  if (Platform::ImpulseSource* source = ImpulseSource.Get()) return source;
  ReportMissing(_reportedNoSource, "ImpulseSource");
  return nullptr;
}

void ImpulseShakeCameraController::GenerateImpulse(float force) {
  if (Platform::ImpulseSource* source = Source()) source->GenerateImpulse(force);
}

void ImpulseShakeCameraController::GenerateImpulse() {
  if (Platform::ImpulseSource* source = Source()) source->GenerateImpulse();
}

void ImpulseShakeCameraController::ChangePresetImpulse(std::shared_ptr<const BwsImpulsePreset> impulsePreset) {
  _currentImpulsePreset = std::move(impulsePreset);
  // A null preset clears the selection but leaves the source's present definition in place.
  // Returning before Source also means that clearing does not log a missing source.
  if (!_currentImpulsePreset) return;
  if (Platform::ImpulseSource* source = Source()) source->Definition = _currentImpulsePreset->ImpulseDefinition;
}

// A noise that is already running keeps its profile and gains until the next EnabledNoise.
void ImpulseShakeCameraController::ChangePresetNoise(std::shared_ptr<const BwsNoisePreset> noisePreset) {
  _currentNoisePreset = std::move(noisePreset);
}

void ImpulseShakeCameraController::SetDefaultPresetNoise() { _currentNoisePreset = DefaultNoisePreset.Get(); }

void ImpulseShakeCameraController::EnabledNoise() {
  // Tested before Noise, so a call without a preset logs nothing about the camera.
  if (!_currentNoisePreset) return;
  Platform::MultiChannelNoise* noise = Noise();
  if (!noise) return;
  noise->SetNoiseProfile(_currentNoisePreset->Settings);
  // Both gains are overwritten, so an amplitude set through ChangeNoiseAmplitude lasts only until
  // the next EnabledNoise.
  noise->AmplitudeGain = _currentNoisePreset->AmplitudeGain;
  noise->FrequencyGain = _currentNoisePreset->FrequencyGain;
}

void ImpulseShakeCameraController::DisabledNoise() {
  if (Platform::MultiChannelNoise* noise = Noise()) noise->ClearNoiseProfile();
}

void ImpulseShakeCameraController::ChangeNoiseAmplitude(float amplitude) {
  if (Platform::MultiChannelNoise* noise = Noise()) noise->AmplitudeGain = amplitude;
}

struct ImpulseShakeCameraControllerMethods {
  using I = ImpulseShakeCameraController;
  static void Register(Platform::TypeBuilder<I>& type) {
    // GenerateImpulse is overloaded, so the cast picks the version without an argument; the one
    // with a force needs a name of its own.
    type.Method("GenerateImpulse", static_cast<void (I::*)()>(&I::GenerateImpulse));
    type.Method("GenerateImpulseWithForce", &I::GenerateImpulseWithForce);
    // Called by name, the preset arrives as an asset reference, which the private wrapper resolves
    // before the normal change.
    type.Method("ChangePresetImpulse", &I::ChangePresetImpulseByPath);
    type.Method("ChangePresetNoise", &I::ChangePresetNoiseByPath);
  }
};

YEWFIELD_REGISTER_COMPONENT(ImpulseShakeCameraController) {
  using I = ImpulseShakeCameraController;
  type.Field("VirtualCamera", &I::VirtualCamera);
  type.Field("ImpulseSource", &I::ImpulseSource);
  type.Field("ImpulseListener", &I::ImpulseListener);
  type.Field("DefaultNoisePreset", &I::DefaultNoisePreset);
  type.Field("DefaultImpulsePreset", &I::DefaultImpulsePreset);
  ImpulseShakeCameraControllerMethods::Register(type);
  type.Method("SetDefaultPresetNoise", &I::SetDefaultPresetNoise);
  type.Method("EnabledNoise", &I::EnabledNoise);
  type.Method("DisabledNoise", &I::DisabledNoise);
  type.Method("ChangeNoiseAmplitude", &I::ChangeNoiseAmplitude);
}

}  // namespace Brightwick::Casual::SDK
