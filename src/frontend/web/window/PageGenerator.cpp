// Writes the page's markup and the form's style sheet from the shared form
// table and texts, at build time (run under node): the page never spells a
// rectangle, font, caption, tab stop or accessible name of its own.
//
//   PageGenerator <folder> <entry script> [<file to preload or style sheet>...]
//
// writes <folder>/noruka.html, which loads the entry script (a module), and
// <folder>/form.css. The files to preload (the modules the entry imports, the
// WebAssembly module) are asked for at once with the markup, rather than each
// after the script that imports it has arrived. The style sheets (*.css: each
// folder's own, the shell's boxes among them) apply in the order given, and
// form.css after them.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/FormLayout.h"
#include "common/Texts.h"

namespace {

namespace form = noruka::form;

// The client area of Form1 inside its designed outer size: a resizable frame
// of 4 pixels on each side, a caption bar and a menu bar of 19 pixels each
// (the desktop's metrics at 96 dpi). A page has no frame or caption bar of
// its own; the menu bar is drawn by the page above this area.
constexpr int kFrame = 4;
constexpr int kCaptionBar = 19;
constexpr int kMenuBar = 19;
constexpr int kClientWidth = form::kFormRect.width - 2 * kFrame;
constexpr int kClientHeight = form::kFormRect.height - 2 * kFrame - kCaptionBar - kMenuBar;
static_assert(kClientWidth >= form::FormClientExtent().width &&
              kClientHeight >= form::FormClientExtent().height);

// The program's name, as the launcher and the installed app show it.
constexpr std::string_view kProgramName = "ノルカ";

// After the form's own faces, the proportional Japanese faces that macOS,
// Windows, ChromeOS and Linux ship, in that order, then the generic family.
// No font is downloaded.
constexpr std::string_view kGothicFallback =
    "\"MS PGothic\", \"Hiragino Kaku Gothic ProN\", \"Hiragino Sans\", \"Yu Gothic\", Meiryo, "
    "\"Noto Sans CJK JP\", \"Noto Sans JP\", IPAPGothic, \"VL PGothic\", \"IPAexGothic\", sans-serif";
constexpr std::string_view kMinchoFallback =
    "\"MS PMincho\", \"Hiragino Mincho ProN\", \"Yu Mincho\", \"Noto Serif CJK JP\", \"Noto Serif JP\", "
    "IPAPMincho, \"IPAexMincho\", serif";

std::string Escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A figure of the table in the page's unit: a CSS pixel on a desktop, more
// where the form is scaled to fill a phone's screen (--u, form.css).
std::string Px(int value) { return value == 0 ? "0" : "calc(" + std::to_string(value) + " * var(--u))"; }

std::string FontFamily(const form::FormFont& font) {
  const bool mincho = font.face == form::kMinchoFace;
  return "\"" + std::string(font.face) + "\", " + std::string(mincho ? kMinchoFallback : kGothicFallback);
}

std::string CssFont(const form::FormFont& font) {
  std::string css;
  if (font.italic) css += "italic ";
  if (font.bold) css += "bold ";
  return css + Px(font.height) + " " + FontFamily(font);
}

// A menu caption's access key: the letter after "&", shown underlined.
struct Caption {
  std::string html;
  char key = 0;
};

Caption MenuCaption(std::string_view caption) {
  Caption result;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      result.key = caption[i + 1];
      result.html += "<u>" + Escape(caption.substr(i + 1, 1)) + "</u>";
      ++i;
    } else {
      result.html += Escape(caption.substr(i, 1));
    }
  }
  return result;
}

void WriteChildren(std::ostream& html, form::Parent parent);

void WriteControl(std::ostream& html, const form::Control& control) {
  const std::string id(control.name);
  std::string aria;
  if (!control.accessibleName.empty()) aria += " aria-label=\"" + Escape(control.accessibleName) + "\"";
  if (!control.accessibleDescription.empty()) aria += " aria-describedby=\"" + id + "-description\"";
  switch (control.kind) {
    case form::Kind::Button:
      html << "<button id=\"" << id << "\" type=\"button\" class=\"key\"" << aria << ">"
           << Escape(control.text) << "</button>\n";
      break;
    case form::Kind::Edit:
      // A phone shows its whole text keyboard: the number grammar takes a
      // sign and an exponent, which a decimal keypad lacks (iOS's has no
      // minus, none has an E). Nothing typed is capitalised, corrected,
      // suggested or completed.
      html << "<input id=\"" << id << "\" type=\"text\" class=\"display\" value=\"" << Escape(control.text)
           << "\" inputmode=\"text\" autocomplete=\"off\" autocapitalize=\"off\" autocorrect=\"off\""
              " spellcheck=\"false\""
           << aria << ">\n";
      break;
    case form::Kind::Label:
      html << "<span id=\"" << id << "\" class=\"label\">" << Escape(control.text) << "</span>\n";
      break;
    case form::Kind::Panel:
      html << "<div id=\"" << id << "\" class=\"panel\">\n";
      WriteChildren(html, form::Parent::Panel1);
      html << "</div>\n";
      break;
  }
  if (!control.accessibleDescription.empty()) {
    html << "<span id=\"" << id << "-description\" hidden>" << Escape(control.accessibleDescription)
         << "</span>\n";
  }
}

// A parent's children in their tab order, as the desktop's window creates
// them: the label, which takes no focus, first.
void WriteChildren(std::ostream& html, form::Parent parent) {
  std::vector<const form::Control*> children;
  for (const form::Control& control : form::kControls) {
    if (control.parent == parent) children.push_back(&control);
  }
  std::stable_sort(children.begin(), children.end(), [](const form::Control* a, const form::Control* b) {
    return a->tabOrder.value_or(-1) < b->tabOrder.value_or(-1);
  });
  for (const form::Control* child : children)
    WriteControl(html, *child);
}

// Tab order follows the document: the controls are written in the order of
// the tab stops, the panel's children inside the panel, the label first.
std::string Markup(std::string_view entryScript, const std::vector<std::string>& files) {
  std::ostringstream html;
  html << R"(<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; base-uri 'none'; form-action 'none'">
<meta name="viewport" content="width=device-width, initial-scale=1, interactive-widget=resizes-content">
<meta name="description" content="日本語の画面で使う連鎖式の電卓。数を打ち込んで 足・引・掛・割 のキーを押すと、その答えから計算を続けられます。">
<meta name="color-scheme" content="light">
<meta name="theme-color" content="#808000">
<title>noruka</title>
)";
  for (const std::string& file : files) {
    if (file.ends_with(".css")) html << "<link rel=\"stylesheet\" href=\"" << Escape(file) << "\">\n";
  }
  html << R"(<link rel="stylesheet" href="form.css">
<link rel="manifest" href="noruka.webmanifest">
<link rel="icon" href="noruka.svg" type="image/svg+xml">
<link rel="apple-touch-icon" href="noruka-180.png">
)";
  for (const std::string& file : files) {
    // The module's own fetch is a same-origin CORS request: "crossorigin"
    // makes the preload one too, so that the fetch takes it.
    if (file.ends_with(".js")) {
      html << "<link rel=\"modulepreload\" href=\"" << Escape(file) << "\">\n";
    } else if (file.ends_with(".wasm")) {
      html << "<link rel=\"preload\" href=\"" << Escape(file)
           << "\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n";
    }
  }
  html << "<script type=\"module\" src=\"" << Escape(entryScript) << "\"></script>\n</head>\n<body>\n";
  // The form is the page's main region, named by a heading that only a
  // screen reader shows.
  html << "<main>\n<h1 class=\"unseen\">" << kProgramName << "</h1>\n";
  // The form takes no input until the module runs (Unit1.js lifts "inert"):
  // a key clicked or a number typed before then would be lost or would
  // reach the calculator out of order.
  html << "<div id=\"" << form::kFormName << "\" class=\"form\" inert>\n";
  html << "<div id=\"MainMenu1\" role=\"menubar\">\n";
  for (const form::MenuItem& menu : form::kMenuItems) {
    if (!menu.parent.empty()) continue;
    const Caption caption = MenuCaption(menu.caption);
    html << "<div class=\"menu\"><button id=\"" << menu.name
         << "\" type=\"button\" role=\"menuitem\" tabindex=\"-1\""
         << " aria-haspopup=\"menu\" aria-expanded=\"false\" data-access-key=\"" << caption.key << "\">"
         << caption.html << "</button>\n";
    html << "<div id=\"" << menu.name << "-menu\" role=\"menu\" class=\"popup\" hidden>\n";
    for (const form::MenuItem& item : form::kMenuItems) {
      if (item.parent != menu.name) continue;
      const Caption itemCaption = MenuCaption(item.caption);
      html << "<button id=\"" << item.name << "\" type=\"button\" role=\"menuitem\" tabindex=\"-1\""
           << " data-access-key=\"" << itemCaption.key << "\">" << itemCaption.html << "</button>\n";
    }
    html << "</div></div>\n";
  }
  html << "</div>\n";
  html << "<div id=\"client\" data-tab-stops=\"";
  for (std::size_t i = 0; i < form::kTabStops.size(); ++i)
    html << (i ? " " : "") << form::kTabStops[i];
  html << "\">\n";
  WriteChildren(html, form::Parent::Form1);
  html << "</div>\n</div>\n";
  // After each key and menu command, the displays' new text (Unit1.js); out
  // of the form, which is inert until the module runs.
  html << "<div id=\"announcement\" class=\"unseen\" role=\"status\"></div>\n";
  html << "<div id=\"ended\" tabindex=\"-1\" hidden><p>" << kProgramName
       << "は終了しました。もう一度使うときは、このページを再読み込みしてください。</p></div>\n</main>\n";
  html << R"(</body>
</html>
)";
  return html.str();
}

std::string StyleSheet() {
  std::ostringstream css;
  const form::Rgb olive = form::kFormColour;
  css << "/* Generated from the form's table: every figure in pixels of a 96-dpi screen, times --u. */\n";
  // A pixel of the table is a CSS pixel on a desktop. With a coarse pointer
  // (a phone, a tablet) or on a screen narrower than the form, the form,
  // menu bar included, is scaled in one piece to fill the viewport's width,
  // at most its height; the browser's own zoom stays the user's.
  const int formHeight = kMenuBar + kClientHeight;
  css << ":root { --u: 1px; --form-width: " << kClientWidth << "; --form-height: " << formHeight << "; }\n";
  css << "@media (pointer: coarse), (width < " << kClientWidth << "px) {\n"
      << "  :root { --u: min(100vw / " << kClientWidth << ", 100dvh / " << formHeight << "); }\n}\n";
  css << "#client { width: " << Px(kClientWidth) << "; height: " << Px(kClientHeight) << "; background: rgb("
      << int{olive.red} << ", " << int{olive.green} << ", " << int{olive.blue}
      << "); font: " << CssFont(form::kWindowFont) << "; }\n";
  css << "#MainMenu1 { width: " << Px(kClientWidth) << "; height: " << Px(kMenuBar) << "; }\n";
  for (const form::Control& control : form::kControls) {
    css << "#" << control.name << " { left: " << Px(control.rect.left) << "; top: " << Px(control.rect.top)
        << "; width: " << Px(control.rect.width) << "; height: " << Px(control.rect.height)
        << "; font: " << CssFont(control.font) << ";";
    if (control.redText) {
      const form::Rgb red = form::kClearKeyTextColour;
      css << " color: rgb(" << int{red.red} << ", " << int{red.green} << ", " << int{red.blue} << ");";
    }
    css << " }\n";
  }
  return css.str();
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: PageGenerator <folder> <entry script> [<file to preload or style sheet>...]\n";
    return 2;
  }
  const std::string folder = argv[1];
  const std::vector<std::string> files(argv + 3, argv + argc);
  if (!Write(folder + "/noruka.html", Markup(argv[2], files)) || !Write(folder + "/form.css", StyleSheet())) {
    std::cerr << "PageGenerator: cannot write into " << folder << "\n";
    return 1;
  }
  return 0;
}
