#pragma once
// Platform-internal: the settings an X11 desktop's settings manager hands
// to its programs (XSETTINGS), which GTK 3 takes over its own files: the
// theme name (Net/ThemeName) among them.

#include <optional>
#include <string>
#include <string_view>

// The string setting called name in the manager's settings, as its
// _XSETTINGS_SETTINGS property holds them (either byte order); nothing when
// there is no such string setting, or the data ends early.
std::optional<std::string> XSettingsString(std::string_view settings, std::string_view name);

// The string setting called name of the settings manager of the X screen
// Qt runs on; nothing outside X11, or with no manager running.
std::optional<std::string> DisplayXSettingsString(std::string_view name);
