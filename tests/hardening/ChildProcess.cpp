#include "tests/hardening/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

void ThrowSystemError(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// A home folder of the test program's own, so that a game it starts never reads or writes the
// developer's settings; made on first use, removed when the test program ends.
const std::string& ScratchHome() {
  static const struct Home {
    std::string path = (std::filesystem::temp_directory_path() / "quilvane-home-XXXXXX").string();
    Home() {
      if (mkdtemp(path.data()) == nullptr)
        ThrowSystemError("Cannot make a scratch home folder");
    }
    ~Home() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } home;
  return home.path;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& environment)
    : ChildProcess(program, {}, environment) {}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment,
                           const ChildStreams& streams) {
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    ThrowSystemError("pipe");
  // Everything exec needs is made before the fork: the child only duplicates and executes.
  std::vector<char*> envp;
  for (const std::string& variable : environment)
    envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_ = fork();
  if (pid_ < 0)
    ThrowSystemError("fork");
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (!streams.outputFile.empty()) {
      const int file = open(streams.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (file < 0 || dup2(file, STDOUT_FILENO) < 0)
        _exit(127);
      close(file);
    }
    for (int fd : streams.closedDescriptors) close(fd);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  outPipe_ = out[0];
  errPipe_ = err[0];
}

ChildProcess::~ChildProcess() {
  if (!ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
  close(outPipe_);
  close(errPipe_);
}

void ChildProcess::Collect(std::chrono::milliseconds limit) {
  // A pipe at its end is left out of the poll (a negative descriptor is ignored).
  pollfd fds[] = {{outOpen_ ? outPipe_ : -1, POLLIN, 0}, {errOpen_ ? errPipe_ : -1, POLLIN, 0}};
  if (poll(fds, 2, static_cast<int>(limit.count())) <= 0)
    return;
  for (int i = 0; i < 2; ++i) {
    if (!(fds[i].revents & (POLLIN | POLLHUP)))
      continue;
    char buffer[4096];
    const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
    if (n > 0)
      (i == 0 ? output_ : errors_).append(buffer, static_cast<std::size_t>(n));
    else if (n == 0)
      (i == 0 ? outOpen_ : errOpen_) = false;
  }
}

bool ChildProcess::WaitForError(const std::string& text, std::chrono::milliseconds limit) {
  return WaitUntil([&] { return errors_.find(text) != std::string::npos; }, limit);
}

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
  return WaitUntil([&] { return output_.find(text) != std::string::npos; }, limit);
}

bool ChildProcess::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    if (ended_ || Clock::now() >= deadline)
      return false;
    Collect(std::chrono::milliseconds(50));
    if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_)
      ended_ = true;
  }
  return true;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!ended_ && Clock::now() < deadline) {
    Collect(std::chrono::milliseconds(50));
    if (waitpid(pid_, &status_, WNOHANG) == pid_)
      ended_ = true;
  }
  if (!ended_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
    ended_ = true;
    return std::nullopt;
  }
  // What the child wrote just before it ended may still be in the pipes.
  const auto drained = Clock::now() + std::chrono::seconds(2);
  while ((outOpen_ || errOpen_) && Clock::now() < drained) Collect(std::chrono::milliseconds(50));
  if (!WIFEXITED(status_))
    return std::nullopt;
  return WEXITSTATUS(status_);
}

void ChildProcess::Signal(int signal) {
  if (!ended_)
    kill(pid_, signal);
}

bool ChildProcess::WaitUntilCatching(int signal, std::chrono::milliseconds limit) {
  const auto catching = [this, signal] {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.starts_with("SigCgt:"))
        return ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1) != 0;
    return false;
  };
  return WaitUntil(catching, limit);
}

std::vector<std::string> PlainEnvironment() {
  std::vector<std::string> environment;
  for (const char* name : {"PATH", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  environment.push_back("HOME=" + ScratchHome());
  return environment;
}
