#pragma once

// Builds an XSETTINGS property byte by byte, as a settings manager writes it:
// for the tests of the reader and for its fuzz target, in either byte order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace noruka::test {

class XSettingsWriter {
public:
  explicit XSettingsWriter(bool mostSignificantFirst, std::uint32_t serial = 7)
      : mostSignificantFirst_(mostSignificantFirst) {
    data_ += mostSignificantFirst ? '\1' : '\0';
    data_.append(3, '\0');
    Card32(serial);
    Card32(0);  // the count, written by Finish
  }

  XSettingsWriter& String(std::string_view name, std::string_view value) {
    Header(1, name);
    Card32(static_cast<std::uint32_t>(value.size()));
    Padded(value);
    return *this;
  }
  XSettingsWriter& Integer(std::string_view name, std::int32_t value) {
    Header(0, name);
    Card32(static_cast<std::uint32_t>(value));
    return *this;
  }
  XSettingsWriter& Colour(std::string_view name, std::uint16_t red, std::uint16_t green, std::uint16_t blue,
                          std::uint16_t alpha = 0xFFFF) {
    Header(2, name);
    // The channels' order in the format: red, blue, green, alpha.
    for (const std::uint16_t channel : {red, blue, green, alpha})
      Card16(channel);
    return *this;
  }
  // The property, with the number of settings written so far.
  std::string Finish() const {
    std::string data = data_;
    WriteCard(data, 8, count_, 4);
    return data;
  }

private:
  void Header(char type, std::string_view name) {
    ++count_;
    data_ += type;
    data_ += '\0';
    Card16(static_cast<std::uint16_t>(name.size()));
    Padded(name);
    Card32(3);  // the last-change serial
  }
  void Padded(std::string_view bytes) {
    data_ += bytes;
    data_.append((4 - bytes.size() % 4) % 4, '\0');
  }
  void Card16(std::uint16_t value) {
    data_.append(2, '\0');
    WriteCard(data_, data_.size() - 2, value, 2);
  }
  void Card32(std::uint32_t value) {
    data_.append(4, '\0');
    WriteCard(data_, data_.size() - 4, value, 4);
  }
  void WriteCard(std::string& to, std::size_t at, std::uint32_t value, std::size_t bytes) const {
    for (std::size_t i = 0; i < bytes; ++i) {
      const std::size_t shift = 8 * (mostSignificantFirst_ ? bytes - 1 - i : i);
      to[at + i] = static_cast<char>((value >> shift) & 0xFF);
    }
  }

  bool mostSignificantFirst_;
  std::uint32_t count_ = 0;
  std::string data_;
};

}  // namespace noruka::test
