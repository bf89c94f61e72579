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
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/KeySession.h"
#include "support/win32/NorukaDriver.h"

namespace {

using namespace std::chrono_literals;
using namespace noruka::test;
using namespace noruka::test::win32;

// Built into the same tree.
std::wstring NorukaPath() { return WindowsPath(NORUKA_EXE); }

std::vector<TranscribedBox> Transcribed(const std::vector<SeenBox>& boxes) {
  std::vector<TranscribedBox> transcribed;
  for (const SeenBox& box : boxes)
    transcribed.push_back({box.StopIcon, Utf8(box.Text)});
  return transcribed;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: KeySessionTranscript.exe SEED STEPS OUTPUT-FILE\n");
    return 2;
  }
  const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
  const std::size_t steps = std::strtoull(argv[2], nullptr, 10);
  std::ofstream out(argv[3], std::ios::binary);
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 2;
  }

  const Noruka noruka(NorukaPath());
  if (!noruka.Started()) {
    std::fprintf(stderr, "noruka.exe showed no window\n");
    return 1;
  }
  // The boxes are closed in turn by each way a user has.
  unsigned closed = 0;
  const auto closeBy = [&closed] {
    static constexpr CloseBy ways[] = {CloseBy::OkButton, CloseBy::Enter, CloseBy::Escape, CloseBy::CloseBox};
    return ways[closed++ % 4];
  };

  const std::vector<SessionStep> session = RandomKeySession(seed, steps);
  for (std::size_t i = 0; i < session.size(); ++i) {
    const SessionStep& step = session[i];
    std::vector<SeenBox> boxes;
    switch (step.What) {
      case SessionStep::Kind::Type:
        noruka.Type("Edit1", step.Text);
        break;
      case SessionStep::Kind::Paste:
        noruka.Paste("Edit1", step.Text);
        break;
      case SessionStep::Kind::Key:
        boxes = noruka.Click(step.Text, closeBy);
        break;
      case SessionStep::Kind::Information:
        boxes = noruka.Menu('z', 'y', 1, closeBy);
        break;
      case SessionStep::Kind::Usage:
        boxes = noruka.Menu('z', 'z', 2, closeBy);
        break;
    }
    out << TranscriptLines(i, step, noruka.DisplayText("Edit1"), noruka.DisplayText("Edit2"),
                           Transcribed(boxes));
  }
  out.close();

  PostMessageW(noruka.Form(), WM_CLOSE, 0, 0);
  const std::optional<DWORD> code = noruka.WaitForExit(10s);
  if (!code.has_value() || *code != 0) {
    std::fprintf(stderr, "noruka.exe did not end with exit code 0\n");
    return 1;
  }
  return 0;
}
