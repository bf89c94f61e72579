#pragma once

#include <string_view>

// The program's own texts that every front-end shows, in UTF-8. The
// calculator's notices and the error messages belong to the core.
namespace noruka::texts {

inline constexpr std::string_view kMainWindowCaption = "Form1";

// The menu bar and its commands; the access keys in parentheses are part of
// the caption, as a double-byte system shows them.
inline constexpr std::string_view kMenuContents = "目次(&Y)";
inline constexpr std::string_view kMenuExit = "終了(&Z)";
inline constexpr std::string_view kMenuHelp = "補助(&Z)";
inline constexpr std::string_view kMenuAbout = "型式情報(&Y)";
inline constexpr std::string_view kMenuUsage = "使用のススメ(&Z)";

// The information notice and the two usage notices, shown one after the other.
inline constexpr std::string_view kAboutNotice = "ノルカ [製作：ペルト]";
inline constexpr std::string_view kUsageNotice = "数値計算にのみ使用可能";
inline constexpr std::string_view kClearFirstNotice = "再度計算時は一度[消]ボタンを押してクリアが必要";

}  // namespace noruka::texts
