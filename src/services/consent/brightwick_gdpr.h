#pragma once
// The player's data-processing consent. The accepted consent version lives in the player's
// store under "gdpr_status" (0 = none or withdrawn) and is valid when it is at least the target
// version ("gdpr_target", 1 when absent), so raising the target asks everybody again. The
// consent window "BrightwickGDPRCanvas" asks for it; accepting and withdrawing tell every
// analytics and ad service at once.
//
// Class-level state, main thread only; Reset() forgets it (tests, a new engine).

#include <functional>
#include <optional>
#include <string>

#include "platform/object.h"

namespace Brightwick::AppSDK::Services {

class BrightwickGDPRCanvas;

class BrightwickGDPR {
 public:
  static constexpr const char* GDPR_STATUS_KEY = "gdpr_status";
  static constexpr const char* GDPR_TARGET_KEY = "gdpr_target";
  static constexpr const char* GDPR_CANVAS_RESOURCE = "BrightwickGDPRCanvas";

  BrightwickGDPR() = delete;

  static inline bool GDPREnabled = false;
  static inline std::string CompanyName;
  static inline std::string ProjectName;

  static void SetupProjectName(const std::string& name) { ProjectName = name; }
  static void SetupCompanyName(const std::string& name) { CompanyName = name; }
  static void SetupPrivacyURL(const std::string& url) { _privacyURL = url; }
  static const std::string& PrivacyURL() { return _privacyURL; }

  // Reads the target version: the stored "gdpr_target", else 1.
  static void Initialize();
  // Whether the stored accepted version reaches the target; computed (and logged) once.
  static bool GetGDPRStatus();
  // Shows the consent window, loading its template on first use.
  static void ShowGDPR();
  // Accepts the target version: services told, version stored, banner shown outside the
  // loader scene.
  static void AcceptConsent();
  // Withdraws: banner hidden, services told, version 0 stored, the window shown again.
  static void WithdrawConsent();
  // Raises (never lowers) the target version and stores it.
  static void SetupTargetGDPRVersion(int targetVersion);
  static bool IsApplicable() { return GDPREnabled; }
  static bool NeedShowGDPRBtn() { return GDPREnabled; }
  static void RequestGdprApplicability(const std::function<void(bool)>& callback) {
    if (callback) callback(GDPREnabled);
  }
  // Opens the privacy page through the platform's URL opener (never a shell).
  static void OpenPrivacyUrl();
  // Called by the game when its main screen appears; nothing to do.
  static void CheckGDPR() {}

  static int TargetVersion() { return _targetGDPRVersion; }
  // The consent window, when one was made.
  static BrightwickGDPRCanvas* Window();

  static void Reset();

 private:
  static inline int _targetGDPRVersion = 1;
  static inline std::optional<bool> _gdprStatus;
  static inline bool _gdprCanvasObject = false;  // the template was found once
  static inline Platform::Ref<BrightwickGDPRCanvas> _window;
  static inline std::string _privacyURL;
};

}  // namespace Brightwick::AppSDK::Services
