// Runs a program as a child process with an environment of the test's choosing, collects what it
// writes, and never lets it outlive the test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where a child's standard output and error go, when not to the pipes the test reads.
struct ChildStreams {
  std::string outputFile;              // standard output written to this file (such as /dev/full)
  std::vector<int> closedDescriptors;  // of 0, 1 and 2: left closed, as `2>&-` leaves them
};

class ChildProcess {
 public:
  // Starts `program` with no arguments and exactly the variables of `environment` ("NAME=value").
  ChildProcess(const std::string& program, const std::vector<std::string>& environment);
  // The same with the words of `arguments` after the program's name, and the standard streams
  // set up as `streams` says.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, const ChildStreams& streams = {});
  // Kills the child if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Collects output until `text` has appeared on standard error; false when the child ended or
  // `limit` passed first.
  bool WaitForError(const std::string& text, std::chrono::milliseconds limit);
  // The same for standard output.
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit);
  // Collects output until the child ends, and gives its exit code; nothing when it was ended by a
  // signal or still ran after `limit` (it is then killed).
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  void Signal(int signal);
  // Collects output until the child has a handler of its own for `signal` (Linux's
  // /proc/PID/status), as SDL has for SIGTERM once it has started; false when the child ended or
  // `limit` passed first. A signal sent before then would end the child instead.
  bool WaitUntilCatching(int signal, std::chrono::milliseconds limit);

  const std::string& Output() const { return output_; }
  const std::string& Errors() const { return errors_; }
  pid_t Id() const { return pid_; }

 private:
  // Reads whatever the child has written, waiting at most `limit` for something to arrive.
  void Collect(std::chrono::milliseconds limit);
  // Collects output until `done()` holds; false when the child ended or `limit` passed first.
  bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  int outPipe_ = -1;
  int errPipe_ = -1;
  bool outOpen_ = true;  // until the child's end of the pipe is closed
  bool errOpen_ = true;
  std::string output_;
  std::string errors_;
};

// The variables a child needs to run at all here (PATH, the sanitizers' options), HOME a scratch
// folder of the test program's own (no XDG_CONFIG_HOME, so settings go under it), and none that
// says where a display is.
std::vector<std::string> PlainEnvironment();
