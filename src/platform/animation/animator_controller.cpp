/*
 * Turns animator JSON into a shared controller and samples the keyed tracks in it.
 * LoadAnimatorController reads a file, runs the guarded JSON parse and hands the result to
 * ParseAnimatorController, which works down through ReadState, ReadTrack and ReadEvent. The
 * readers pass a `where` path such as "states[1].tracks[0]" down the calls, so whichever one
 * throws can name the field; the loader turns that exception into a log line and null. Parameters
 * are read before states, and `next` and `default` are resolved once the states are in, because
 * those checks look names up in what was stored earlier. Sample depends on the key order that
 * ReadTrack enforces.
 */
#include "platform/animation/animator_controller.h"

#include "platform/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/field_codec.h"
#include "platform/log.h"

namespace Platform {

// ---- sampling ----------------------------------------------------------------------------------

glm::vec4 AnimationTrack::Sample(float t) const {
  // ReadTrack refuses an empty key list, so this covers tracks built in some other way; front()
  // and back() below need at least one key.
  if (keys.empty()) return glm::vec4(0.0f);
  // These two end checks hold the first and last values outside the keyed range. They also set up
  // the search: for a t strictly between the end times there is a key after it and one before it,
  // so `after` and `after - 1` both stay inside the array.
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The last key at or before t.
  auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
  // With keys at 0, 0.5, 0.5 and 1 and t = 0.5, b is the key at 1 and a is the second key at 0.5,
  // so two keys at one time make a jump that shows its new value from that time on.
  const AnimationKey& b = *after;
  const AnimationKey& a = *(after - 1);
  // An active track is stepped whatever its interpolation says, since a blend between 0 and 1
  // would be neither on nor off.
  bool stepped = interpolation == KeyInterpolation::Step || property == AnimatedProperty::Active;
  // The time test keeps the divisor below above zero.
  if (stepped || b.time <= a.time) return a.value;
  float u = (t - a.time) / (b.time - a.time);
  // Eases with zero slope at both keys: u = 0.25 becomes 0.15625, while 0, 0.5 and 1 stay as they
  // are.
  if (interpolation == KeyInterpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
  // Keys (0.2, 10) and (0.6, 20) sampled at 0.3 give u = 0.25, so 12.5 when linear and 11.5625
  // when smooth. Components blend separately, so a rotation from 350 to 10 degrees runs down
  // through 180 rather than over 360.
  return a.value + (b.value - a.value) * u;
}

// Compares exactly, including case, and returns the first match. The parser also uses it to spot
// duplicates and to resolve `next` and `default`.
int AnimatorController::FindState(std::string_view state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

// ---- parsing -----------------------------------------------------------------------------------

namespace {

// Being noreturn lets value-returning readers such as ReadName end in this call without a dummy
// return after it.
[[noreturn]] void ThrowParseError(const std::string& where, const std::string& problem) {
  throw AnimatorControllerError(where + ": " + problem);
}

// Quotes the offending JSON so a designer can find it. Text over 40 characters is cut to 37 plus
// "...", which keeps a whole misplaced array or object out of the log.
std::string Expected(const char* what, const nlohmann::json& got) {
  std::string shown = got.dump();
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  return std::string("expected ") + what + ", got " + JsonTypeName(got) + " " + shown;
}

// Rejects fields the reader does not know, so a misspelt "lenght" is reported, not ignored.
void CheckFields(const nlohmann::json& object, const std::string& where, std::initializer_list<const char*> known) {
  for (auto& item : object.items()) {
    // A plain reference, not a structured binding: clang 14 lets no lambda capture those.
    const std::string& key = item.key();
    // Accepted in the top level, states, tracks and events, the objects that pass through here.
    // The "parameters" object does not, so a "comment" in it is read as a parameter and must be a
    // number.
    if (key == "comment") continue;
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
      ThrowParseError(where.empty() ? key : where + "." + key, "unknown field");
  }
}

// The pointer refers into `object` and lasts no longer than it does. A field written as null is
// still present, so "loop": null fails as a wrong type instead of taking the default.
const nlohmann::json* Optional(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string ReadString(const nlohmann::json& v, const std::string& where) {
  if (!v.is_string()) ThrowParseError(where, Expected("a string", v));
  return v.get<std::string>();
}

float ReadNumber(const nlohmann::json& v, const std::string& where) {
  if (!v.is_number()) ThrowParseError(where, Expected("a number", v));
  // The codec's error does not know where the value sits, so it is rethrown with `where` in front,
  // as the exception type LoadAnimatorController catches.
  try {
    return detail::FiniteNumber<float>(v);  // finite, and within what a float holds
  } catch (const FieldError& e) {
    ThrowParseError(where, e.what());
  }
}

bool ReadBool(const nlohmann::json& v, const std::string& where) {
  if (!v.is_boolean()) ThrowParseError(where, Expected("true or false", v));
  return v.get<bool>();
}

float ReadNormalised(const nlohmann::json& v, const std::string& where) {
  float t = ReadNumber(v, where);
  // Both ends are allowed, so a key or event may sit exactly on the state's start or end.
  if (t < 0.0f || t > 1.0f) ThrowParseError(where, "a normalised time must lie in 0..1, got " + v.dump());
  return t;
}

// Reads between minSize and maxSize numbers; maxSize must not exceed 4, the components of a vec4.
// An error in one number names its index, as in "keys[0][1][2]".
glm::vec4 ReadVector(const nlohmann::json& v, const std::string& where, size_t minSize, size_t maxSize) {
  // The wording fits the two ranges ReadKeyValue asks for, 3 to 3 and 3 to 4; another range would
  // need its own text.
  const char* what = maxSize == 3 ? "an array of 3 numbers" : "an array of 3 or 4 numbers";
  if (!v.is_array() || v.size() < minSize || v.size() > maxSize) ThrowParseError(where, Expected(what, v));
  // The fourth component starts at 1, so a colour given as [1, 0.5, 0] comes out as (1, 0.5, 0,
  // 1).
  glm::vec4 out(0.0f, 0.0f, 0.0f, 1.0f);
  for (size_t i = 0; i < v.size(); ++i) out[static_cast<int>(i)] = ReadNumber(v[i], where + "[" + std::to_string(i) + "]");
  return out;
}

// The spellings accepted in JSON. A new property needs an entry here and a case in ReadKeyValue;
// the order matters just for the list shown in the error message.
const std::pair<const char*, AnimatedProperty> kProperties[] = {
    {"position", AnimatedProperty::Position}, {"rotation", AnimatedProperty::Rotation},
    {"scale", AnimatedProperty::Scale},       {"alpha", AnimatedProperty::Alpha},
    {"colour", AnimatedProperty::Colour},     {"active", AnimatedProperty::Active},
};
const std::pair<const char*, KeyInterpolation> kInterpolations[] = {
    {"linear", KeyInterpolation::Linear}, {"step", KeyInterpolation::Step}, {"smooth", KeyInterpolation::Smooth}};

template <class E, size_t N>
E ReadName(const nlohmann::json& v, const std::string& where, const std::pair<const char*, E> (&names)[N]) {
  // Matching is exact, including case. The list of known names grows as the loop passes them, so
  // it is complete by the time the throw is reached, for example "linear, step, smooth".
  std::string wanted = ReadString(v, where);
  std::string known;
  for (auto& [name, value] : names) {
    if (wanted == name) return value;
    known += (known.empty() ? "" : ", ") + std::string(name);
  }
  ThrowParseError(where, "unknown value \"" + wanted + "\" (one of: " + known + ")");
}

// The property decides what JSON form a key value takes and how it is packed: single numbers and
// booleans go into x with the rest zero, vectors fill from x on.
glm::vec4 ReadKeyValue(const nlohmann::json& v, const std::string& where, AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Scale: return ReadVector(v, where, 3, 3);
    case AnimatedProperty::Colour: return ReadVector(v, where, 3, 4);
    case AnimatedProperty::Alpha: return glm::vec4(ReadNumber(v, where), 0.0f, 0.0f, 0.0f);
    case AnimatedProperty::Active: return glm::vec4(ReadBool(v, where) ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
  }
  // The switch returns for each declared property, so this is reached only by a value outside the
  // enum.
  return glm::vec4(0.0f);
}

AnimationTrack ReadTrack(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) ThrowParseError(where, Expected("an object", j));
  CheckFields(j, where, {"property", "path", "interpolation", "component", "keys"});
  AnimationTrack track;
  const nlohmann::json* property = Optional(j, "property");
  if (!property) ThrowParseError(where + ".property", "missing");
  // Read before the component and the keys, wherever it stands in the JSON, because both are
  // checked against it.
  track.property = ReadName(*property, where + ".property", kProperties);
  if (auto* v = Optional(j, "path")) track.path = ReadString(*v, where + ".path");
  if (auto* v = Optional(j, "interpolation")) track.interpolation = ReadName(*v, where + ".interpolation", kInterpolations);
  if (auto* v = Optional(j, "component")) {
    if (track.property != AnimatedProperty::Alpha && track.property != AnimatedProperty::Colour)
      ThrowParseError(where + ".component", "only alpha and colour tracks name a component");
    track.component = ReadString(*v, where + ".component");
  }
  const nlohmann::json* keys = Optional(j, "keys");
  if (!keys) ThrowParseError(where + ".keys", "missing");
  // At least one key is demanded here so that Sample has a value to hold at both ends; the first
  // key need not be at 0 nor the last at 1.
  if (!keys->is_array() || keys->empty()) ThrowParseError(where + ".keys", Expected("a non-empty array of [time, value]", *keys));
  for (size_t i = 0; i < keys->size(); ++i) {
    std::string at = where + ".keys[" + std::to_string(i) + "]";
    const nlohmann::json& key = (*keys)[i];
    if (!key.is_array() || key.size() != 2) ThrowParseError(at, Expected("[time, value]", key));
    float time = ReadNormalised(key[0], at + "[0]");
    // Sample searches by time, so keys are refused rather than sorted when out of order. Equal
    // times pass, which is how a track jumps in value.
    if (!track.keys.empty() && time < track.keys.back().time) ThrowParseError(at + "[0]", "key times must not go backwards");
    track.keys.push_back({time, ReadKeyValue(key[1], at + "[1]", track.property)});
  }
  return track;
}

AnimationEvent ReadEvent(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) ThrowParseError(where, Expected("an object", j));
  CheckFields(j, where, {"time", "method", "argument"});
  AnimationEvent event;
  const nlohmann::json* time = Optional(j, "time");
  if (!time) ThrowParseError(where + ".time", "missing");
  event.time = ReadNormalised(*time, where + ".time");
  const nlohmann::json* method = Optional(j, "method");
  if (!method) ThrowParseError(where + ".method", "missing");
  event.method = ReadString(*method, where + ".method");
  if (event.method.empty()) ThrowParseError(where + ".method", "must not be empty");
  // Kept as raw JSON of whatever type was written. Leaving it out and writing null come to the
  // same thing, since a default json value is null.
  if (auto* v = Optional(j, "argument")) event.argument = *v;
  return event;
}

AnimatorState ReadState(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) ThrowParseError(where, Expected("an object", j));
  CheckFields(j, where, {"name", "length", "loop", "next", "speed", "speedParameter", "tracks", "events"});
  AnimatorState state;
  const nlohmann::json* name = Optional(j, "name");
  if (!name) ThrowParseError(where + ".name", "missing");
  state.name = ReadString(*name, where + ".name");
  if (state.name.empty()) ThrowParseError(where + ".name", "must not be empty");
  // Absent optional fields leave the defaults of AnimatorState in place, here a length of 1
  // second.
  if (auto* v = Optional(j, "length")) {
    state.length = ReadNumber(*v, where + ".length");
    if (!(state.length > 0.0f)) ThrowParseError(where + ".length", "must be more than 0 seconds, got " + v->dump());
  }
  if (auto* v = Optional(j, "loop")) state.loop = ReadBool(*v, where + ".loop");
  // Just the name is stored for now, as the target may be a state not yet read;
  // ParseAnimatorController fills in nextIndex later.
  if (auto* v = Optional(j, "next")) state.next = ReadString(*v, where + ".next");
  if (auto* v = Optional(j, "speed")) state.speed = ReadNumber(*v, where + ".speed");
  if (auto* v = Optional(j, "speedParameter")) state.speedParameter = ReadString(*v, where + ".speedParameter");
  if (auto* v = Optional(j, "tracks")) {
    if (!v->is_array()) ThrowParseError(where + ".tracks", Expected("an array", *v));
    for (size_t i = 0; i < v->size(); ++i) state.tracks.push_back(ReadTrack((*v)[i], where + ".tracks[" + std::to_string(i) + "]"));
  }
  if (auto* v = Optional(j, "events")) {
    if (!v->is_array()) ThrowParseError(where + ".events", Expected("an array", *v));
    for (size_t i = 0; i < v->size(); ++i) state.events.push_back(ReadEvent((*v)[i], where + ".events[" + std::to_string(i) + "]"));
    // Events, unlike keys, may be written in any order. The stable sort keeps file order for equal
    // times, so two events at 1.0 stay in the order the designer gave.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return state;
}

}  // namespace

std::shared_ptr<const AnimatorController> ParseAnimatorController(const nlohmann::json& json, const std::string& name) {
  if (!json.is_object()) ThrowParseError("(top level)", Expected("an object", json));
  CheckFields(json, "", {"default", "parameters", "states"});
  auto controller = std::make_shared<AnimatorController>();
  controller->name = name;

  // Must come before the states, whose speedParameter is checked against this map. Names are free
  // here, so there is no CheckFields call; values must be numbers.
  if (auto* v = Optional(json, "parameters")) {
    if (!v->is_object()) ThrowParseError("parameters", Expected("an object of name: number", *v));
    for (auto& [key, value] : v->items()) controller->parameters[key] = ReadNumber(value, "parameters." + key);
  }

  const nlohmann::json* states = Optional(json, "states");
  if (!states) ThrowParseError("states", "missing");
  if (!states->is_array() || states->empty()) ThrowParseError("states", Expected("a non-empty array of states", *states));
  for (size_t i = 0; i < states->size(); ++i) {
    std::string where = "states[" + std::to_string(i) + "]";
    AnimatorState state = ReadState((*states)[i], where);
    // Tested before the state is added, or it would find itself. Unique names are what make a
    // lookup by name in `next` and `default` unambiguous.
    if (controller->FindState(state.name) >= 0) ThrowParseError(where + ".name", "a second state named \"" + state.name + "\"");
    if (!state.speedParameter.empty() && !controller->parameters.contains(state.speedParameter))
      ThrowParseError(where + ".speedParameter", "no parameter named \"" + state.speedParameter + "\" in \"parameters\"");
    controller->states.push_back(std::move(state));
  }
  // A second pass, so a state can lead to a later one or to itself. With states A, B, C and A's
  // next set to "C", A gets nextIndex 2; an empty `next` keeps -1.
  for (size_t i = 0; i < controller->states.size(); ++i) {
    AnimatorState& state = controller->states[i];
    if (state.next.empty()) continue;
    state.nextIndex = controller->FindState(state.next);
    if (state.nextIndex < 0) ThrowParseError("states[" + std::to_string(i) + "].next", "no state named \"" + state.next + "\"");
  }

  // Without this field defaultState stays 0, a valid index because the state list was required to
  // be non-empty.
  if (auto* v = Optional(json, "default")) {
    std::string wanted = ReadString(*v, "default");
    controller->defaultState = controller->FindState(wanted);
    if (controller->defaultState < 0) ThrowParseError("default", "no state named \"" + wanted + "\"");
  }
  return controller;
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Animator controller " + file.string() + ": cannot be read");
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The guarded parse of designer data: malformed text, too deep nesting and numbers out of
  // range are one problem, never an exception.
  Loaded<nlohmann::json> json = Resources::ParseJson(text.str(), file.string());
  if (!json) {
    Log::Error("Animator controller " + file.string() + ": not valid JSON (" + json.problem->message + ")");
    return nullptr;
  }
  try {
    // The path becomes the controller's name. Parsing throws at the first bad field, so one error
    // is logged per load and a half-built controller is dropped.
    return ParseAnimatorController(*json.value, file.string());
  } catch (const AnimatorControllerError& e) {
    Log::Error("Animator controller " + file.string() + ": " + e.what());
    return nullptr;
  }
}

}  // namespace Platform
