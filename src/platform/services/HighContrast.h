#pragma once
// Platform-internal: whether the desktop asks for high contrast. Qt 6.4
// hands on no such request (its GTK platform theme gives no palette for
// GTK's high-contrast themes, which are built into GTK 3 itself), so the
// platform reads what GTK 3 reads, once at start.

#include <optional>
#include <string>

enum class HighContrast { None, DarkOnLight, LightOnDark };

// What GTK 3 would go by, each where the desktop gives it.
struct ContrastSettings {
  std::optional<std::string> themeVariable;  // GTK_THEME: a theme name, maybe with ":variant"
  std::optional<bool> accessibility;         // GSettings org.gnome.desktop.a11y.interface high-contrast
  // The theme name the display gives GTK 3 over its files: under X11 the
  // settings manager's Net/ThemeName, under Wayland GSettings'
  // org.gnome.desktop.interface gtk-theme (its default where unset).
  std::optional<std::string> displayTheme;
  std::optional<std::string> fileTheme;  // gtk-theme-name of GTK 3's settings files
};

// In GTK 3's order: GTK_THEME, when set, decides alone; then the
// accessibility switch, which GTK and the desktop's settings daemon turn
// into the HighContrast theme; then the display's theme name, then the
// files'. Only GTK's own two high-contrast themes, named exactly, ask.
HighContrast HighContrastAsked(const ContrastSettings& settings);

// gtk-theme-name of the [Settings] group of settings.ini files read in
// GTK 3's order, a later file's value replacing an earlier one's; a file
// that is missing or cannot be read as a key file gives nothing.
std::optional<std::string> SettingsFilesTheme();

// The desktop's settings, as the platform Qt runs on reaches them.
ContrastSettings DesktopContrastSettings();
