// yewfield: the game, its headless runs and its data tools.
#include <iostream>
#include <limits>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/check_data.h"
#include "app/game_app.h"
#include "app/launch_options.h"
#include "app/prefs_command.h"

namespace {

// --help-all expands subcommands of subcommands too (prefs get KEY, prefs set KEY VALUE
// --type), not only their names.
class HelpAllFormatter : public CLI::Formatter {
 public:
  // The base class lists subcommands by name in Sub mode and prints their options in All mode.
  // Only Sub is swapped for All; the other modes pass through, so plain --help stays short.
  std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override {
    return CLI::Formatter::make_subcommands(app, mode == CLI::AppFormatMode::Sub ? CLI::AppFormatMode::All : mode);
  }
};

// A count from 0 to the largest int, refused with a short message (not the bound of a double).
const CLI::Range kCount(0, std::numeric_limits<int>::max(), "0 or more");

}  // namespace

// Declares every option, parses once, then hands over to one of three runners: the store command,
// the data check or the game. The callbacks below only note which action was chosen; the work
// waits until the folders are resolved after the parse. The exit code is whatever the chosen
// runner returns.
int main(int argc, char** argv) {
  using namespace Yewfield::App;
  CLI::App app{"Yewfield: restore neglected graves, one grave per level."};
  app.formatter(std::make_shared<HelpAllFormatter>());  // subcommands made below inherit it
  app.set_help_all_flag("--help-all", "Show every subcommand's options and arguments");

  // The library writes parsed values through references to these locals, so they must stay alive
  // until the parse is over.
  LaunchOptions options;
  // Empty means "not given" for both, and the defaults are filled in after the parse.
  std::string dataDir, profileDir;
  app.add_flag("--headless", options.headless, "No window, GL or audio: a deterministic simulation");
  app.add_option("--frames", options.frames, "Frames to run, then exit")->check(kCount);
  app.add_option("--data", dataDir, "Designer data folder (default: the installed assets/)");
  app.add_option("--profile", profileDir, "Player data folder (default: the per-user folder)");
  app.add_option("--seed", options.seed, "Seed of the one random generator");
  app.add_option("--lang", options.language, "Device language override");
  app.add_option("--cohort-remote", options.cohortRemote,
                 "JSON file standing for the remote configuration ({\"cohort\": NAME})");
  app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame");
  app.add_option("--record", options.record,
                 "Record every input event with its frame to this file (JSON lines, docs/replay.md). The run steps by "
                 "the fixed frame time and keeps the virtual wall clock even in the window, so it replays exactly");
  app.add_option("--replay", options.replay,
                 "Play a recording back headless, from a fresh (missing or empty) --profile folder, with the seed, "
                 "frame time, screen, language and start the recording names; exits when its frames are run");
  app.add_option("--autoplay", options.autoplay,
                 "A bot plays this many levels by touches and prints a line per level (exit 1 when a stage does not complete)")
      ->check(kCount);
  app.add_flag("--take-offers", options.takeOffers, "Autoplay: take every rewarded offer a window shows (else decline)");
  float rewardedFillRate = 1.0f;
  // The handle is kept so that count() can tell a rate typed by the user from the initial 1.0,
  // even when the user types 1.
  CLI::Option* fillRate = app.add_option("--rewarded-fill-rate", rewardedFillRate,
                                         "Share of rewarded video requests the local ad network fills, 0 to 1")
                              ->check(CLI::Range(0.0f, 1.0f));
  app.add_option("--sample", options.sample, "Open one template on its own with a free camera");
  app.add_option("--bench-frames", options.benchFrames, "Report the median frame time over N frames, uncapped")
      ->check(kCount);
  app.add_flag("--report-startup", options.reportStartup, "Print the time from process start to the first frame");
  app.add_option("--scene", options.scene, "The scene to start in (default preloader; bench_scene for frame-time figures)");
  app.add_flag("--accept-consent", options.acceptConsent,
               "Bot: tick the consent window's box and press its OK by touches, as a player would");

  PrefsCommand prefs;
  CLI::App* prefsCmd = app.add_subcommand("prefs", "Show and edit a player's store");
  // Options of the program (such as --profile) are accepted after the subcommands too.
  prefsCmd->fallthrough();
  // Exactly one action must follow: "prefs" alone is a parse error, so prefs.action is set by the
  // time the command runs.
  prefsCmd->require_subcommand(1);
  prefsCmd->add_subcommand("list", "Every key with its type and value")->callback([&] { prefs.action = "list"; });
  CLI::App* get = prefsCmd->add_subcommand("get", "Print one value");
  get->add_option("key", prefs.key, "The key to read")->required();
  get->callback([&] { prefs.action = "get"; });
  CLI::App* set = prefsCmd->add_subcommand("set", "Store one value");
  // get, set and delete share prefs.key, which works because one run accepts only one of them.
  set->add_option("key", prefs.key, "The key to write")->required();
  // Kept as text here; RunPrefsCommand converts it once it knows the type of the key.
  set->add_option("value", prefs.value, "The value, read as the key's type")->required();
  set->add_option("--type", prefs.type, "int, float or string (default: the existing key's type, else inferred)");
  set->callback([&] { prefs.action = "set"; });
  CLI::App* del = prefsCmd->add_subcommand("delete", "Remove one key");
  del->add_option("key", prefs.key, "The key to remove")->required();
  del->callback([&] { prefs.action = "delete"; });

  // The empty filter selects all declared subcommands; the overload without an argument would give
  // only those already parsed, none at this point. An unknown option climbs one parent at a time,
  // so in "prefs get KEY --profile DIR" both get and prefs must let it pass.
  for (CLI::App* sub : prefsCmd->get_subcommands({})) sub->fallthrough();

  std::string checkDir;
  CLI::App* checkCmd = app.add_subcommand("check-data", "Validate every template and config file of the designer data");
  checkCmd->add_option("dir", checkDir, "Data folder (default: --data, else the installed assets/)");
  checkCmd->fallthrough();

  // Returns from main on a parse error and also after printing help, so the lines below see only a
  // completed parse.
  CLI11_PARSE(app, argc, argv);

  // Without the option, options keeps its own initial rate.
  if (fillRate->count() > 0) options.rewardedFillRate = rewardedFillRate;
  options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  options.profileDir = profileDir.empty() ? DefaultProfileDir() : std::filesystem::path(profileDir);

  // These drive the game's own flow (levels), which is not in this build yet: refuse them
  // rather than run and report success without doing what was asked.
  if (*prefsCmd) {
    // Copied only now, because the default folder is not known until the parse has ended.
    prefs.profileDir = options.profileDir;
    return RunPrefsCommand(prefs, std::cout, std::cerr);
  }
  // The positional folder wins over --data, which wins over the default: "check-data A --data B"
  // checks A.
  if (*checkCmd) return RunCheckData(checkDir.empty() ? options.dataDir : std::filesystem::path(checkDir), std::cout);
  return RunGame(options);
}
