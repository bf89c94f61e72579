// Plays the random key session of a seed on the real noruka.exe, started here
// in the same Wine prefix and display, and writes its transcript: the two
// displays after every step and every box a step showed. The Qt front-end's
// program of the same name writes the same transcript for the same seed
// (compare-key-sessions.sh compares them).
//
//   KeySessionTranscript.exe SEED STEPS OUTPUT-FILE
// Exit code 0 when the session ran to its end and noruka.exe then closed with
// exit code 0.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/KeySession.h"
#include "support/win32/NorukaDriver.h"

namespace {

using namespace std::chrono_literals;
using namespace noruka::test;
using namespace noruka::test::win32;

// Built into the same tree.
std::wstring NorukaPath() { return WindowsPath(NORUKA_EXECUTABLE); }

// noruka.exe as the session plays it.
class Win32FrontEnd {
public:
  explicit Win32FrontEnd(const Noruka& noruka) : noruka_(noruka) {}

  void Type(const std::string& text) { noruka_.Type("Edit1", text); }
  void Paste(const std::string& text) { noruka_.Paste("Edit1", text); }
  bool Key(const std::string& caption) {
    shown_ = noruka_.Click(caption, closeBy_);
    return true;
  }
  void Information() { shown_ = noruka_.Menu('z', 'y', 1, closeBy_); }
  void Usage() { shown_ = noruka_.Menu('z', 'z', 2, closeBy_); }

  std::vector<TranscribedBox> Boxes() {
    std::vector<TranscribedBox> transcribed;
    for (const SeenBox& box : shown_)
      transcribed.push_back({box.HasIcon, Utf8(box.Text)});
    shown_.clear();
    return transcribed;
  }
  std::string Entry() const { return noruka_.DisplayText("Edit1"); }
  std::string Memory() const { return noruka_.DisplayText("Edit2"); }

private:
  const Noruka& noruka_;
  // The boxes are closed in turn by each way a user has.
  unsigned closed_ = 0;
  std::function<CloseBy()> closeBy_ = [this] {
    static constexpr CloseBy ways[] = {CloseBy::OkButton, CloseBy::Enter, CloseBy::Escape, CloseBy::CloseBox};
    return ways[closed_++ % 4];
  };
  std::vector<SeenBox> shown_;
};

}  // namespace

int main(int argc, char* argv[]) {
  std::optional<TranscriptRun> run = TranscriptArguments(argc, argv, "KeySessionTranscript.exe");
  if (!run) return 2;

  const Noruka noruka(NorukaPath());
  if (!noruka.Started()) {
    std::fprintf(stderr, "noruka.exe showed no window\n");
    return 1;
  }
  Win32FrontEnd frontEnd(noruka);
  const bool written = WriteTranscript(*run, frontEnd);

  PostMessageW(noruka.Form(), WM_CLOSE, 0, 0);
  const std::optional<DWORD> code = noruka.WaitForExit(10s);
  if (!code.has_value() || *code != 0) {
    std::fprintf(stderr, "noruka.exe did not end with exit code 0\n");
    return 1;
  }
  return written ? 0 : 1;
}
