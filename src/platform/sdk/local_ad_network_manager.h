#pragma once
// Components of the local ad network that live in scenes.
//
// LocalAdNetworkManager: the network's own scene object, holding the configuration the app
// starts the SDK with (editor-set). Adapters find it with Find(); without one they start the
// SDK with a default configuration.
//
// LocalAdPreview: shows one kind of ad on its own, again and again, through the same calls an
// adapter makes (for `yewfield --sample ads/...`): starts the SDK, loads the unit's plugins,
// requests the ad and shows it once loaded; when it closes, requests the next one.

#include <string>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/sdk/local_ad_network.h"

namespace Platform::Sdk {

class LocalAdNetworkManager : public Component {
 public:
  SdkConfiguration Configuration;

  // The first live manager in the engine's scenes, or null.
  static LocalAdNetworkManager* Find(Engine& engine);
};

class LocalAdPreview : public Component {
 public:
  AdKind Kind = AdKind::Interstitial;
  std::string AdUnitId = "preview";
  AdPosition BannerPosition = AdPosition::BottomCenter;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnInitialized();
  void Request();
  std::vector<std::pair<int, ListenerToken>> _tokens;  // which event, token
};

}  // namespace Platform::Sdk
