#pragma once
// Platform-internal: GSettings values as the desktop keeps them, read from
// dconf's database files the way dconf itself reads them: the profile
// (DCONF_PROFILE, the runtime one, /etc/dconf/profile/user, or the user's
// database alone), its databases in order, and the locks of the databases
// below the user's. The settings library is not used: loading it and its
// back end costs a start several times what reading the files does.

#include <optional>
#include <string>
#include <vector>

// The value at path (/org/gnome/desktop/a11y/interface/high-contrast) in
// the first database of the profile that holds one, from the lowest one
// that locks it on; nothing when none holds it, or it holds another type
// (GSettings then takes the schema's default). Missing or damaged files
// count as empty.
std::optional<bool> DconfBoolean(const std::string& path);
std::optional<std::string> DconfString(const std::string& path);

// The same from the profile's databases given as their files' bytes, the
// user's first: any bytes at all, as the fuzz target hands them.
std::optional<bool> DconfBooleanIn(const std::vector<std::string>& databases, const std::string& path);
std::optional<std::string> DconfStringIn(const std::vector<std::string>& databases, const std::string& path);
