// LocalAdNetwork. Sections: SDK calls, the frame (answers, the shown ad, events), the views
// (full-screen overlay and banner strip).

#include "platform/sdk/local_ad_network.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/resources/assets.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Platform::Sdk {
namespace {

// Upper bound of the request history. Request drops the oldest record past this, so a long run
// keeps a bounded list.
constexpr size_t kRequestRecordCap = 4096;
constexpr const char* kOnScreenError = "Another ad is already on screen";

// Works on its own copy, so the template in the settings keeps its "{0}". Every "{0}" is replaced,
// and the search resumes behind the inserted digits: "Ad ends in {0}" with 3 becomes "Ad ends in
// 3". A template without "{0}" comes back unchanged.
std::string Format(std::string text, int seconds) {
  const std::string value = std::to_string(seconds);
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
    text.replace(at, 3, value);
  return text;
}

}  // namespace

glm::vec2 BannerPoints(BannerSize size) {
  switch (size) {
    case BannerSize::Width300Height50: return {300, 50};
    case BannerSize::Width300Height250: return {300, 250};
    case BannerSize::Width320Height50: return {320, 50};
    case BannerSize::Width336Height280: return {336, 280};
    case BannerSize::Width468Height60: return {468, 60};
    case BannerSize::Width728Height90: return {728, 90};
  }
  // Reached only for a number outside the enum, such as one cast from an integer. It is treated as
  // Width320Height50.
  return {320, 50};
}

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded video";
    case AdKind::Banner: return "banner";
  }
  return "ad";
}

YEWFIELD_RECORD(SdkConfiguration) {
  record.Field("AdUnitId", &SdkConfiguration::AdUnitId);
  record.Field("SettingsPath", &SdkConfiguration::SettingsPath);
}

LocalAdNetwork::LocalAdNetwork(Engine& engine) : _engine(engine) {}
LocalAdNetwork::~LocalAdNetwork() = default;

// Every due time, the initialization latency and the countdown are measured on this one clock, so
// they can be compared with each other directly.
double LocalAdNetwork::Now() const { return _engine.clock().unscaledTime; }

// --- SDK calls -------------------------------------------------------------------------------

void LocalAdNetwork::SetSettings(const LocalAdNetworkSettings& settings) {
  _settings = settings;
  // Sanitizes the network's copy; the caller's object stays as it was.
  _settings.Sanitize("LocalAdNetwork settings");
  // Read only by InitializeSdk, where it suppresses loading the file. Settings given later still
  // replace the current ones, but requests already pending keep the outcome and due time drawn for
  // them.
  _settingsGiven = true;
}

// Only schedules the start: OnPhase sets _initialized once the latency has passed. With a latency
// of 0.5 and a call at time 10, the calls that need the SDK keep throwing until the first Tweens
// phase at 10.5 or later.
void LocalAdNetwork::InitializeSdk(const SdkConfiguration& configuration) {
  // Tests both flags, so a repeated call during the latency neither restarts the wait nor replaces
  // the ad unit id.
  if (_initialized || _initializing) return;
  if (!_settingsGiven) {
    // An explicitly emptied path falls back to the built-in one. If nothing loads from the path,
    // the start still goes on with the settings already held, after a warning.
    const std::string path = configuration.SettingsPath.empty() ? kSettingsPath : configuration.SettingsPath;
    if (auto loaded = Assets::Load<LocalAdNetworkSettings>(path)) {
      _settings = *loaded;
      _settings.Sanitize(Resources::FileFor(path, ".json"));
    } else {
      Log::Warning("LocalAdNetwork: no settings at \"" + path + "\"; using the default settings");
    }
  }
  _initializing = true;
  _initUnit = configuration.AdUnitId;
  _initializedAt = Now() + _settings.InitializeLatencySeconds;
}

// Tests _initialized, not whether InitializeSdk was called: the time between that call and the end
// of the latency counts as not initialized.
void LocalAdNetwork::RequireInitialized(const char* call) const {
  if (!_initialized) throw AdNetworkError(std::string(call) + ": the SDK is not initialized");
}

// Plugins are kept per kind, so a unit loaded for interstitials is still refused for banners. The
// initialization check comes first, so an early call reports that cause instead of a missing
// plugin.
void LocalAdNetwork::RequirePlugin(AdKind kind, const std::string& adUnitId, const char* call) const {
  RequireInitialized(call);
  auto it = _plugins.find(kind);
  if (it == _plugins.end() || !it->second.contains(adUnitId))
    throw AdNetworkError(std::string(call) + ": no " + AdKindName(kind) + " plugins loaded for ad unit \"" + adUnitId +
                         "\"");
}

// Adds to the set of the kind: repeated calls accumulate, duplicates collapse, and an empty list
// changes nothing. The two calls below work the same way for their kinds.
void LocalAdNetwork::LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnitIds) {
  RequireInitialized("LoadInterstitialPluginsForAdUnits");
  _plugins[AdKind::Interstitial].insert(adUnitIds.begin(), adUnitIds.end());
}

void LocalAdNetwork::LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnitIds) {
  RequireInitialized("LoadRewardedVideoPluginsForAdUnits");
  _plugins[AdKind::Rewarded].insert(adUnitIds.begin(), adUnitIds.end());
}

void LocalAdNetwork::LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnitIds) {
  RequireInitialized("LoadBannerPluginsForAdUnits");
  _plugins[AdKind::Banner].insert(adUnitIds.begin(), adUnitIds.end());
}

float LocalAdNetwork::FillRate(AdKind kind) const {
  switch (kind) {
    case AdKind::Interstitial: return _settings.InterstitialFillRate;
    case AdKind::Rewarded: return _settings.RewardedFillRate;
    case AdKind::Banner: return _settings.BannerFillRate;
  }
  // A kind outside the enum gets no fill.
  return 0;
}

// Settles the outcome at once and stores it with a due time; OnPhase later hands it to Answer.
// With a latency of 1, a jitter of 0.5 and a jitter draw of 0.4, the answer is due 1.2 seconds
// from now. A duplicate of a pending request returns before any draw or record, so for a banner
// the position and size of the first request stand.
void LocalAdNetwork::Request(AdKind kind, const std::string& adUnitId, AdPosition position, BannerSize size) {
  for (const Pending& p : _pending)
    if (p.kind == kind && p.adUnitId == adUnitId) return;  // one answer per unit at a time
  // The draws happen in the same order whatever the settings, so a run repeats exactly.
  RandomGenerator& random = _engine.random();
  Pending pending{kind, adUnitId, 0, false, {}, position, size};
  // Banners never enter _loaded. Requesting a banner that is already up is therefore a fresh draw,
  // and a fill replaces it in Answer.
  const bool alreadyLoaded = kind != AdKind::Banner && _loaded[kind].contains(adUnitId);
  // Kept in a variable of its own so that the draw is made even when the ad is already loaded.
  // Folded into the "||" below, it would be skipped and shift every later draw of the shared
  // generator.
  const bool fills = random.NextDouble() < FillRate(kind);
  pending.filled = alreadyLoaded || fills;
  if (!pending.filled) {
    const auto& texts = _settings.FailureTexts;
    // With an empty list of texts the failed event still carries a message, and no draw is made
    // for it.
    pending.error = texts.empty() ? "No fill" : texts[static_cast<size_t>(random.Range(0, static_cast<int>(texts.size())))];
  }
  double latency = _settings.LoadLatencySeconds;
  if (_settings.LoadLatencyJitterSeconds > 0) latency += random.NextDouble() * _settings.LoadLatencyJitterSeconds;
  pending.due = Now() + latency;
  _pending.push_back(pending);
  // Records the outcome as drawn, not as delivered: a filled banner request that DestroyBanner
  // calls off stays here as filled.
  _requests.push_back({kind, adUnitId, Now(), pending.filled, pending.error});
  // Each call adds one record, so removing one is enough to hold the cap.
  if (_requests.size() > kRequestRecordCap) _requests.pop_front();
}

// The keywords are accepted and ignored. The position and size passed on are fillers, since Answer
// reads them for banners only.
void LocalAdNetwork::RequestInterstitialAd(const std::string& adUnitId, const std::string&) {
  RequirePlugin(AdKind::Interstitial, adUnitId, "RequestInterstitialAd");
  Request(AdKind::Interstitial, adUnitId, AdPosition::Centered, BannerSize::Width320Height50);
}

// Latitude and longitude are ignored; position and size are fillers here too.
void LocalAdNetwork::RequestRewardedVideo(const std::string& adUnitId, double, double) {
  RequirePlugin(AdKind::Rewarded, adUnitId, "RequestRewardedVideo");
  Request(AdKind::Rewarded, adUnitId, AdPosition::Centered, BannerSize::Width320Height50);
}

void LocalAdNetwork::RequestBanner(const std::string& adUnitId, AdPosition position, BannerSize size) {
  RequirePlugin(AdKind::Banner, adUnitId, "RequestBanner");
  Request(AdKind::Banner, adUnitId, position, size);
}

// Turns true when Answer takes a filled request, before the loaded event is raised, and false
// again as soon as a show uses the ad up. Looks up with find, so asking leaves the map unchanged.
bool LocalAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
  auto it = _loaded.find(AdKind::Interstitial);
  return it != _loaded.end() && it->second.contains(adUnitId);
}

bool LocalAdNetwork::IsRewardedVideoReady(const std::string& adUnitId) const {
  auto it = _loaded.find(AdKind::Rewarded);
  return it != _loaded.end() && it->second.contains(adUnitId);
}

// Misuse (no plugin, nothing loaded) throws to the caller, while a clash with an ad already on
// screen is reported through the failed event.
void LocalAdNetwork::ShowFullScreen(AdKind kind, const std::string& adUnitId) {
  const char* call = kind == AdKind::Rewarded ? "ShowRewardedVideo" : "ShowInterstitialAd";
  RequirePlugin(kind, adUnitId, call);
  if (!_loaded[kind].contains(adUnitId))
    throw AdNetworkError(std::string(call) + ": no " + AdKindName(kind) + " loaded for ad unit \"" + adUnitId + "\"");
  // Comes before the on-screen check, so a show refused there uses up its ad as well and needs a
  // new request.
  _loaded[kind].erase(adUnitId);  // an ad is shown once
  if (fullScreenAdShown()) {
    auto& failed = kind == AdKind::Rewarded ? OnRewardedVideoFailedEvent : OnInterstitialFailedEvent;
    // The event is captured by reference because it is a member of the network, which also owns
    // the queue. The unit id is copied because the caller's string may be gone when the queue is
    // drained.
    Queue([&failed, adUnitId] { failed.Invoke(adUnitId, kOnScreenError); });
    return;
  }
  _shown = std::make_unique<ShownAd>();
  _shown->kind = kind;
  _shown->adUnitId = adUnitId;
  _shown->shownAt = Now();
  // Copied into the shown ad, so settings changed while it is up do not alter its length or the
  // point at which the reward is earned.
  _shown->countdown = kind == AdKind::Rewarded ? _settings.RewardedCountdownSeconds : _settings.InterstitialCountdownSeconds;
  _shown->overlay = Ref<SceneObject>(&BuildOverlay(kind));
  // Fills the countdown right away; the label is built empty and would stay so until the next
  // Tweens phase. It needs the overlay reference set just above.
  UpdateCountdownText(Now());
  auto& shownEvent = kind == AdKind::Rewarded ? OnRewardedVideoShownEvent : OnInterstitialShownEvent;
  Queue([&shownEvent, adUnitId] { shownEvent.Invoke(adUnitId); });
}

void LocalAdNetwork::ShowInterstitialAd(const std::string& adUnitId) { ShowFullScreen(AdKind::Interstitial, adUnitId); }

void LocalAdNetwork::ShowRewardedVideo(const std::string& adUnitId, const std::string&) {
  ShowFullScreen(AdKind::Rewarded, adUnitId);
}

void LocalAdNetwork::DestroyBanner(const std::string& adUnitId) {
  RequireInitialized("DestroyBanner");
  // A banner still on its way is called off too: it must not appear after it was taken down.
  const size_t pending = std::erase_if(
      _pending, [&](const Pending& p) { return p.kind == AdKind::Banner && p.adUnitId == adUnitId; });
  // The entry can outlive its object when something else destroyed the banner, hence the Alive
  // test. Such a stale entry is removed but does not count as a banner: without a pending request
  // the call still throws. A request called off here raises no event.
  auto it = _banners.find(adUnitId);
  const bool shown = it != _banners.end() && it->second.Alive();
  if (shown) _engine.Destroy(*it->second);
  if (it != _banners.end()) _banners.erase(it);
  if (!shown && pending == 0) throw AdNetworkError("DestroyBanner: no banner for ad unit \"" + adUnitId + "\"");
}

SceneObject* LocalAdNetwork::banner(const std::string& adUnitId) const {
  auto it = _banners.find(adUnitId);
  return it == _banners.end() ? nullptr : it->second.Get();
}

void LocalAdNetwork::GrantConsent() { _consent = true; }
void LocalAdNetwork::RevokeConsent() { _consent = false; }

// Finds the button by the names BuildOverlay gives its objects, so a rename there has to be
// repeated here. A missing link in the chain gives nullopt.
std::optional<glm::vec2> LocalAdNetwork::CloseButtonPoint() const {
  SceneObject* root = overlay();
  SceneObject* close = root ? root->Find("Panel/CloseButton") : nullptr;
  auto* rect = close ? close->GetComponent<UI::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  return rect->ScreenRect().center();
}

// Only leaves a mark; UpdateShown does the closing in the next Tweens phase. The close button
// calls this from its own click handler, so the button is not destroyed while that handler is
// running.
bool LocalAdNetwork::CloseFullScreenAd() {
  if (!fullScreenAdShown()) return false;
  _shown->closeRequested = true;
  return true;
}

// --- The frame -------------------------------------------------------------------------------

void LocalAdNetwork::OnPhase(FramePhase phase) {
  // The steps below run in a fixed order: initialization, due answers, the shown ad, then the
  // queue. What the first three cause is thus raised in the same phase.
  if (phase != FramePhase::Tweens) return;
  const double now = Now();
  if (_initializing && now >= _initializedAt) {
    _initializing = false;
    // Set before the event is raised, so a listener can load plugins straight away.
    _initialized = true;
    Queue([this, unit = _initUnit] { OnSdkInitializedEvent.Invoke(unit); });
  }
  // Collected first and answered afterwards. The batch is not sorted by due time, so two requests
  // that fall due within the same frame need not be answered in the order of their times.
  std::vector<Pending> due;
  std::erase_if(_pending, [&](const Pending& p) {
    if (p.due > now) return false;
    due.push_back(p);
    return true;
  });
  for (const Pending& p : due) Answer(p);
  UpdateShown(now);
  // Listeners may call back into the network; what they cause is raised in a later round.
  for (int round = 0; round < 16 && !_queue.empty(); ++round) {
    // The batch is taken out of _queue first, because a listener that causes another event appends
    // to _queue and would otherwise disturb the loop. The cap of 16 rounds keeps listeners that
    // trigger each other from holding up the frame; what is left waits for the next Tweens phase.
    // A request made by a listener is answered in a later phase at the earliest, even with zero
    // latency.
    std::vector<QueuedEvent> events = std::move(_queue);
    _queue.clear();
    for (QueuedEvent& e : events) e.raise();
  }
}

// Turns one settled request into state (a loaded ad or a banner on screen) and a queued event. No
// listener runs inside it.
void LocalAdNetwork::Answer(const Pending& p) {
  const std::string unit = p.adUnitId;
  if (!p.filled) {
    const std::string error = p.error;
    auto& failed = p.kind == AdKind::Interstitial ? OnInterstitialFailedEvent
                   : p.kind == AdKind::Rewarded   ? OnRewardedVideoFailedEvent
                                                  : OnAdFailedEvent;
    Queue([&failed, unit, error] { failed.Invoke(unit, error); });
    // Leaves before the banner code, so a failed refresh keeps the unit's existing banner on
    // screen.
    return;
  }
  if (p.kind == AdKind::Banner) {
    // One banner per unit: the old one goes only now that its replacement has filled.
    if (auto it = _banners.find(unit); it != _banners.end() && it->second.Alive()) _engine.Destroy(*it->second);
    _banners[unit] = Ref<SceneObject>(&BuildBanner(unit, p.position, p.size));
    // The nominal height in points. BuildBanner may narrow the creative but keeps this height.
    const float height = BannerPoints(p.size).y;
    Queue([this, unit, height] { OnAdLoadedEvent.Invoke(unit, height); });
    return;
  }
  // Done before the event is queued, so a listener of the loaded event can show the ad at once.
  _loaded[p.kind].insert(unit);
  auto& loaded = p.kind == AdKind::Interstitial ? OnInterstitialLoadedEvent : OnRewardedVideoLoadedEvent;
  Queue([&loaded, unit] { loaded.Invoke(unit); });
}

void LocalAdNetwork::UpdateShown(double now) {
  if (!_shown) return;
  // A countdown of zero or less has ended from the start; with auto-close on, such an ad closes at
  // the next update.
  const bool ended = now - _shown->shownAt >= _shown->countdown;
  // An overlay destroyed from outside (a tool, a test) counts as closed by the player.
  if (_shown->closeRequested || !_shown->overlay.Alive() || (_autoClose && ended)) {
    Close();
    return;
  }
  UpdateCountdownText(now);
}

void LocalAdNetwork::Close() {
  // Clears _shown before any event is raised, so a listener of the closed or dismissed event can
  // show the next ad without being refused.
  std::unique_ptr<ShownAd> shown = std::move(_shown);
  if (shown->overlay.Alive()) _engine.Destroy(*shown->overlay);
  const std::string unit = shown->adUnitId;
  if (shown->kind == AdKind::Rewarded) {
    // Auto-close and the close button both end here, and only the elapsed time decides the reward.
    // With a countdown of 5 and an ad shown at 100, closing at 104 raises just the closed event;
    // closing at 105 raises the reward and then closed, so the reward is known by the time closed
    // arrives.
    if (Now() - shown->shownAt >= shown->countdown)
      Queue([this, unit] { OnRewardedVideoReceivedRewardEvent.Invoke(unit, "Reward", 1.0f); });
    Queue([this, unit] { OnRewardedVideoClosedEvent.Invoke(unit); });
  } else {
    Queue([this, unit] { OnInterstitialDismissedEvent.Invoke(unit); });
  }
}

// --- Views -----------------------------------------------------------------------------------

namespace {

// Named one by one: a namespace-wide using-directive here would reach every later file that
// shares this file's translation unit in the combined build.
using UI::Button;
using UI::Canvas;
using UI::CanvasScaleMode;
using UI::FillMethod;
using UI::Image;
using UI::ImageType;
using UI::RectTransform;
using UI::Text;

// A canvas whose units are points, above the game's canvases.
SceneObject& PointCanvas(Engine& engine, const std::string& name, int sortOrder) {
  SceneObject& root = SceneObject::Create(name, engine.activeScene());
  engine.DontDestroyOnLoad(root);
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  // Pixels per point: 320 dpi gives 2. The floor of 0.25 keeps the canvas from shrinking to
  // nothing when the reported dpi is zero or very low.
  canvas.scaleFactor = std::max(0.25f, engine.screenDpi() / 160.0f);
  canvas.sortOrder = sortOrder;
  return root;
}

// Where the anchors span the parent, size is added to that span, so {0, 0} fills it; where both
// anchors are equal, size is the size itself.
RectTransform& Rect(SceneObject& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                    glm::vec2 size) {
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = pivot;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return rt;
}

Text& Label(SceneObject& parent, const std::string& name, const std::string& text, int size, glm::vec4 color,
            float y) {
  SceneObject& o = SceneObject::Create(name, parent);
  // Spans the parent's width less 32 points, 16 on each side. The height follows the font: size 72
  // gives a line box of 115.2 points. y is the offset from the parent's middle.
  Rect(o, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, y}, {-32, size * 1.6f});
  Text& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.alignment = UI::TextAnchor::MiddleCenter;
  return t;
}

}  // namespace

// The object names are a contract: CloseButtonPoint and UpdateCountdownText find their targets by
// path, such as "Panel/CountdownTrack/CountdownBar". After a rename or a change of parent they
// would quietly find nothing.
SceneObject& LocalAdNetwork::BuildOverlay(AdKind kind) {
  const LocalAdNetworkSettings& s = _settings;
  SceneObject& root = PointCanvas(_engine, "LocalAdOverlay", kOverlaySortOrder);
  SceneObject& panel = SceneObject::Create("Panel", root);
  Rect(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Image& back = panel.AddComponent<Image>();
  back.color = s.PanelColor;
  back.raycastTarget = true;  // the game under the ad gets no touch

  // The creative: a card with the title and the kind, the countdown and its bar below.
  SceneObject& card = SceneObject::Create("Card", panel);
  // Raised by 40 with a height of 220, the card ends 70 points below the centre. That leaves room
  // for the countdown at -110 and its track at -150.
  Rect(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {280, 220});
  Image& cardImage = card.AddComponent<Image>();
  cardImage.color = s.CardColor;
  cardImage.raycastTarget = false;  // the panel under it takes the touch
  Label(card, "Title", s.TitleText, 72, s.TextColor, 24);
  Label(card, "Subtitle", kind == AdKind::Rewarded ? s.RewardedSubtitleText : s.InterstitialSubtitleText, 24,
        s.TextColor * glm::vec4(1, 1, 1, 0.7f), -52);
  Label(panel, "Countdown", "", 28, s.TextColor, -110);
  SceneObject& track = SceneObject::Create("CountdownTrack", panel);
  Rect(track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -150}, {280, 6});
  Image& trackImage = track.AddComponent<Image>();
  trackImage.color = s.CardColor;
  trackImage.raycastTarget = false;
  SceneObject& bar = SceneObject::Create("CountdownBar", track);
  // Stretched over the whole track; progress shows through fillAmount alone, so the rectangle
  // never has to be resized.
  Rect(bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Image& fill = bar.AddComponent<Image>();
  fill.color = s.BarColor;
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0;
  fill.raycastTarget = false;

  SceneObject& close = SceneObject::Create("CloseButton", panel);
  // Anchor and pivot share the top right corner, so the 48 point square sits 16 points in from
  // both edges at any screen size.
  Rect(close, {1, 1}, {1, 1}, {1, 1}, {-16, -16}, {48, 48});
  close.AddComponent<Image>().color = s.CloseButtonColor;
  Button& button = close.AddComponent<Button>();
  button.onClick.AddListener([this] { CloseFullScreenAd(); });
  SceneObject& x = SceneObject::Create("CloseText", close);
  Rect(x, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Text& xt = x.AddComponent<Text>();
  xt.text = s.CloseButtonText;
  xt.fontSize = 28;
  xt.color = s.CloseTextColor;
  xt.alignment = UI::TextAnchor::MiddleCenter;
  return root;
}

void LocalAdNetwork::UpdateCountdownText(double now) {
  // A non-null overlay also proves that _shown is set, which the lines below rely on.
  SceneObject* root = overlay();
  if (!root) return;
  SceneObject* countdown = root->Find("Panel/Countdown");
  if (!countdown) return;
  Text* text = countdown->GetComponent<Text>();
  if (!text) return;
  // With a countdown of 5, two seconds in, 3 are left: the bar fills to 0.4 and the text says 3.
  // Seconds are rounded up, so 2.2 also reads 3; the tiny subtraction keeps rounding noise just
  // above 3 from reading 4. A countdown of zero or less shows a full bar instead of dividing by
  // it.
  const double left = _shown->countdown - (now - _shown->shownAt);
  if (SceneObject* bar = root->Find("Panel/CountdownTrack/CountdownBar"))
    if (auto* fill = bar->GetComponent<Image>())
      fill->fillAmount = _shown->countdown <= 0 ? 1.0f : static_cast<float>(std::clamp(1.0 - left / _shown->countdown, 0.0, 1.0));
  const bool rewarded = _shown->kind == AdKind::Rewarded;
  if (left > 0)
    text->text = Format(rewarded ? _settings.RewardedCountdownText : _settings.InterstitialCountdownText,
                        static_cast<int>(std::ceil(left - 1e-6)));
  else
    text->text = rewarded ? _settings.RewardedFinishedText : _settings.InterstitialFinishedText;
}

SceneObject& LocalAdNetwork::BuildBanner(const std::string& adUnitId, AdPosition position, BannerSize size) {
  const LocalAdNetworkSettings& s = _settings;
  const glm::vec2 points = BannerPoints(size);
  SceneObject& root = PointCanvas(_engine, "LocalAdBanner", kBannerSortOrder);
  (void)adUnitId;

  // Relies on the numbers of AdPosition: 0 to 2 are the top row, 3 the centre, 4 to 6 the bottom
  // row. BottomRight is 6, so v is 0, the column is 6 - 4 = 2 and h is 1. Renumbering the enum
  // would move banners.
  const int p = static_cast<int>(position);
  const float v = p <= 2 ? 1.0f : p == 3 ? 0.5f : 0.0f;             // top, centre, bottom
  const int column = p <= 2 ? p : p == 3 ? 1 : p - 4;
  const float h = column == 0 ? 0.0f : column == 1 ? 0.5f : 1.0f;  // left, centre, right

  SceneObject& strip = SceneObject::Create("BannerStrip", root);
  // The strip covers the full screen width whatever the creative's size. Its pivot equals its
  // anchor, so it lies flush against the top or bottom edge, inside the screen.
  Rect(strip, {0, v}, {1, v}, {0.5f, v}, {0, 0}, {0, points.y});
  strip.AddComponent<Image>().color = s.BannerStripColor;

  // Screen width in points, using the same factor and floor as PointCanvas; the two must stay
  // equal. At 1080 pixels and 320 dpi it is 540, so a 728 point creative is narrowed to 540 rather
  // than running off the screen.
  const float screenPoints = static_cast<float>(_engine.screenSize().x) / std::max(0.25f, _engine.screenDpi() / 160.0f);
  SceneObject& creative = SceneObject::Create("BannerCreative", strip);
  Rect(creative, {h, 0.5f}, {h, 0.5f}, {h, 0.5f}, {0, 0}, {std::min(points.x, screenPoints), points.y});
  creative.AddComponent<Image>().color = s.BannerColor;

  SceneObject& label = SceneObject::Create("BannerText", creative);
  Rect(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Text& t = label.AddComponent<Text>();
  t.text = s.BannerText;
  // Half the banner's height, at most 24: a height of 50 would give 25 and is held to 24.
  t.fontSize = static_cast<int>(std::min(24.0f, points.y * 0.5f));
  t.color = s.BannerTextColor;
  t.alignment = UI::TextAnchor::MiddleCenter;
  return root;
}

}  // namespace Platform::Sdk
