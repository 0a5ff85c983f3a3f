/*
 * Settles whether high contrast is asked for in two steps: DesktopContrastSettings gathers what
 * the environment, dconf, the display and GTK's files say, and HighContrastAsked decides from that
 * record without reading anything itself. The gathering stops once a source settles the answer, so
 * an empty later field may mean unread rather than unset. Both follow the same precedence, so a
 * change of order in one needs the same change in the other.
 */
#include "platform/services/HighContrast.h"

#include <glib.h>

#include <QGuiApplication>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/services/DconfDatabase.h"
#include "platform/services/SettingsFiles.h"
#include "platform/services/XSettings.h"

namespace {

// GTK's own two high-contrast themes: its built-in ones, named exactly.
HighContrast Named(std::string_view theme) {
  if (theme == "HighContrast") return HighContrast::DarkOnLight;
  if (theme == "HighContrastInverse") return HighContrast::LightOnDark;
  return HighContrast::None;
}

// GSettings reads dconf unless another back end is asked for.
bool SettingsInDconf() {
  const char* backend = std::getenv("GSETTINGS_BACKEND");
  return !backend || !*backend || std::string_view(backend) == "dconf";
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
    // Without a colon rfind gives npos and substr takes the whole name; "HighContrast:dark" is cut
    // to "HighContrast". A name that is neither of the two gives None at once, and the
    // accessibility switch is not looked at.
    return Named(theme.substr(0, theme.rfind(':')));
  }
  if (settings.accessibility.value_or(false)) return HighContrast::DarkOnLight;
  // A display theme that is present ends the search even when it asks for nothing, so the files
  // cannot overrule it.
  if (settings.displayTheme) return Named(*settings.displayTheme);
  if (settings.fileTheme) return Named(*settings.fileTheme);
  return HighContrast::None;
}

std::optional<std::string> SettingsFilesTheme() {
  std::vector<std::string> dirs = {"/usr/share", "/etc"};
  for (const std::string& dir : SearchPath("XDG_CONFIG_DIRS", "/etc/xdg")) dirs.push_back(dir);
  dirs.push_back(UserConfigDir());
  std::optional<std::string> theme;
  // A file that names no theme leaves the value found so far; the user's directory, pushed last,
  // has the final word.
  for (const std::string& dir : dirs)
    if (const std::optional<std::string> file = WholeFile(dir + "/gtk-3.0/settings.ini"))
      if (auto found = SettingsFileTheme(*file)) theme = std::move(found);
  return theme;
}

ContrastSettings DesktopContrastSettings() {
  ContrastSettings settings;
  // Read in the order they count, up to the first that decides.
  if (const char* variable = std::getenv("GTK_THEME")) {
    settings.themeVariable = variable;
    // An empty variable is recorded but does not end the reading, as HighContrastAsked passes over
    // it too.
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
    // The default fills in when nothing is stored or dconf is not in use, so on this path the
    // settings files are not read.
    settings.displayTheme = stored.value_or("Adwaita");
  }
  if (!settings.displayTheme) settings.fileTheme = SettingsFilesTheme();
  return settings;
}
