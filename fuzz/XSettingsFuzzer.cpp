// The XSETTINGS reader on arbitrary bytes, as another X client may write the
// property. Checked for every input, beyond what the sanitizers see (no read
// past the data, no undefined behaviour):
//   - every name and value read is a run of the input's own bytes;
//   - the property cut anywhere gives the settings read before the cut, a
//     prefix of the whole property's;
//   - the settings read, written out again in the property's byte order, read
//     back the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "shell/XSettings.h"
#include "support/qt/XSettingsWriter.h"

namespace fuzz = noruka::fuzz;
using noruka::qt::XSetting;

namespace {

std::string Describe(std::string_view data, const std::vector<XSetting>& settings) {
  std::string text = "input " + fuzz::Quoted(data) + "\nsettings:";
  for (const XSetting& setting : settings)
    text += "\n  " + fuzz::Quoted(setting.name) + " = " + fuzz::Quoted(setting.value);
  return text;
}

bool IsPrefix(const std::vector<XSetting>& part, const std::vector<XSetting>& whole) {
  if (part.size() > whole.size()) return false;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (!(part[i] == whole[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  const std::vector<XSetting> settings = noruka::qt::ParseXSettings(data);

  for (const XSetting& setting : settings) {
    if (data.find(setting.name) == std::string_view::npos ||
        data.find(setting.value) == std::string_view::npos)
      fuzz::Fail("a setting holds bytes that are not the input's", Describe(data, settings));
  }

  // A cut in the middle and one at the last byte: the two places where a
  // setting is most often half there.
  for (const std::size_t cut : {size / 2, size > 0 ? size - 1 : 0}) {
    const std::vector<XSetting> before = noruka::qt::ParseXSettings(data.substr(0, cut));
    if (!IsPrefix(before, settings))
      fuzz::Fail("a cut property gives other settings than those before the cut",
                 "cut at " + std::to_string(cut) + "\n" + Describe(data, settings));
  }

  if (!settings.empty()) {
    noruka::test::XSettingsWriter writer(data[0] == 1);
    for (const XSetting& setting : settings)
      writer.String(setting.name, setting.value);
    const std::vector<XSetting> again = noruka::qt::ParseXSettings(writer.Finish());
    if (!(again == settings))
      fuzz::Fail("the settings written out read back otherwise", Describe(data, settings));
  }
  return 0;
}
