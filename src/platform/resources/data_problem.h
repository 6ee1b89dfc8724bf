#pragma once
// Problems found in designer data, and the field context that readers of designer data share.
//
// A DataProblem names the file (relative to the data root, "resources/prefabs/coin.json"),
// the JSON pointer of the value inside it ("/children/0/components/1/Speed") and what is
// wrong, naming the field. Loaders collect problems instead of stopping at the first, so a
// check of the data can list them all; the game logs each one once.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/field_codec.h"

namespace Platform {

struct DataProblem {
  std::string file;     // relative to the data root; empty until a caller fills it in
  std::string pointer;  // JSON pointer inside the file; empty for the file as a whole
  std::string message;  // what is wrong, naming the field
  bool warning = false;

  // "resources/prefabs/coin.json at /components/0/Speed: Spinner field \"Speed\": expected ..."
  std::string ToString() const;
  // Writes the problem to the engine log (error, or warning).
  void Log() const;
};

// Escapes one JSON pointer token ('~' -> "~0", '/' -> "~1").
std::string EscapePointerToken(std::string_view token);
std::string AppendPointer(const std::string& pointer, std::string_view token);
std::string AppendPointer(const std::string& pointer, size_t index);

// A field context that knows where the value being read sits. Readers of nested values
// (records inside records, listener lists) extend `pointer` while they read and report their
// problems here instead of throwing, so one bad nested field costs one message.
class DataFieldContext : public FieldContext {
 public:
  std::string file;     // of the value being read
  std::string pointer;  // of the value being read

  // Records a problem at the current pointer.
  virtual void Report(std::string message, bool warning = false) = 0;
  // Unknown keys in a record: an error in templates, a warning in assets.
  virtual bool UnknownFieldsAreErrors() const = 0;
  // A check that only a full validation runs (does the template a field names exist?). Its
  // problems without a file are placed at the pointer where the check was asked for.
  virtual void CheckLater(std::function<std::vector<DataProblem>()> check) = 0;
};

// Appends a token to the context's pointer for as long as it lives.
class PointerScope {
 public:
  PointerScope(DataFieldContext& ctx, std::string_view token) : _ctx(ctx), _saved(ctx.pointer) {
    ctx.pointer = AppendPointer(ctx.pointer, token);
  }
  PointerScope(DataFieldContext& ctx, size_t index) : _ctx(ctx), _saved(ctx.pointer) {
    ctx.pointer = AppendPointer(ctx.pointer, index);
  }
  ~PointerScope() { _ctx.pointer = std::move(_saved); }
  PointerScope(const PointerScope&) = delete;
  PointerScope& operator=(const PointerScope&) = delete;

 private:
  DataFieldContext& _ctx;
  std::string _saved;
};

// Collects problems into a list; references are refused (records and assets hold none).
class CollectingFieldContext : public DataFieldContext {
 public:
  CollectingFieldContext(std::string file, bool unknownFieldsAreErrors)
      : _unknownAreErrors(unknownFieldsAreErrors) {
    this->file = std::move(file);
  }
  void DeferReference(const std::string& path, std::function<void(SceneObject&)>) override {
    throw FieldError("a reference (@" + path + ") is not allowed here; only templates hold references");
  }
  void Report(std::string message, bool warning = false) override {
    problems.push_back({file, pointer, std::move(message), warning});
  }
  bool UnknownFieldsAreErrors() const override { return _unknownAreErrors; }
  void CheckLater(std::function<std::vector<DataProblem>()> check) override {
    laterChecks.push_back({pointer, std::move(check)});
  }
  // Runs the checks asked for while reading, appending their problems.
  void RunLaterChecks();

  std::vector<DataProblem> problems;
  struct LaterCheck {
    std::string pointer;
    std::function<std::vector<DataProblem>()> check;
  };
  std::vector<LaterCheck> laterChecks;

 private:
  bool _unknownAreErrors;
};

bool HasErrors(const std::vector<DataProblem>& problems);
// Drops repeated problems (the same asset checked through two references), keeping order.
void RemoveDuplicateProblems(std::vector<DataProblem>& problems);

}  // namespace Platform
