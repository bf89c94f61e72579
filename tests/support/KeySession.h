#pragma once

// One random key session, the same for a seed on every platform, and the
// transcript that a front-end writes while it plays the session: its two
// displays after every step and every box that the step showed. Two
// front-ends that write the same transcript for a seed are one calculator to
// their user. Standard C++ only: the Qt front-end's test and the driver of
// the Win32 program share it.
//
// The generator draws with std::mt19937_64 and plain remainders (no
// distribution classes, whose results differ between standard libraries).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace noruka::test {

struct SessionStep {
  enum class Kind {
    Type,         // the entry display's whole text replaced by typing `Text`
    Paste,        // the entry display's whole text replaced by pasting `Text`
    Key,          // the key with the caption `Text` clicked
    Information,  // the menu command 型式情報
    Usage,        // the menu command 使用のススメ
  };
  Kind What = Kind::Key;
  std::string Text;
};

// A box as the transcript shows it: the error box or a notice, and its text.
struct TranscribedBox {
  bool Error = false;
  std::string Text;
};

namespace session_detail {

inline const char* const kKeys[] = {"足", "引", "掛", "割", "答", "消", "記", "出", "忘"};
inline const char* const kZeros[] = {"0", "0", "0", "0.0", "00", "-0", " 0", "0 ", ".", "+0", "0E5"};
inline const char* const kNotNumbers[] = {"",      "abc",   "1,000",    "1 000", "--1",  "+-1", "- 1",
                                          "1.2.3", "1e5e5", "INF",      "NAN",   "0x10", "$10", "1d5",
                                          "E5",    "%s%n",  "<b>1</b>", "&amp;", "12abc"};
inline const char* const kLarge[] = {"1E308",
                                     "-1E308",
                                     "1E300",
                                     "1E10",
                                     "1E-10",
                                     "1E-300",
                                     "1E400",
                                     "1E5000",
                                     "1.7976931348623157E308",
                                     "4.94065645841247E-324",
                                     "999999999999999.5",
                                     "99.995",
                                     "0.005"};
// Typed characters beyond ASCII: full-width digits, the ideographic space,
// Japanese, Latin letters with marks, a no-break and a zero-width space.
inline const char* const kNonAscii[] = {"１", "２３", "　",     "日本語", "ノルカ", "é",
                                        "ß",  "€",    "\u00A0", "\u200B", "－１"};

// Rows that one user of the generator draws on besides the shared tables,
// for texts only its own front-end is checked with. Empty, the draws are the
// shared session's.
struct ExtraTexts {
  std::vector<std::string> Zeros, NotNumbers, Large, NonAscii;
};

// The decimal mark defaults to the point: the shared session does not change
// it; a caller that does passes the current one.
class Generator {
public:
  explicit Generator(std::uint64_t seed, ExtraTexts extra = {}) : random_(seed), extra_(std::move(extra)) {}

  unsigned Pick(unsigned n) { return static_cast<unsigned>(random_() % n); }
  template <std::size_t N>
  std::string Pick(const char* const (&words)[N]) {
    return words[Pick(static_cast<unsigned>(N))];
  }
  // A row of the table or of the extra rows (one draw, as without them).
  template <std::size_t N>
  std::string Pick(const char* const (&words)[N], const std::vector<std::string>& more) {
    if (more.empty()) return Pick(words);
    const unsigned i = Pick(static_cast<unsigned>(N + more.size()));
    return i < N ? std::string(words[i]) : more[i - N];
  }

  std::string Number(char decimalMark = '.') {
    std::string text;
    const unsigned sign = Pick(6);
    if (sign == 0) text += '-';
    if (sign == 1) text += '+';
    const unsigned integerDigits = Pick(8) == 0 ? Pick(22) : Pick(5);
    for (unsigned i = 0; i < integerDigits; ++i)
      text += static_cast<char>('0' + Pick(10));
    if (Pick(2) == 0) {
      text += decimalMark;
      const unsigned decimals = Pick(6);
      for (unsigned i = 0; i < decimals; ++i)
        text += static_cast<char>('0' + Pick(10));
    }
    if (text.empty() || text == "-" || text == "+") text += static_cast<char>('1' + Pick(9));
    if (Pick(5) == 0) {
      text += Pick(2) == 0 ? 'E' : 'e';
      if (Pick(2) == 0) text += '-';
      text += std::to_string(Pick(3) == 0 ? Pick(330) : Pick(20));
    }
    return text;
  }

  std::string NonAscii() { return Pick(kNonAscii, extra_.NonAscii); }

  std::string Short(char decimalMark = '.') {
    switch (Pick(12)) {
      case 0:
        return Pick(kZeros, extra_.Zeros);
      case 1:
        return Pick(kNotNumbers, extra_.NotNumbers);
      case 2:
        return Pick(kLarge, extra_.Large);
      case 3:
        return NonAscii();
      case 4: {
        // One draw after the other: the operands of one expression are drawn
        // in an order each compiler chooses (GCC and clang differ).
        const std::string leading(Pick(3), ' ');
        const std::string number = Number(decimalMark);
        const std::string trailing(Pick(3), ' ');
        return leading + number + trailing;
      }
      default:
        return Number(decimalMark);
    }
  }

  // Most pastes are short; some pass 32,767 characters, the usual default
  // limit of a text field (the displays have none).
  std::string Pasted(char decimalMark = '.') {
    const std::size_t length = Pick(4) == 0 ? 30000 + Pick(10000) : Pick(300);
    switch (Pick(6)) {
      case 0:
        return std::string(length, '9');
      case 1:
        return std::string(length, ' ') + Number(decimalMark);
      case 2:
        return std::string("0") + decimalMark + std::string(length, '0') + "1";
      case 3:
        return "1" + std::string(length, '0') + "E-" + std::to_string(length);
      case 4: {
        std::string text;
        while (text.size() < length)
          text += NonAscii();
        return text;
      }
      default: {
        std::string text;
        while (text.size() < length)
          text += static_cast<char>(' ' + Pick(95));
        return text;
      }
    }
  }

private:
  std::mt19937_64 random_;
  ExtraTexts extra_;
};

// Texts longer than this stand in the transcript as their length and hash.
inline constexpr std::size_t kWholeTextUpTo = 160;

inline std::string Quoted(const std::string& text) {
  if (text.size() <= kWholeTextUpTo) return "\"" + text + "\"";
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (const char byte : text) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ULL;
  }
  std::ostringstream out;
  out << "<" << text.size() << " bytes, " << text.substr(0, 24) << "..., fnv1a " << std::hex << hash << ">";
  return out.str();
}

}  // namespace session_detail

// `steps` steps for the seed: about half of them key clicks, the rest texts
// typed or pasted into the entry and, now and then, a menu notice.
inline std::vector<SessionStep> RandomKeySession(std::uint64_t seed, std::size_t steps) {
  session_detail::Generator generator(seed);
  std::vector<SessionStep> session;
  session.reserve(steps);
  while (session.size() < steps) {
    const unsigned kind = generator.Pick(100);
    if (kind < 52) {
      session.push_back({SessionStep::Kind::Key, generator.Pick(session_detail::kKeys)});
    } else if (kind < 92) {
      session.push_back({SessionStep::Kind::Type, generator.Short()});
    } else if (kind < 97) {
      session.push_back({SessionStep::Kind::Paste, generator.Pasted()});
    } else if (kind < 99) {
      session.push_back({SessionStep::Kind::Information, {}});
    } else {
      session.push_back({SessionStep::Kind::Usage, {}});
    }
  }
  return session;
}

// One step's lines of the transcript.
inline std::string TranscriptLines(std::size_t index, const SessionStep& step, const std::string& entry,
                                   const std::string& memory, const std::vector<TranscribedBox>& boxes) {
  using session_detail::Quoted;
  std::ostringstream out;
  out << index << " ";
  switch (step.What) {
    case SessionStep::Kind::Type:
      out << "type " << Quoted(step.Text);
      break;
    case SessionStep::Kind::Paste:
      out << "paste " << Quoted(step.Text);
      break;
    case SessionStep::Kind::Key:
      out << "key " << step.Text;
      break;
    case SessionStep::Kind::Information:
      out << "menu 型式情報";
      break;
    case SessionStep::Kind::Usage:
      out << "menu 使用のススメ";
      break;
  }
  out << "\n  entry " << Quoted(entry) << "  memory " << Quoted(memory) << "\n";
  for (const TranscribedBox& box : boxes)
    out << "  " << (box.Error ? "error box " : "notice ") << Quoted(box.Text) << "\n";
  return out.str();
}

// What a transcript program is told: KeySessionTranscript SEED STEPS OUTPUT-FILE.
struct TranscriptRun {
  std::uint64_t Seed = 0;
  std::size_t Steps = 0;
  std::ofstream Out;
};

// The run that the command line names, or nothing after saying on the
// standard error what is wrong with it.
inline std::optional<TranscriptRun> TranscriptArguments(int argc, char* argv[], const char* program) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SEED STEPS OUTPUT-FILE\n", program);
    return std::nullopt;
  }
  TranscriptRun run;
  run.Seed = std::strtoull(argv[1], nullptr, 10);
  run.Steps = static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10));
  run.Out.open(argv[3], std::ios::binary);
  if (!run.Out) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return std::nullopt;
  }
  return run;
}

// Plays the run's session on a front-end and writes its transcript. The
// front-end plays a step with Type(text), Paste(text), Key(caption) (false
// when no key has the caption), Information() and Usage(); Boxes() gives the
// boxes that the step showed (closed again by then), Entry() and Memory() the
// displays' texts after it. False when a step could not be played or the
// transcript not written.
template <typename FrontEnd>
bool WriteTranscript(TranscriptRun& run, FrontEnd& frontEnd) {
  const std::vector<SessionStep> session = RandomKeySession(run.Seed, run.Steps);
  for (std::size_t i = 0; i < session.size(); ++i) {
    const SessionStep& step = session[i];
    switch (step.What) {
      case SessionStep::Kind::Type:
        frontEnd.Type(step.Text);
        break;
      case SessionStep::Kind::Paste:
        frontEnd.Paste(step.Text);
        break;
      case SessionStep::Kind::Key:
        if (!frontEnd.Key(step.Text)) {
          std::fprintf(stderr, "no key has the caption %s\n", step.Text.c_str());
          return false;
        }
        break;
      case SessionStep::Kind::Information:
        frontEnd.Information();
        break;
      case SessionStep::Kind::Usage:
        frontEnd.Usage();
        break;
    }
    // The boxes first: asking for them lets the step finish.
    const std::vector<TranscribedBox> boxes = frontEnd.Boxes();
    run.Out << TranscriptLines(i, step, frontEnd.Entry(), frontEnd.Memory(), boxes);
  }
  run.Out.close();
  return static_cast<bool>(run.Out);
}

}  // namespace noruka::test
