#pragma once
// Runs the built program as a shell would and hands back what it printed, for the tests that
// judge the program from outside (exit codes, log lines, files left in the profile).

#include <cstdio>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace program_runner {

struct Output {
  int code;          // the exit code, -1 when the program did not exit normally
  std::string text;  // stdout and stderr together
};

// `environment` is put before the command ("VAR=value ...").
inline Output RunForOutput(const std::string& args, const std::string& environment = "") {
  std::string command = environment + " " + std::string(YEWFIELD_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string text;
  char buffer[4096];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
  int status = pipe ? pclose(pipe) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

inline int CountLines(const std::string& text, const std::string& containing) {
  int count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) count += line.find(containing) != std::string::npos;
  return count;
}

}  // namespace program_runner
