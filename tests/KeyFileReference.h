#pragma once
// gtk-theme-name of a GTK settings.ini as GTK reads it, through GLib's key
// files themselves: a value GLib reports an error for is left out. The
// platform reads the file without them, for what they cost at start; the
// unit test and the fuzz target hold its reading to this one.
#include <glib.h>

#include <optional>
#include <string>

inline std::optional<std::string> ThemeAsGLibReadsIt(const std::string& contents) {
  // GLib warns of an error it sets twice on some bad escapes; only what it
  // returns counts here.
  const guint quiet = g_log_set_handler(
      "GLib", G_LOG_LEVEL_WARNING, [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
  GKeyFile* file = g_key_file_new();
  std::optional<std::string> theme;
  if (g_key_file_load_from_data(file, contents.data(), contents.size(), G_KEY_FILE_NONE, nullptr)) {
    GError* error = nullptr;
    gchar* value = g_key_file_get_string(file, "Settings", "gtk-theme-name", &error);
    if (value && !error) theme = value;
    g_free(value);
    if (error) g_error_free(error);
  }
  g_key_file_free(file);
  g_log_remove_handler("GLib", quiet);
  return theme;
}
