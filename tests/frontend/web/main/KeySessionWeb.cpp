// The random key session of a seed for the page, in two halves around the
// browser, so that the session and its transcript come from the one shared
// generator (support/KeySession.h) and not from a copy in the test's Python:
//
//   KeySessionWeb steps SEED STEPS STEPS-FILE
//       the session's steps, one a line: "type|paste|key|information|usage"
//       and the step's text in hex
//   KeySessionWeb transcript SEED STEPS RESULTS-FILE OUTPUT-FILE
//       the transcript, from what the page showed after each step: lines
//       "entry HEX", "memory HEX", "notice HEX" or "error HEX", and "end"
//
// Run under node with the real file system (-sNODERAWFS).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/KeySession.h"

namespace {

using noruka::test::SessionStep;
using noruka::test::TranscribedBox;

std::string Hex(const std::string& text) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return out;
}

const char* KindName(SessionStep::Kind kind) {
  switch (kind) {
    case SessionStep::Kind::Type:
      return "type";
    case SessionStep::Kind::Paste:
      return "paste";
    case SessionStep::Kind::Key:
      return "key";
    case SessionStep::Kind::Information:
      return "information";
    case SessionStep::Kind::Usage:
      return "usage";
  }
  return "";
}

struct StepResult {
  std::string entry;
  std::string memory;
  std::vector<TranscribedBox> boxes;
};

// What the page showed, step by step, played back to WriteTranscript.
class RecordedPage {
public:
  explicit RecordedPage(std::vector<StepResult> results) : results_(std::move(results)) {}
  void Type(const std::string&) {}
  void Paste(const std::string&) {}
  bool Key(const std::string&) { return true; }
  void Information() {}
  void Usage() {}
  // WriteTranscript asks for a step's boxes first, then for its displays.
  std::vector<TranscribedBox> Boxes() {
    current_ = next_++;
    return Current().boxes;
  }
  std::string Entry() { return Current().entry; }
  std::string Memory() { return Current().memory; }

private:
  const StepResult& Current() {
    static const StepResult kMissing{"<no result>", "<no result>", {}};
    return current_ < results_.size() ? results_[current_] : kMissing;
  }
  std::vector<StepResult> results_;
  std::size_t next_ = 0;
  std::size_t current_ = 0;
};

std::vector<StepResult> ReadResults(const char* path) {
  std::vector<StepResult> results;
  std::ifstream in(path, std::ios::binary);
  StepResult step;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string what;
    std::string hex;
    fields >> what >> hex;
    if (what == "entry") step.entry = FromHex(hex);
    if (what == "memory") step.memory = FromHex(hex);
    if (what == "notice" || what == "error") step.boxes.push_back({what == "error", FromHex(hex)});
    if (what == "end") {
      results.push_back(step);
      step = {};
    }
  }
  return results;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "steps" && argc == 5) {
    std::ofstream out(argv[4], std::ios::binary);
    const auto steps = static_cast<std::size_t>(std::strtoull(argv[3], nullptr, 10));
    for (const SessionStep& step :
         noruka::test::RandomKeySession(std::strtoull(argv[2], nullptr, 10), steps)) {
      out << KindName(step.What) << " " << Hex(step.Text) << "\n";
    }
    return out ? 0 : 1;
  }
  if (mode == "transcript" && argc == 6) {
    char* transcriptArguments[] = {argv[0], argv[2], argv[3], argv[5]};
    auto run = noruka::test::TranscriptArguments(4, transcriptArguments, "KeySessionWeb");
    if (!run) return 1;
    RecordedPage page(ReadResults(argv[4]));
    return noruka::test::WriteTranscript(*run, page) ? 0 : 1;
  }
  std::fprintf(stderr,
               "usage: KeySessionWeb steps SEED STEPS STEPS-FILE\n"
               "       KeySessionWeb transcript SEED STEPS RESULTS-FILE OUTPUT-FILE\n");
  return 2;
}
