#pragma once
// An animator controller: the state machine an Animator plays. Shared, immutable once read.
// Designers write it as JSON under assets/resources/animators/<name>.json:
//
//   {
//     "default": "IdleWindow",                 // entered on enable; the first state if absent
//     "parameters": {"FadeSpeed": 1.0},        // float parameters and their start values
//     "states": [
//       {
//         "name": "ShowWindow",
//         "length": 0.25,                      // seconds at speed 1 (> 0; 1 if absent)
//         "loop": false,
//         "next": "IdleWindow",                // entered when a non-looping state ends
//         "speed": 1.0,
//         "speedParameter": "FadeSpeed",       // a declared parameter that multiplies speed
//         "tracks": [
//           {"property": "scale", "path": "Panel", "interpolation": "smooth",
//            "keys": [[0, [0.8, 0.8, 0.8]], [1, [1, 1, 1]]]}
//         ],
//         "events": [{"time": 1.0, "method": "OnShown", "argument": "optional"}]
//       }
//     ]
//   }
//
// Key and event times are normalised: 0 is the state's start, 1 its end, so changing a
// state's length rescales everything in it. Track properties and their key values:
//   position, rotation (Euler degrees), scale   local pose, [x, y, z]
//   alpha                                        a number, to IAlphaTarget components
//   colour                                       [r, g, b] or [r, g, b, a], to IColourTarget
//   active                                       true/false (always stepped), SetActive
// "path" names a descendant of the animator's object ("" = the object itself); "component"
// (alpha and colour only) limits the track to components of that registered type. Keys are
// interpolated "linear" (default), "step" or "smooth" (eased in and out between keys).
// Event methods are called by name on the animator object's components (SendMessage).
// A field of an unknown name is an error, except "comment".

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace Platform {

enum class AnimatedProperty : int { Position, Rotation, Scale, Alpha, Colour, Active };
enum class KeyInterpolation : int { Linear, Step, Smooth };

struct AnimationKey {
  float time;       // normalised
  glm::vec4 value;  // x for alpha and active, xyz for vectors, rgba for colours
};

struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  KeyInterpolation interpolation = KeyInterpolation::Linear;
  std::string component;
  std::vector<AnimationKey> keys;  // at least one, times non-decreasing

  // The value at a normalised time; before the first key the first value, after the last the
  // last value.
  glm::vec4 Sample(float normalizedTime) const;
};

struct AnimationEvent {
  float time = 0;  // normalised
  std::string method;
  nlohmann::json argument;  // null: the method takes none
};

struct AnimatorState {
  std::string name;
  float length = 1;
  bool loop = false;
  std::string next;
  int nextIndex = -1;  // resolved `next`; -1 = none
  float speed = 1;
  std::string speedParameter;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time
};

struct AnimatorController {
  std::string name;    // for messages: the file it came from
  std::vector<AnimatorState> states;
  int defaultState = 0;
  std::map<std::string, float, std::less<>> parameters;

  // Index of the state of that name, or -1.
  int FindState(std::string_view state) const;
};

// A controller that does not read: the message names the field ("states[1].length: ...").
class AnimatorControllerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds a controller from its JSON; throws AnimatorControllerError naming the bad field.
// `name` is used in later messages (the file, or a resource name).
std::shared_ptr<const AnimatorController> ParseAnimatorController(const nlohmann::json& json, const std::string& name);

// Reads and parses a controller file. On any problem (missing file, bad JSON, bad field) it
// logs one error naming the file and the field and returns null.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& file);

}  // namespace Platform
