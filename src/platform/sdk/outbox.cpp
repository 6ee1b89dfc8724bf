/*
 * Turns each event into one line of JSON and stores it in the profile's file, or in _memory when
 * there is no profile folder or the write fails. Lines joins both stores, so a caller need not
 * know where an event went.
 */
#include "platform/sdk/outbox.h"

#include <fstream>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/wall_clock.h"

namespace Platform::Sdk {

Outbox::Outbox(Engine& engine, std::string sdkName) : _engine(engine), _sdkName(std::move(sdkName)) {}

std::filesystem::path Outbox::File() const {
  if (_engine.profileDir().empty()) return {};
  return _engine.profileDir() / "outboxes" / (_sdkName + ".jsonl");
}

void Outbox::Append(const std::string& event, const nlohmann::ordered_json& params) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["time"] = WallClock::FormatUtc(WallClock::Now());
  line["event"] = event;
  line["params"] = params;
  std::string text = line.dump();
  std::filesystem::path file = File();
  if (file.empty()) {
    _memory.push_back(std::move(text));
    return;
  }
  // The error code keeps a failed create from throwing; the stream then fails to open and the
  // check below catches it.
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << text << '\n';
  // Flushing before the check brings a write error out now, while text can still be kept.
  out.flush();
  if (!out) {
    if (!_reportedWriteFailure) Log::Error("the " + _sdkName + " outbox " + file.string() + " cannot be written; its events are kept in memory");
    _reportedWriteFailure = true;
    _memory.push_back(std::move(text));
  }
}

std::vector<std::string> Outbox::Lines() const {
  std::vector<std::string> lines;
  std::filesystem::path file = File();
  if (!file.empty()) {
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
  }
  // Lines in memory follow those of the file.
  lines.insert(lines.end(), _memory.begin(), _memory.end());
  return lines;
}

}  // namespace Platform::Sdk
