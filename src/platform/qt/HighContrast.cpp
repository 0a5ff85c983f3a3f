/*
 * Works out whether the desktop asks for one of GTK's high-contrast themes, and which one.
 * DesktopContrastSettings gathers the answers from the environment, dconf, the X display and GTK's
 * settings files, and HighContrastAsked judges them without reading anything itself. Both go
 * through the sources in the same order, and gathering stops at the first that decides, leaving
 * later fields unset; a change of order in one must be made in the other.
 */
#include "platform/qt/HighContrast.h"

#include <glib.h>

#include <QGuiApplication>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/qt/DconfDatabase.h"
#include "platform/qt/XSettings.h"

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The folders of a search path variable, or its default where it is unset
// or empty.
std::vector<std::string> SearchPath(const char* name, const char* fallback) {
  std::string list = Variable(name);
  if (list.empty()) list = fallback;
  std::vector<std::string> dirs;
  std::istringstream items(list);
  // Empty entries are dropped: "/a::/b" gives /a and /b, and a lone ":" gives no folders at all,
  // not the default.
  for (std::string dir; std::getline(items, dir, ':');)
    if (!dir.empty()) dirs.push_back(dir);
  return dirs;
}

// GTK's own two high-contrast themes: its built-in ones, named exactly.
HighContrast Named(std::string_view theme) {
  if (theme == "HighContrast") return HighContrast::DarkOnLight;
  if (theme == "HighContrastInverse") return HighContrast::LightOnDark;
  return HighContrast::None;
}

// Empty when the file does not load or names no theme, so that SettingsFilesTheme keeps what an
// earlier folder gave.
std::optional<std::string> FileTheme(const std::string& path) {
  GKeyFile* file = g_key_file_new();
  std::optional<std::string> theme;
  if (g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr)) {
    if (gchar* value = g_key_file_get_string(file, "Settings", "gtk-theme-name", nullptr)) {
      theme = value;
      g_free(value);
    }
  }
  g_key_file_free(file);
  return theme;
}

// GSettings reads dconf unless another back end is asked for.
bool SettingsInDconf() {
  const std::string backend = Variable("GSETTINGS_BACKEND");
  return backend.empty() || backend == "dconf";
}

bool InterfaceSchemaInstalled() {
  for (const std::string& dir : SearchPath("XDG_DATA_DIRS", "/usr/local/share/:/usr/share/"))
    if (g_file_test((dir + "/glib-2.0/schemas/org.gnome.desktop.interface.gschema.xml").c_str(), G_FILE_TEST_EXISTS))
      return true;
  return false;
}

}  // namespace

HighContrast HighContrastAsked(const ContrastSettings& settings) {
  // GTK takes the variable whole when it is not empty, the name being what
  // comes before its last colon.
  if (settings.themeVariable && !settings.themeVariable->empty()) {
    const std::string_view theme = *settings.themeVariable;
    // "HighContrast:dark" is looked up as "HighContrast"; without a colon rfind gives npos and the
    // whole name stays. Another theme named here yields None, whatever the later sources say.
    return Named(theme.substr(0, theme.rfind(':')));
  }
  // False and unset alike fall through to the theme names.
  if (settings.accessibility.value_or(false)) return HighContrast::DarkOnLight;
  if (settings.displayTheme) return Named(*settings.displayTheme);
  if (settings.fileTheme) return Named(*settings.fileTheme);
  return HighContrast::None;
}

std::optional<std::string> SettingsFilesTheme() {
  std::vector<std::string> dirs = {"/usr/share", "/etc"};
  for (const std::string& dir : SearchPath("XDG_CONFIG_DIRS", "/etc/xdg")) dirs.push_back(dir);
  std::string user = Variable("XDG_CONFIG_HOME");
  dirs.push_back(user.empty() ? std::string(g_get_home_dir()) + "/.config" : user);
  std::optional<std::string> theme;
  // Later folders override earlier ones, so the user's own, added last, wins.
  for (const std::string& dir : dirs)
    if (auto found = FileTheme(dir + "/gtk-3.0/settings.ini")) theme = std::move(found);
  return theme;
}

ContrastSettings DesktopContrastSettings() {
  ContrastSettings settings;
  // Read in the order they count, up to the first that decides.
  if (const char* variable = std::getenv("GTK_THEME")) {
    settings.themeVariable = variable;
    if (*variable) return settings;
  }
  const bool dconf = SettingsInDconf();
  if (dconf) {
    settings.accessibility = DconfBoolean("/org/gnome/desktop/a11y/interface/high-contrast");
    if (settings.accessibility.value_or(false)) return settings;
  }
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb")) {
    settings.displayTheme = DisplayXSettingsString("Net/ThemeName");
  } else if (platform.startsWith(QLatin1String("wayland")) && InterfaceSchemaInstalled()) {
    std::optional<std::string> stored;
    if (dconf) stored = DconfString("/org/gnome/desktop/interface/gtk-theme");
    // Set even when nothing is stored, which keeps the settings files from being read in this
    // case.
    settings.displayTheme = stored.value_or("Adwaita");
  }
  // Reached with no display theme when the X display names none, on Wayland without the schema,
  // and on other platforms.
  if (!settings.displayTheme) settings.fileTheme = SettingsFilesTheme();
  return settings;
}
