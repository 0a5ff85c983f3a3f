// What the desktop hands the program at start, read from any bytes: dconf's
// database files, GTK's settings.ini and an X11 settings manager's data.
// The settings file is held to GLib's own key files and the XSETTINGS data
// to a decoder of the protocol here; the databases, which nothing public
// reads, to what every answer must satisfy.
//
// The first byte (modulo 3) chooses the reader; then
//   0 dconf: a byte for the path (below the count of kPaths one of them,
//     else the next that many less bytes), a byte whose value modulo 3, plus
//     one, is the number of databases, each but the last a 2-byte length
//     (least significant first) and its bytes, the last the rest;
//   1 settings.ini: the file;
//   2 XSETTINGS: a byte for the name (below 128 the name of one of the
//     settings the data holds, else the next that many less 128 bytes), then
//     the data.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KeyFileReference.h"
#include "platform/services/DconfDatabase.h"
#include "platform/services/SettingsFiles.h"
#include "platform/services/XSettings.h"

namespace {

// Text as C would write it, every byte visible.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    }
  }
  return out + "\"";
}
std::string Shown(const std::optional<std::string>& text) { return text ? Quoted(*text) : "nothing"; }
std::string Shown(std::optional<bool> flag) { return flag ? (*flag ? "true" : "false") : "nothing"; }

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

// Takes bytes off the front of the input; short of them, what is left.
class Input {
 public:
  explicit Input(std::string_view bytes) : rest_(bytes) {}
  unsigned Byte() {
    const std::string_view byte = Take(1);
    return byte.empty() ? 0 : static_cast<unsigned char>(byte[0]);
  }
  std::string_view Take(size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
  }
  std::string_view Rest() { return Take(rest_.size()); }

 private:
  std::string_view rest_;
};

// The paths the program reads, and others that the seeds hold.
constexpr const char* kPaths[] = {
    "/org/gnome/desktop/a11y/interface/high-contrast", "/org/gnome/desktop/interface/gtk-theme",
    "/org/gnome/desktop/interface/font-name",
    "/org/gnome/desktop/a11y/interface/",  // a folder, no key
};

struct Answer {
  std::optional<bool> flag;
  std::optional<std::string> text;
  bool operator==(const Answer&) const = default;
};
std::string Shown(const Answer& answer) { return "boolean " + Shown(answer.flag) + ", string " + Shown(answer.text); }

Answer Read(const std::vector<std::string>& databases, const std::string& path) {
  return {DconfBooleanIn(databases, path), DconfStringIn(databases, path)};
}

// The signature of a database written on a machine of the other byte order.
void SwapSignature(std::string& database) {
  if (database.compare(0, 8, "GVariant") == 0) {
    database.replace(0, 8, "raVGtnai");
  } else if (database.compare(0, 8, "raVGtnai") == 0) {
    database.replace(0, 8, "GVariant");
  }
}

void CheckDatabases(Input& input) {
  const unsigned pick = input.Byte();
  const std::string path(pick < std::size(kPaths) ? std::string_view(kPaths[pick])
                                                  : input.Take(pick - std::size(kPaths)));
  const unsigned count = 1 + input.Byte() % 3;
  std::vector<std::string> databases;
  for (unsigned i = 1; i < count; ++i) {
    const unsigned low = input.Byte();
    const unsigned length = low | input.Byte() << 8;
    databases.emplace_back(input.Take(length));
  }
  databases.emplace_back(input.Rest());
  const std::string where = " at " + Quoted(path) + " in " + std::to_string(databases.size()) + " database(s)";

  const Answer answer = Read(databases, path);
  if (answer.flag && answer.text) Fail("a value both a boolean and a string" + where);
  if (answer.text && !g_utf8_validate(answer.text->data(), static_cast<gssize>(answer.text->size()), nullptr))
    Fail("a string that is not UTF-8, " + Shown(answer.text) + where);
  if (const Answer again = Read(databases, path); again != answer)
    Fail("read twice: " + Shown(answer) + ", then " + Shown(again) + where);
  // A boolean or a string has no bytes to swap: it reads the same from a
  // database of either byte order.
  std::vector<std::string> swapped = databases;
  for (std::string& database : swapped) SwapSignature(database);
  if (const Answer other = Read(swapped, path); other != answer)
    Fail("in the other byte order: " + Shown(answer) + ", then " + Shown(other) + where);
  // Whichever database a lock or the order picks, the value is that
  // database's own.
  if (databases.size() > 1 && answer != Answer{}) {
    bool found = false;
    for (const std::string& database : databases) found = found || Read({database}, path) == answer;
    if (!found) Fail("no database alone holds " + Shown(answer) + where);
  }
}

void CheckSettingsFile(Input& input) {
  const std::string file(input.Rest());
  const std::optional<std::string> got = SettingsFileTheme(file), expected = ThemeAsGLibReadsIt(file);
  if (got != expected)
    Fail("SettingsFileTheme(" + Quoted(file) + ") gave " + Shown(got) + ", GLib's key files " + Shown(expected));
}

// One setting of XSETTINGS data; a value only for a string.
struct Setting {
  unsigned type;  // 0 integer, 1 string, 2 colour
  std::string_view name, value;
};

std::optional<uint32_t> Card(std::string_view data, size_t at, size_t bytes, bool msbFirst) {
  if (at > data.size() || data.size() - at < bytes) return std::nullopt;
  uint32_t value = 0;
  for (size_t i = 0; i < bytes; ++i)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(data[at + i])) << 8 * (msbFirst ? bytes - 1 - i : i);
  return value;
}
size_t Padded(size_t length) { return (length + 3) / 4 * 4; }

// The settings of XSETTINGS data as the protocol lays them out: a byte
// order byte (0 least significant first, 1 most), 3 unused, the serial and
// the number of settings (4 bytes each); then each setting: its type, an
// unused byte, its name's length (2 bytes), the name padded to 4 bytes, the
// serial of its last change (4), and its value: an integer (4 bytes), a
// string's length (4) and the string padded to 4, or a colour (4 times 2
// bytes). Decoding stops before a setting cut short or of a type whose size
// is unknown.
std::vector<Setting> Decode(std::string_view data) {
  std::vector<Setting> settings;
  if (data.empty() || static_cast<unsigned char>(data[0]) > 1) return settings;
  const bool msbFirst = data[0] == 1;
  const std::optional<uint32_t> count = Card(data, 8, 4, msbFirst);
  for (size_t at = 12; count && settings.size() < *count;) {
    const std::optional<uint32_t> type = Card(data, at, 1, msbFirst), nameLength = Card(data, at + 2, 2, msbFirst);
    if (!type || !nameLength) break;
    Setting setting{*type, data.substr(at + 4, *nameLength), {}};
    const size_t valueAt = at + 4 + Padded(*nameLength) + 4;
    size_t next = valueAt;
    switch (setting.type) {
      case 0:
        next += 4;
        break;
      case 1: {
        const std::optional<uint32_t> length = Card(data, valueAt, 4, msbFirst);
        if (!length) return settings;
        setting.value = data.substr(valueAt + 4, *length);
        next += 4 + Padded(*length);
        break;
      }
      case 2:
        next += 8;
        break;
      default:
        return settings;
    }
    if (next > data.size()) break;
    settings.push_back(setting);
    at = next;
  }
  return settings;
}

void CheckXSettings(Input& input) {
  const unsigned pick = input.Byte();
  const std::string_view named = pick >= 128 ? input.Take(pick - 128) : std::string_view();
  const std::string_view data = input.Rest();
  const std::vector<Setting> settings = Decode(data);
  const std::string_view name = pick < 128 && !settings.empty() ? settings[pick % settings.size()].name : named;
  std::optional<std::string> expected;
  for (const Setting& setting : settings)
    if (setting.type == 1 && setting.name == name) {
      expected = std::string(setting.value);
      break;
    }
  const std::optional<std::string> got = XSettingsString(data, name);
  if (got != expected)
    Fail("XSettingsString(" + Quoted(data) + ", " + Quoted(name) + ") gave " + Shown(got) + ", the protocol " +
         Shown(expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Input input(std::string_view(reinterpret_cast<const char*>(data), size));
  switch (input.Byte() % 3) {
    case 0:
      CheckDatabases(input);
      break;
    case 1:
      CheckSettingsFile(input);
      break;
    default:
      CheckXSettings(input);
      break;
  }
  return 0;
}
