#include "platform/services/SettingsFiles.h"

#include <fcntl.h>
#include <glib.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

// GLib's ASCII classes, which key files are read by. Its blanks are C's
// without the vertical tab.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool IsControl(char c) { return (static_cast<unsigned char>(c) < 0x20) || c == 0x7f; }

// The next character from at, as GLib steps through UTF-8: one byte, then
// any continuation bytes after it.
size_t Next(std::string_view text, size_t at) {
  for (++at; at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80; ++at) {
  }
  return at;
}

// "[name]", maybe with blanks after it.
bool IsGroupLine(std::string_view line) {
  if (line.empty() || line[0] != '[') return false;
  size_t at = line.find(']', 1);
  if (at == std::string_view::npos) return false;
  for (at = Next(line, at); at < line.size() && (line[at] == ' ' || line[at] == '\t'); at = Next(line, at)) {
  }
  return at >= line.size();
}

bool IsGroupName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (c == '[' || c == ']' || IsControl(c)) return false;
  return true;
}

// A key, maybe with a locale ("Name[de_DE@euro]"); no blank at either end.
bool IsKeyName(std::string_view key) {
  size_t at = 0;
  while (at < key.size() && key[at] != '[' && key[at] != ']') at = Next(key, at);
  if (at == 0 || key[0] == ' ' || key[at - 1] == ' ') return false;
  if (at < key.size() && key[at] == '[') {
    for (++at; at < key.size(); at = Next(key, at)) {
      const char c = key[at];
      const gunichar u = g_utf8_get_char_validated(key.data() + at, static_cast<gssize>(key.size() - at));
      if (!(c == '-' || c == '_' || c == '.' || c == '@' ||
            (u != static_cast<gunichar>(-1) && u != static_cast<gunichar>(-2) && g_unichar_isalnum(u))))
        break;
    }
    if (at >= key.size() || key[at] != ']') return false;
    ++at;
  }
  return at >= key.size();
}

// A string value with its escapes undone; nothing for a bad escape.
std::optional<std::string> Unescaped(std::string_view value) {
  std::string text;
  for (size_t at = 0; at < value.size(); ++at) {
    if (value[at] != '\\') {
      text += value[at];
      continue;
    }
    if (++at == value.size()) return std::nullopt;  // an escape at the end of the line
    switch (value[at]) {
      case 's':
        text += ' ';
        break;
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case '\\':
        text += '\\';
        break;
      default:
        return std::nullopt;
    }
  }
  return text;
}

// The home folder by GLib's rule (HOME when set, else the user database,
// else /), worked out here: asked of GLib, it was GLib's only call at a
// start without settings files, and took 128 kB of its code and data into
// memory.
std::string HomeDir() {
  if (const char* home = std::getenv("HOME")) return home;
  std::vector<char> buffer(1024);
  passwd entry{};
  passwd* found = nullptr;
  int error = 0;
  while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (error == 0 && found && found->pw_dir) return found->pw_dir;
  return "/";
}

}  // namespace

std::optional<std::string> WholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    std::string bytes(static_cast<size_t>(status.st_size), '\0');
    size_t done = 0;
    // A file that grows meanwhile is read as far as it was.
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    text = std::move(bytes);
  }
  ::close(fd);
  return text;
}

std::string UserConfigDir() {
  const char* dir = std::getenv("XDG_CONFIG_HOME");
  if (dir && *dir) return dir;
  return HomeDir() + "/.config";
}

std::vector<std::string> SearchPath(const char* variable, std::string_view fallback) {
  const char* value = std::getenv(variable);
  std::string_view list = value && *value ? std::string_view(value) : fallback;
  std::vector<std::string> dirs;
  while (!list.empty()) {
    const size_t colon = std::min(list.find(':'), list.size());
    if (colon > 0) dirs.emplace_back(list.substr(0, colon));
    list.remove_prefix(std::min(colon + 1, list.size()));
  }
  return dirs;
}

std::optional<std::string> SettingsFileTheme(std::string_view contents) {
  std::optional<std::string_view> theme;
  std::optional<std::string_view> firstGroup, group;
  for (size_t start = 0; start < contents.size();) {
    size_t end = contents.find('\n', start);
    const bool ended = end != std::string_view::npos;
    if (!ended) end = contents.size();
    std::string_view line = contents.substr(start, end - start);
    start = end + 1;
    if (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view whole = line;
    line = line.substr(0, line.find('\0'));  // GLib reads each line as a C string
    size_t first = 0;
    while (first < line.size() && IsSpace(line[first])) ++first;
    line.remove_prefix(first);
    if (line.empty() || line[0] == '#') continue;
    if (IsGroupLine(line)) {
      // The name runs to the line's last ']', even one past a NUL, and is
      // then read as a C string.
      std::string_view name = whole.substr(first + 1, whole.rfind(']') - first - 1);
      name = name.substr(0, name.find('\0'));
      if (!IsGroupName(name)) return std::nullopt;
      if (!firstGroup) firstGroup = name;
      group = name;
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0 || !group) return std::nullopt;
    size_t keyEnd = equals;
    while (keyEnd > 1 && IsSpace(line[keyEnd - 1])) --keyEnd;
    const std::string_view key = line.substr(0, keyEnd);
    if (!IsKeyName(key)) return std::nullopt;
    size_t valueStart = equals + 1;
    while (valueStart < line.size() && IsSpace(line[valueStart])) ++valueStart;
    const std::string_view value = line.substr(valueStart);
    // The first group may name the file's encoding; only UTF-8 is read,
    // compared over the whole line, past a NUL too.
    if (*group == *firstGroup && key == "Encoding") {
      const std::string_view named = whole.substr(first + valueStart);
      if (named.size() != 5 || g_ascii_strncasecmp(named.data(), "UTF-8", 5) != 0) return std::nullopt;
    }
    if (*group == "Settings" && key == "gtk-theme-name") theme = value;
  }
  if (!theme || !g_utf8_validate(theme->data(), static_cast<gssize>(theme->size()), nullptr)) return std::nullopt;
  return Unescaped(*theme);
}
