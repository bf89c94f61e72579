// Child processes for the tests that run the real executable beside display
// servers of their own: start with a changed environment, wait with a time
// limit, stop, and run a command for its output.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace noruka::test {

using Clock = std::chrono::steady_clock;

// Polls `done` until it holds or the time is up.
template <typename Predicate>
bool WaitUntil(Predicate done, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (!done()) {
    if (Clock::now() >= end) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= directories.size();) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    if (::access((directories.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

// The test's own environment changed by `changes`: "NAME=value" sets a
// variable (a later setting of a name replaces the earlier one), a bare
// "NAME" removes it.
inline std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    variables.emplace_back(*variable);
  }
  for (const std::string& change : changes) {
    const std::size_t equals = change.find('=');
    const std::string prefix = change.substr(0, equals) + "=";
    std::erase_if(variables, [&prefix](const std::string& v) { return v.starts_with(prefix); });
    if (equals != std::string::npos) variables.push_back(change);
  }
  return variables;
}

// A child process; killed if the test leaves it running.
class Child {
public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { Stop(SIGKILL, std::chrono::milliseconds(0)); }

  // Starts `arguments` with the environment changed as ChangedEnvironment
  // says; `keepOpen` is a descriptor the child inherits, `directory` its
  // working directory. Whether the program could be run shows in its exit
  // code 127.
  bool Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
             int keepOpen = -1, const std::string& directory = {}) {
    const std::vector<std::string> variables = ChangedEnvironment(environment);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : variables)
      envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      // Nothing outlives the test, even when the test itself is killed.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(127);
      if (keepOpen >= 0) ::fcntl(keepOpen, F_SETFD, 0);
      if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(127);
      ::execvpe(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    return pid_ > 0;
  }

  pid_t Pid() const { return pid_; }
  bool Running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

  // The exit code, or nothing if the child did not exit normally in time.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout) {
    int status = 0;
    const bool ended = WaitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, timeout);
    if (!ended) {
      return std::nullopt;
    }
    pid_ = -1;
    if (!WIFEXITED(status)) {
      ADD_FAILURE() << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
      return std::nullopt;
    }
    return WEXITSTATUS(status);
  }

  // Sends `signalNumber`, waits up to `grace` for the end, then kills.
  void Stop(int signalNumber, std::chrono::milliseconds grace) {
    if (pid_ <= 0) return;
    ::kill(pid_, signalNumber);
    if (!WaitUntil([&] { return ::waitpid(pid_, nullptr, WNOHANG) == pid_; }, grace)) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

private:
  pid_t pid_ = -1;
};

// Runs a command to its end, with the environment changed as
// ChangedEnvironment says; its standard output, or nothing if it failed.
inline std::optional<std::string> RunCommand(const std::vector<std::string>& arguments,
                                             const std::vector<std::string>& environment = {},
                                             const std::string& directory = {}) {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::vector<std::string> variables = ChangedEnvironment(environment);
  std::vector<char*> envp;
  for (const std::string& variable : variables)
    envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  std::string output;
  if (spawned == 0) {
    char buffer[256];
    ssize_t count = 0;
    while ((count = ::read(pipe[0], buffer, sizeof buffer)) > 0) {
      output.append(buffer, static_cast<std::size_t>(count));
    }
  }
  ::close(pipe[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

}  // namespace noruka::test
