// The form's table as JSON, for the browser tests to hold the page against:
// each control's rectangle, font, colour, tab stop and accessible name, the
// tab order and the menu's captions, straight from common/FormLayout.h.

#include <iostream>
#include <string>
#include <string_view>

#include "common/FormLayout.h"
#include "common/Texts.h"

namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // The backslash goes in ahead of the character it escapes, so a"b is written as "a\"b". Other
    // bytes pass unchanged, which keeps UTF-8 intact.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main() {
  namespace form = noruka::form;
  std::cout << "{\"controls\": [";
  // JSON allows no comma after a list's last entry, so each entry but the first writes one ahead
  // of itself.
  bool first = true;
  for (const form::Control& control : form::kControls) {
    // Any parent other than Form1 is written as Panel1, so a further parent in the table would
    // need its own case here.
    std::cout << (first ? "" : ",") << "\n {\"name\": " << Quoted(control.name)
              << ", \"parent\": " << Quoted(control.parent == form::Parent::Form1 ? "Form1" : "Panel1")
              << ", \"rect\": [" << control.rect.left << ", " << control.rect.top << ", "
              << control.rect.width << ", " << control.rect.height << "], \"text\": " << Quoted(control.text)
              << ", \"fontHeight\": " << control.font.height
              << ", \"bold\": " << (control.font.bold ? "true" : "false")
              << ", \"italic\": " << (control.font.italic ? "true" : "false")
              << ", \"red\": " << (control.redText ? "true" : "false")
              << ", \"accessibleName\": " << Quoted(control.accessibleName)
              << ", \"accessibleDescription\": " << Quoted(control.accessibleDescription) << "}";
    first = false;
  }
  std::cout << "],\n\"tabStops\": [";
  // Still false from the controls; without the reset this list would begin with a comma.
  first = true;
  for (const std::string_view name : form::kTabStops) {
    std::cout << (first ? "" : ", ") << Quoted(name);
    first = false;
  }
  // The conversion to int makes the stream print numbers; a channel of a byte type would come out
  // as a character.
  std::cout << "],\n\"colour\": [" << int{form::kFormColour.red} << ", " << int{form::kFormColour.green}
            << ", " << int{form::kFormColour.blue} << "],\n\"menu\": [";
  first = true;
  for (const form::MenuItem& item : form::kMenuItems) {
    std::cout << (first ? "" : ",") << "\n {\"name\": " << Quoted(item.name)
              << ", \"parent\": " << Quoted(item.parent) << ", \"caption\": " << Quoted(item.caption) << "}";
    first = false;
  }
  // The two closing braces end the notices and the outer object opened by the first output.
  std::cout << "],\n\"notices\": {\"about\": " << Quoted(noruka::texts::kAboutNotice)
            << ", \"usage\": " << Quoted(noruka::texts::kUsageNotice)
            << ", \"clearFirst\": " << Quoted(noruka::texts::kClearFirstNotice) << "}}\n";
  return 0;
}
