#pragma once
// Outbox: where an outside analytics SDK stand-in puts what it would have sent. One outbox per
// SDK; each event is one JSON line: the time stamp from the wall clock, the SDK's own event
// name and its parameters in the order the SDK was given them.
//
//   {"time":"2026-01-01T09:00:01.500Z","event":"level_start","params":{"level":7}}
//
// With a profile folder (Engine::profileDir()) the lines are appended to
// "<profile>/outboxes/<sdk>.jsonl" and flushed line by line; without one (tests) they are kept
// in memory. A file that cannot be written is reported once and the line is kept in memory.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {
class Engine;
}

namespace Platform::Sdk {

class Outbox {
 public:
  Outbox(Engine& engine, std::string sdkName);

  // Appends one event line.
  void Append(const std::string& event, const nlohmann::ordered_json& params = nlohmann::ordered_json::object());
  // Every line of this outbox, oldest first (read back from the file when there is one).
  std::vector<std::string> Lines() const;
  // "<profile>/outboxes/<sdk>.jsonl", or empty without a profile folder.
  std::filesystem::path File() const;

 private:
  Engine& _engine;
  std::string _sdkName;
  std::vector<std::string> _memory;
  bool _reportedWriteFailure = false;
};

}  // namespace Platform::Sdk
