#pragma once
// Platform-internal: the desktop's settings files, read at start for as
// little as the reading itself costs. GLib's and Qt's file functions and the
// C++ streams would each pay far more for a missing file (a message made in
// the user's language, for which the catalogues are looked up) or for the
// stream's locale than for the reading; GLib's key files do the same for a
// key that is not there.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> WholeFile(const std::string& path);

// Where the user's settings are: XDG_CONFIG_HOME, or ~/.config.
std::string UserConfigDir();
// The folders of a search path variable (XDG_CONFIG_DIRS, XDG_DATA_DIRS),
// or of its default where it is unset or empty.
std::vector<std::string> SearchPath(const char* variable, std::string_view fallback);

// gtk-theme-name of the [Settings] group of a GTK 3 settings.ini, as GTK
// reads it through GLib's key files: leading blanks skipped, the value's
// trailing ones kept, escapes (\s \n \t \r \\) undone, the last line of the
// key counting. Nothing when the key is not there, its value is not UTF-8
// or has a bad escape, or the file is no key file at all (a line that is no
// group, key or comment; a key before the first group; a bad name), which
// GTK then leaves out whole.
std::optional<std::string> SettingsFileTheme(std::string_view contents);
