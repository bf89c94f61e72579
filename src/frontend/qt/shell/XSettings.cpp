#include "shell/XSettings.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace noruka::qt {
namespace {

// The property's layout (the XSETTINGS format): a header of a byte-order
// byte (0: least significant byte first, 1: most), three unused bytes, a
// CARD32 serial and a CARD32 count; then `count` settings, each a CARD8 type
// (0 integer, 1 string, 2 colour), an unused byte, a CARD16 name length, the
// name padded to a multiple of four, a CARD32 last-change serial, and the
// value: an INT32; a CARD32 length and the text padded to four; or four
// CARD16 channels.
enum SettingType : std::uint8_t { kInteger = 0, kString = 1, kColour = 2 };

// Reads the data in its own byte order; every read checks what is left, so
// that a length from the data can never move the reader past its end.
class Reader {
public:
  Reader(std::string_view data, bool mostSignificantFirst)
      : data_(data), mostSignificantFirst_(mostSignificantFirst) {}

  bool Skip(std::size_t count) {
    if (Left() < count) return false;
    position_ += count;
    return true;
  }
  std::optional<std::uint32_t> Card32() { return Unsigned(4); }
  std::optional<std::uint32_t> Card16() { return Unsigned(2); }
  std::optional<std::uint32_t> Card8() { return Unsigned(1); }
  // `length` bytes of text, then the padding to a multiple of four.
  std::optional<std::string> PaddedText(std::uint32_t length) {
    const std::size_t padded = (std::size_t{length} + 3) / 4 * 4;
    if (Left() < padded) return std::nullopt;
    std::string text(data_.substr(position_, length));
    position_ += padded;
    return text;
  }

private:
  std::size_t Left() const { return data_.size() - position_; }
  std::optional<std::uint32_t> Unsigned(std::size_t bytes) {
    if (Left() < bytes) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
      const std::size_t index = mostSignificantFirst_ ? i : bytes - 1 - i;
      value = (value << 8) | static_cast<unsigned char>(data_[position_ + index]);
    }
    position_ += bytes;
    return value;
  }

  std::string_view data_;
  bool mostSignificantFirst_;
  std::size_t position_ = 0;
};

}  // namespace

std::vector<XSetting> ParseXSettings(std::string_view data) {
  std::vector<XSetting> settings;
  // Any other byte order is no property a settings manager wrote.
  if (data.empty() || (data[0] != 0 && data[0] != 1)) return settings;
  Reader reader(data, data[0] == 1);
  const auto count = reader.Skip(4) && reader.Skip(4) ? reader.Card32() : std::nullopt;
  if (!count) return settings;
  // Each setting takes at least twelve bytes, so a count larger than the data
  // can hold ends at the end of the data, not after `count` rounds.
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto type = reader.Card8();
    const auto nameLength = type && reader.Skip(1) ? reader.Card16() : std::nullopt;
    auto name = nameLength ? reader.PaddedText(*nameLength) : std::nullopt;
    if (!name || !reader.Skip(4)) break;  // the last-change serial
    if (*type == kInteger) {
      if (!reader.Skip(4)) break;
    } else if (*type == kString) {
      const auto length = reader.Card32();
      auto value = length ? reader.PaddedText(*length) : std::nullopt;
      if (!value) break;
      settings.push_back({std::move(*name), std::move(*value)});
    } else if (*type == kColour) {
      if (!reader.Skip(8)) break;
    } else {
      break;  // a type of no known size: nothing after it can be found
    }
  }
  return settings;
}

std::optional<std::string> FindXSetting(const std::vector<XSetting>& settings, std::string_view name) {
  for (auto it = settings.rbegin(); it != settings.rend(); ++it) {
    if (it->name == name) return it->value;
  }
  return std::nullopt;
}

}  // namespace noruka::qt
