/*
 * Looks up graves, tombs and plate texts by index or type, and checks the level and tomb lists for
 * mistakes. Lookups by level take an index, or ask the GameManager for one, and log an error
 * before giving null, false or an empty string when nothing fits. The checks do not stop at the
 * first mistake: the Check helpers add to one Problems collector, which CheckTombList,
 * CheckLevelList and CheckLevel return to their caller. The record registrations attach the two
 * list checks to the data types and pass what they find to the data context through ReportAll.
 */
#include "level/level_settings_profile.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/resources/resources.h"

namespace Brightwick::Casual::Yewfield {

using Platform::DataProblem;
using Platform::FieldBounds;
using Platform::Log;

namespace {

// Gives log and problem texts a readable tool. A value without a registered name is written as its
// number, so 42 becomes "42" and a null name never reaches the string.
std::string Name(ToolsType tool) {
  const char* name = Platform::EnumName(tool);
  return name ? name : std::to_string(static_cast<int>(tool));
}
std::string Name(TombType type) {
  const char* name = Platform::EnumName(type);
  return name ? name : std::to_string(static_cast<int>(type));
}

// The game manager's current level index, or nullopt with an error when there is none.
std::optional<int> CurrentIndex(const char* caller) {
  // The index comes back as an optional because 0 is a real level and could not stand for "no
  // manager". The caller's name goes into the message, so the log tells which lookup failed.
  if (!SDK::GameManager::InstanceExist()) {
    Log::Error(std::string("LevelSettingsProfile.") + caller + ": there is no GameManager to give the level index");
    return std::nullopt;
  }
  return SDK::GameManager::Instance()->RealIndexCurrentLevel;
}

// Tells whether the template's .json file is there. The error_code overload keeps a file system
// failure from throwing; such a failure counts as "does not exist". Callers run CheckPath first,
// so a malformed path does not get this far.
bool TemplateExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(Platform::Resources::Root() / Platform::Resources::FileFor(path, ".json"), ec);
}

// Collects problems of one file at pointers the checks name.
class Problems {
 public:
  explicit Problems(std::string file) : _file(std::move(file)) {}
  // The last member of the problem is its warning flag: false here, true in Warning. CheckLevel
  // and ReportAll read it to tell the two apart.
  void Error(std::string pointer, std::string message) { _list.push_back({_file, std::move(pointer), std::move(message), false}); }
  void Warning(std::string pointer, std::string message) { _list.push_back({_file, std::move(pointer), std::move(message), true}); }
  // Moves the list out, so it is called once, as the last step of a check; the collector is not
  // meant to be used afterwards.
  std::vector<DataProblem> Take() { return std::move(_list); }

 private:
  std::string _file;
  std::vector<DataProblem> _list;
};

std::string At(const std::string& pointer, std::string_view token) { return Platform::AppendPointer(pointer, token); }
std::string At(const std::string& pointer, size_t index) { return Platform::AppendPointer(pointer, index); }

// A tomb look every grave needs: empty or naming no template is an error, as is a malformed path.
void CheckLook(Problems& out, const std::string& pointer, const char* field, const std::string& path, bool required,
               const std::string& what) {
  // Being required matters only for an empty path. An optional look, such as the explosion, may be
  // left empty, but once it names something the path must be well formed and the file must exist.
  if (path.empty()) {
    if (required) out.Error(pointer, std::string(field) + " is empty: " + what + " has no template");
    return;
  }
  // CheckPath answers with the reason a path is malformed, or an empty string when it is fine.
  // Returning here gives one error per path instead of a second one about a missing file.
  if (std::string why = Platform::Resources::CheckPath(path); !why.empty()) {
    out.Error(pointer, std::string(field) + " \"" + path + "\": " + why);
    return;
  }
  if (!TemplateExists(path))
    out.Error(pointer, std::string(field) + " \"" + path + "\": " + Platform::Resources::FileFor(path, ".json") +
                           " does not exist");
}

// A template the stage of a listed tool loads. A malformed path, or one naming no file, leaves
// the stage with nothing to show or work on: an error. An empty one is the designer's choice
// of a stage without content: a warning.
void CheckStageTemplate(Problems& out, const std::string& pointer, const char* field, const std::string& path,
                        ToolsType tool) {
  if (path.empty()) {
    out.Warning(pointer, std::string(field) + " is empty: the " + Name(tool) + " stage of this level has nothing to load");
    return;
  }
  if (std::string why = Platform::Resources::CheckPath(path); !why.empty()) {
    out.Error(pointer, std::string(field) + " \"" + path + "\": " + why);
    return;
  }
  if (!TemplateExists(path))
    out.Error(pointer, std::string(field) + " \"" + path + "\": " + Platform::Resources::FileFor(path, ".json") +
                           " does not exist: the " + Name(tool) + " stage of this level has nothing to load");
}

// Checks one grave, with its pointers built from its place in the list. The tomb list may be null;
// the tomb type is then left unchecked, and the callers report the absent list once instead of
// once per grave.
void CheckEntry(Problems& out, const LevelSettingsProfileEntity& level, size_t index, const TombSettingsProfile* tombs) {
  const std::string at = At("/Levels", index);
  if (level.ToolsOnLevel.empty()) {
    out.Error(At(at, "ToolsOnLevel"), "ToolsOnLevel is empty: a level needs at least one tool stage");
  }
  // Each position is compared with those before it, so the error lands on the later copy. For
  // Grinder, Cleaner, Grinder it points at index 2. The break keeps a third copy from being
  // reported twice. Duplicates matter because the list's length is the progression maximum.
  for (size_t t = 0; t < level.ToolsOnLevel.size(); ++t) {
    ToolsType tool = level.ToolsOnLevel[t];
    if (tool == ToolsType::None || tool == ToolsType::Finish)
      out.Error(At(At(at, "ToolsOnLevel"), t), "ToolsOnLevel lists " + Name(tool) + ", which is not a tool stage");
    for (size_t u = 0; u < t; ++u)
      if (level.ToolsOnLevel[u] == tool) {
        out.Error(At(At(at, "ToolsOnLevel"), t), "ToolsOnLevel lists " + Name(tool) + " twice");
        break;
      }
  }
  if (level.FirstTool != ToolsType::Grinder && level.FirstTool != ToolsType::TombChanging) {
    // A first tool of the wrong kind gets only this error. The branch below handles an allowed one
    // that the list lacks, and stays quiet for an empty list, which has its own error already.
    out.Error(At(at, "FirstTool"), "FirstTool is " + Name(level.FirstTool) + ": a level opens with Grinder or TombChanging");
  } else if (!level.ToolsOnLevel.empty() && !level.ContainsTool(level.FirstTool)) {
    out.Error(At(at, "FirstTool"), "FirstTool is " + Name(level.FirstTool) + ", which ToolsOnLevel does not list");
  }
  // The stages always run in one fixed order: only a TombChanging opening passes Vacuum and
  // GrassCutter, and from the grinder on Grinder, Cleaner and Engraver always run, so the tool
  // list (whose length is the level's progression maximum) must hold them.
  if (level.FirstTool == ToolsType::Grinder)
    for (size_t t = 0; t < level.ToolsOnLevel.size(); ++t) {
      // Example: Grinder, Cleaner, Engraver, Vacuum has length 4, but a level opening with Grinder
      // completes only three of them, so the player would stay one progression point short of the
      // maximum.
      ToolsType tool = level.ToolsOnLevel[t];
      if (tool == ToolsType::TombChanging || tool == ToolsType::Vacuum || tool == ToolsType::GrassCutter)
        out.Error(At(At(at, "ToolsOnLevel"), t), "ToolsOnLevel lists " + Name(tool) +
                                                      ", which a level opening with Grinder never reaches (it runs "
                                                      "before the grinder; open with TombChanging)");
    }
  // Skipped for an empty list, which would only add three more errors to the one above, and for a
  // wrong first tool, since the level then has no opening stage from which to reach the grinder.
  if (!level.ToolsOnLevel.empty() &&
      (level.FirstTool == ToolsType::Grinder || level.FirstTool == ToolsType::TombChanging))
    for (ToolsType always : {ToolsType::Grinder, ToolsType::Cleaner, ToolsType::Engraver})
      if (!level.ContainsTool(always))
        out.Error(At(at, "ToolsOnLevel"), "ToolsOnLevel does not list " + Name(always) +
                                               ", which every level runs once it reaches the grinder");
  // Only Finish is refused. The announced tool need not be in this level's own list, and None
  // passes as "no teaser".
  if (level.NextTool == ToolsType::Finish)
    out.Error(At(at, "NextTool"), "NextTool is Finish: the teaser announces a tool, or None for no teaser");
  // Only a warning: the entry is still used, but the grid goes by position. Entry 4 with CellId 7
  // is reported, entry 4 with CellId 4 is not.
  if (level.CellId != static_cast<int>(index))
    out.Warning(At(at, "CellId"), "CellId is " + std::to_string(level.CellId) + ": the grid expects entry " +
                                      std::to_string(index) + " to lie in cell " + std::to_string(index));

  if (tombs) {
    // Uses FindTomb rather than GetTomb, because a missing profile becomes a problem in the
    // returned list here and should not also be logged.
    const TombProfileEntity* tomb = tombs->FindTomb(level.TombType);
    if (!tomb)
      out.Error(At(at, "TombType"), "TombType " + Name(level.TombType) + " has no profile in the tomb list");
    else if (level.ContainsTombChanging() && tomb->OldPrefabName.empty())
      out.Error(At(at, "TombType"), "the TombChanging stage needs the old tombstone, but the profile of " +
                                        Name(level.TombType) + " has an empty OldPrefabName");
  }

  // Ties a tool to the template field its stage loads. The path is a reference into the level
  // entry, so a row must not outlive this call.
  struct Needs {
    ToolsType tool;
    const char* field;
    const std::string& path;
  };
  // The order of rows decides which tool a message names. GraveFillingPrefabName serves two
  // stages, and with both listed its problem is reported for Aligner, whose row comes first.
  const Needs needs[] = {
      {ToolsType::Vacuum, "LeafsPrefabName", level.LeafsPrefabName},
      {ToolsType::GrassCutter, "GrassCutStagePrefabName", level.GrassCutStagePrefabName},
      {ToolsType::Aligner, "GraveFillingPrefabName", level.GraveFillingPrefabName},
      {ToolsType::CoffinDragDrop, "GraveFillingPrefabName", level.GraveFillingPrefabName},
      {ToolsType::CoffinDragDrop, "CoffinPrefabName", level.CoffinPrefabName},
  };
  std::vector<std::string> checked;
  for (const Needs& need : needs) {
    // Tools the level does not list are passed over before their field is marked as checked. A
    // level with CoffinDragDrop but no Aligner therefore still gets its GraveFillingPrefabName
    // looked at, through the later row.
    if (!level.ContainsTool(need.tool)) continue;
    if (std::find(checked.begin(), checked.end(), need.field) != checked.end()) continue;
    checked.emplace_back(need.field);
    CheckStageTemplate(out, At(at, need.field), need.field, need.path, need.tool);
  }
}

// With an index, asks only whether that level has a line in each list; without one, compares each
// list's length with the number of levels. Spare lines are accepted: 12 names for 10 levels pass,
// 9 names do not.
void CheckTexts(Problems& out, const LevelSettingsProfile& levels, std::optional<size_t> only) {
  struct List {
    const char* field;
    const std::vector<std::string>& lines;
  };
  const List lists[] = {{"Names", levels.Names}, {"Years", levels.Years}, {"Textes", levels.Textes}};
  for (const List& list : lists) {
    if (only) {
      // Indices count from 0, so a list of 5 lines covers levels 0 to 4, and level 5 is the first
      // to be reported.
      if (*only >= list.lines.size())
        out.Error(At("", list.field), std::string(list.field) + " has no line for level " + std::to_string(*only) +
                                          " (" + std::to_string(list.lines.size()) + " lines)");
    } else if (list.lines.size() < levels.Levels.size()) {
      out.Error(At("", list.field), std::string(list.field) + " has " + std::to_string(list.lines.size()) +
                                        " lines, Levels has " + std::to_string(levels.Levels.size()) +
                                        " entries: every level writes one on its plate");
    }
  }
}

const std::string& TextAt(const std::vector<std::string>& lines, int level, const char* field) {
  // The function returns a reference, so the fallback must outlive the call; a static does. A
  // caller cannot tell a missing line from one stored empty, except by the logged error.
  static const std::string empty;
  if (level < 0 || level >= static_cast<int>(lines.size())) {
    Log::Error(std::string("LevelSettingsProfile: ") + field + " has no line for level " + std::to_string(level) + " (" +
               std::to_string(lines.size()) + " lines)");
    return empty;
  }
  return lines[static_cast<size_t>(level)];
}

}  // namespace

bool LevelSettingsProfileEntity::ContainsTool(ToolsType toolsType) const {
  return std::find(ToolsOnLevel.begin(), ToolsOnLevel.end(), toolsType) != ToolsOnLevel.end();
}

// Returns the first profile of that type, so a later duplicate is never used; CheckTombList warns
// about those. The pointer leads into Tombs and is valid only while this list lives and is not
// changed.
const TombProfileEntity* TombSettingsProfile::FindTomb(TombType tombType) const {
  for (const TombProfileEntity& tomb : Tombs)
    if (tomb.TombType == tombType) return &tomb;
  return nullptr;
}

const TombProfileEntity* TombSettingsProfile::GetTomb(TombType tombType) const {
  const TombProfileEntity* tomb = FindTomb(tombType);
  if (!tomb) Log::Error("TombSettingsProfile.GetTomb: " + Name(tombType) + " has no profile in the tomb list");
  return tomb;
}

// Range-checks the index before the cast to size_t, which would turn a negative level into a huge
// one. The result points into Levels, so whoever keeps it must keep the profile alive or copy the
// entry.
const LevelSettingsProfileEntity* LevelSettingsProfile::GetProfileForLevel(int level) const {
  if (level < 0 || level >= static_cast<int>(Levels.size())) {
    Log::Error("LevelSettingsProfile.GetProfileForLevel: level " + std::to_string(level) + " is outside the level list (" +
               std::to_string(Levels.size()) + " entries)");
    return nullptr;
  }
  return &Levels[static_cast<size_t>(level)];
}

const LevelSettingsProfileEntity* LevelSettingsProfile::GetCurrentLevelSettings() const {
  std::optional<int> index = CurrentIndex("GetCurrentLevelSettings");
  return index ? GetProfileForLevel(*index) : nullptr;
}

const LevelSettingsProfileEntity* LevelSettingsProfile::GetNextLevelSettings() const {
  if (!SDK::GameManager::InstanceExist()) {
    Log::Error("LevelSettingsProfile.GetNextLevelSettings: there is no GameManager to give the level index");
    return nullptr;
  }
  // The next index is taken from the GameManager rather than computed as current plus one here. It
  // still goes through the range check, so an index past the list gives null and an error.
  return GetProfileForLevel(SDK::GameManager::Instance()->GetNextLevelRealIndex());
}

// An index outside the list gives false, the same answer as a level without the tool, but also
// logs an error through GetProfileForLevel.
bool LevelSettingsProfile::AvailableToolOnLevel(int clearLevelIndex, ToolsType toolsType) const {
  const LevelSettingsProfileEntity* level = GetProfileForLevel(clearLevelIndex);
  return level && level->ContainsTool(toolsType);
}

bool LevelSettingsProfile::GridIsFull(int realIndexCurrentLevel) const {
  // True only on the last entry: with 20 levels, index 19 gives true, while 18 and 20 both give
  // false. An empty list would match only index -1.
  return static_cast<int>(Levels.size()) == realIndexCurrentLevel + 1;
}

bool LevelSettingsProfile::GridIsFull() const {
  std::optional<int> index = CurrentIndex("GridIsFull");
  // Without a GameManager the answer is false, after the error CurrentIndex logs.
  return index && GridIsFull(*index);
}

std::string LevelSettingsProfile::GetTombName(int level) const { return TextAt(Names, level, "Names"); }
std::string LevelSettingsProfile::GetTombYear(int level) const { return TextAt(Years, level, "Years"); }
std::string LevelSettingsProfile::GetTombText(int level) const { return TextAt(Textes, level, "Textes"); }
std::string LevelSettingsProfile::GetTombNameCurrentLevel() const {
  std::optional<int> index = CurrentIndex("GetTombNameCurrentLevel");
  return index ? GetTombName(*index) : std::string();
}
std::string LevelSettingsProfile::GetTombYearCurrentLevel() const {
  std::optional<int> index = CurrentIndex("GetTombYearCurrentLevel");
  return index ? GetTombYear(*index) : std::string();
}
std::string LevelSettingsProfile::GetTombTextCurrentLevel() const {
  std::optional<int> index = CurrentIndex("GetTombTextCurrentLevel");
  return index ? GetTombText(*index) : std::string();
}

std::vector<DataProblem> CheckTombList(const TombSettingsProfile& tombs, const std::string& file) {
  Problems out(file);
  if (tombs.Tombs.empty()) out.Error("/Tombs", "Tombs is empty: every tomb type in use needs a profile");
  for (size_t i = 0; i < tombs.Tombs.size(); ++i) {
    const TombProfileEntity& tomb = tombs.Tombs[i];
    const std::string at = At("/Tombs", i);
    const std::string what = "the tomb " + Name(tomb.TombType);
    CheckLook(out, At(at, "NewPrefabName"), "NewPrefabName", tomb.NewPrefabName, true, what + "'s new plate");
    CheckLook(out, At(at, "OldPrefabName"), "OldPrefabName", tomb.OldPrefabName, true, what + "'s old tombstone");
    CheckLook(out, At(at, "NewForSavePrefabName"), "NewForSavePrefabName", tomb.NewForSavePrefabName, true,
              what + "'s restored look");
    CheckLook(out, At(at, "ExplosionPrefabName"), "ExplosionPrefabName", tomb.ExplosionPrefabName, false, what);
    // A warning only, since lookups search by type and work in any order. Tomb3 has the value 2
    // and is expected at entry 2.
    if (static_cast<int>(tomb.TombType) != static_cast<int>(i))
      out.Warning(At(at, "TombType"), "entry " + std::to_string(i) + " holds " + Name(tomb.TombType) +
                                          ": the grid expects each tomb type at the position of its value");
    // Looks back for the first entry of the same type, the one FindTomb returns. The break leaves
    // one warning per duplicate, naming the entry that wins.
    for (size_t j = 0; j < i; ++j)
      if (tombs.Tombs[j].TombType == tomb.TombType) {
        out.Warning(At(at, "TombType"), Name(tomb.TombType) + " is already at entry " + std::to_string(j) +
                                            ", which is the one used");
        break;
      }
  }
  return out.Take();
}

std::vector<DataProblem> CheckLevelList(const LevelSettingsProfile& levels, const TombSettingsProfile* tombs,
                                        const std::string& file) {
  Problems out(file);
  if (levels.Levels.empty()) out.Error("/Levels", "Levels is empty: the game needs at least one grave");
  // A null list has two causes, told apart by the reference: it was left empty, or it names a list
  // that could not be loaded. The levels are checked all the same, without their tomb types.
  if (!tombs)
    out.Error("/TombSettings", levels.TombSettings.empty()
                                   ? "TombSettings is empty: the tomb types of the levels cannot be looked up"
                                   : "TombSettings \"" + levels.TombSettings.path() + "\" cannot be loaded");
  for (size_t i = 0; i < levels.Levels.size(); ++i) CheckEntry(out, levels.Levels[i], i, tombs);
  CheckTexts(out, levels, std::nullopt);
  return out.Take();
}

std::vector<DataProblem> CheckLevel(const LevelSettingsProfile& levels, const TombSettingsProfile* tombs, int level,
                                    const std::string& file) {
  Problems out(file);
  // Everything below indexes Levels with this number, so a level outside the list ends the check
  // with this single error.
  if (level < 0 || level >= static_cast<int>(levels.Levels.size())) {
    out.Error("/Levels", "level " + std::to_string(level) + " is outside the level list (" +
                             std::to_string(levels.Levels.size()) + " entries)");
    return out.Take();
  }
  if (!tombs) out.Error("/TombSettings", "no tomb list: the tomb type of the level cannot be looked up");
  CheckEntry(out, levels.Levels[static_cast<size_t>(level)], static_cast<size_t>(level), tombs);
  if (tombs)
    if (const TombProfileEntity* tomb = tombs->FindTomb(levels.Levels[static_cast<size_t>(level)].TombType)) {
      // Puts a copy of the level's tomb into a list of one, so that CheckTombList can check its
      // looks without reporting the tombs of other levels.
      TombSettingsProfile one;
      one.Tombs.push_back(*tomb);
      for (DataProblem& p : CheckTombList(one, "tomb list")) {
        // The copy sits at entry 0, so any type but Tomb1 would draw a position warning that says
        // nothing about the real list.
        if (p.warning) continue;  // position warnings are about the whole list
        p.file = file;
        // The problem's pointer leads into the one-entry copy, so it is replaced by the level's
        // TombType, the field that chose this tomb.
        p.pointer = At(At("/Levels", static_cast<size_t>(level)), "TombType");
        out.Error(p.pointer, p.message);
      }
    }
  CheckTexts(out, levels, static_cast<size_t>(level));
  return out.Take();
}

// The names given here are also spelled out in the pointers CheckEntry builds, so renaming a field
// means changing both. The bounds on CellId and NextToolPercent are set here and not repeated in
// CheckEntry.
YEWFIELD_RECORD(LevelSettingsProfileEntity) {
  record.Field("TombType", &LevelSettingsProfileEntity::TombType);
  record.Field("ToolsOnLevel", &LevelSettingsProfileEntity::ToolsOnLevel);
  record.Field("CellId", &LevelSettingsProfileEntity::CellId, FieldBounds::AtLeast(0));
  record.Field("FirstTool", &LevelSettingsProfileEntity::FirstTool);
  record.Field("FaceMask", &LevelSettingsProfileEntity::FaceMask);
  record.Field("PatternMask", &LevelSettingsProfileEntity::PatternMask);
  record.Field("GraveFillingPrefabName", &LevelSettingsProfileEntity::GraveFillingPrefabName);
  record.Field("LeafsPrefabName", &LevelSettingsProfileEntity::LeafsPrefabName);
  record.Field("GrassCutStagePrefabName", &LevelSettingsProfileEntity::GrassCutStagePrefabName);
  record.Field("PaintColor", &LevelSettingsProfileEntity::PaintColor);
  record.Field("NextTool", &LevelSettingsProfileEntity::NextTool);
  record.Field("NextToolPercent", &LevelSettingsProfileEntity::NextToolPercent, FieldBounds::Range(0, 100));
  record.Field("CoffinPrefabName", &LevelSettingsProfileEntity::CoffinPrefabName);
}

YEWFIELD_RECORD(TombProfileEntity) {
  record.Field("TombType", &TombProfileEntity::TombType);
  record.Field("NewPrefabName", &TombProfileEntity::NewPrefabName);
  record.Field("ExplosionPrefabName", &TombProfileEntity::ExplosionPrefabName);
  record.Field("OldPrefabName", &TombProfileEntity::OldPrefabName);
  record.Field("NewForSavePrefabName", &TombProfileEntity::NewForSavePrefabName);
}

namespace {
// Passes each problem on at its own place. The problem pointers start at the list's root, so the
// context's pointer is put in front: "/Levels/2/CellId" under a base "/a" becomes
// "/a/Levels/2/CellId".
void ReportAll(Platform::DataFieldContext& ctx, std::vector<DataProblem> problems) {
  const std::string base = ctx.pointer;
  for (DataProblem& p : problems) {
    ctx.pointer = base + p.pointer;
    ctx.Report(std::move(p.message), p.warning);
  }
  // The context belongs to the caller, so its pointer is put back; otherwise later reports would
  // carry the place of the last problem.
  ctx.pointer = base;
}
}  // namespace

YEWFIELD_RECORD(TombSettingsProfile) {
  record.Field("Tombs", &TombSettingsProfile::Tombs);
  record.Check([](const TombSettingsProfile& tombs, Platform::DataFieldContext& ctx) {
    ReportAll(ctx, CheckTombList(tombs));
  });
}

YEWFIELD_RECORD(LevelSettingsProfile) {
  record.Field("Levels", &LevelSettingsProfile::Levels);
  record.Field("Names", &LevelSettingsProfile::Names);
  record.Field("Years", &LevelSettingsProfile::Years);
  record.Field("Textes", &LevelSettingsProfile::Textes);
  record.Field("TombSettings", &LevelSettingsProfile::TombSettings);
  record.Check([](const LevelSettingsProfile& levels, Platform::DataFieldContext& ctx) {
    // The local shared_ptr keeps the tomb list alive while CheckLevelList works with the raw
    // pointer. When there is no list, the null goes through and becomes the "/TombSettings" error.
    std::shared_ptr<const TombSettingsProfile> tombs = levels.TombSettings.Get();
    ReportAll(ctx, CheckLevelList(levels, tombs.get()));
  });
}

}  // namespace Brightwick::Casual::Yewfield
