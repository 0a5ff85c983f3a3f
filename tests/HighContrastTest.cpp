// Whether the desktop asks for high contrast, from what GTK 3 goes by: the
// GTK_THEME variable, GTK's settings files, GSettings as dconf stores it,
// and an X11 settings manager's data; each of them also damaged or missing.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdint>
#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "KeyFileReference.h"
#include "platform/services/DconfDatabase.h"
#include "platform/services/HighContrast.h"
#include "platform/services/SettingsFiles.h"
#include "platform/services/XSettings.h"

namespace {

const char* Name(HighContrast c) {
  switch (c) {
    case HighContrast::None:
      return "none";
    case HighContrast::DarkOnLight:
      return "dark on light";
    case HighContrast::LightOnDark:
      return "light on dark";
  }
  return "?";
}

// A private desktop: the variables its settings are found by point into a
// folder of the test's own, and are given back afterwards.
class Desktop : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    for (const char* name : kVariables)
      if (const char* value = std::getenv(name)) saved_[name] = value;
    ::setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", Path("system").c_str(), 1);
    ::setenv("DCONF_PROFILE", Path("profile").c_str(), 1);
    for (const char* name : {"GTK_THEME", "GSETTINGS_BACKEND"}) ::unsetenv(name);
    Write("profile", "user-db:user\n");
  }
  void TearDown() override {
    for (const char* name : kVariables) {
      const auto saved = saved_.find(name);
      if (saved == saved_.end()) {
        ::unsetenv(name);
      } else {
        ::setenv(name, saved->second.c_str(), 1);
      }
    }
  }

  std::string Path(const std::string& relative) const {
    return root_.filePath(QString::fromStdString(relative)).toStdString();
  }
  void Write(const std::string& relative, const QByteArray& bytes) {
    const QString path = QString::fromStdString(Path(relative));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // GSettings values as dconf keeps them: values (a key file, paths as
  // groups) and locks (a path a line) made into the database at relative
  // by dconf itself.
  void Store(const std::string& relative, const std::string& values, const std::string& locks = "") {
    const std::string source = Path("sources/" + relative);
    Write("sources/" + relative + "/values", QByteArray::fromStdString(values));
    if (!locks.empty()) Write("sources/" + relative + "/locks/locks", QByteArray::fromStdString(locks));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(Path(relative))).path()));
    ASSERT_EQ(QProcess::execute(KALENDAR_DCONF,
                                {"compile", QString::fromStdString(Path(relative)), QString::fromStdString(source)}),
              0);
  }
  QByteArray Read(const std::string& relative) const {
    QFile file(QString::fromStdString(Path(relative)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private:
  static constexpr const char* kVariables[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "DCONF_PROFILE", "GTK_THEME",
                                               "GSETTINGS_BACKEND"};
  QTemporaryDir root_;
  std::map<std::string, std::string> saved_;
};

constexpr const char* kSwitch = "/org/gnome/desktop/a11y/interface/high-contrast";
constexpr const char* kThemeKey = "/org/gnome/desktop/interface/gtk-theme";

// The desktop's settings as a table: the variable, the user's GTK settings
// file, the user's GSettings; each row what the window must take.
TEST_F(Desktop, EachSourceAsksInGtksOrder) {
  struct Case {
    const char* what;
    std::optional<std::string> variable;  // GTK_THEME
    std::string file;                     // the user's gtk-3.0/settings.ini, if any
    std::string gsettings;                // the user's dconf database, if any
    HighContrast expected;
  };
  const std::string hc = "[Settings]\ngtk-theme-name=HighContrast\n";
  const std::string inverse = "[Settings]\ngtk-theme-name=HighContrastInverse\n";
  const std::string on = "[org/gnome/desktop/a11y/interface]\nhigh-contrast=true\n";
  const std::string off = "[org/gnome/desktop/a11y/interface]\nhigh-contrast=false\n";
  const Case cases[] = {
      {"nothing asks", std::nullopt, "", "", HighContrast::None},
      {"the variable", "HighContrast", "", "", HighContrast::DarkOnLight},
      {"the variable, inverse", "HighContrastInverse", "", "", HighContrast::LightOnDark},
      // GTK's high-contrast themes have no dark variant: it shows them as they are.
      {"the variable with a variant", "HighContrast:dark", "", "", HighContrast::DarkOnLight},
      {"the inverse with a variant", "HighContrastInverse:dark", "", "", HighContrast::LightOnDark},
      {"the variable decides alone", "Adwaita", hc, on, HighContrast::None},
      {"an empty variable names no theme", "", inverse, "", HighContrast::LightOnDark},
      {"names are exact", "highcontrast", "", "", HighContrast::None},
      {"a name with a space", "HighContrast ", "", "", HighContrast::None},
      {"the settings file", std::nullopt, hc, "", HighContrast::DarkOnLight},
      {"the settings file, inverse", std::nullopt, inverse, "", HighContrast::LightOnDark},
      {"the settings file names another theme", std::nullopt, "[Settings]\ngtk-theme-name=Adwaita\n", "",
       HighContrast::None},
      {"the key in another group", std::nullopt, "[Other]\ngtk-theme-name=HighContrast\n", "", HighContrast::None},
      {"a settings file that is no key file", std::nullopt, "[Settings]\ngtk-theme-name=HighContrast\nnot a line\n", "",
       HighContrast::None},
      {"the value as written, quotes and all", std::nullopt, "[Settings]\ngtk-theme-name=\"HighContrast\"\n", "",
       HighContrast::None},
      {"the accessibility switch", std::nullopt, "", on, HighContrast::DarkOnLight},
      {"the switch over the file's inverse", std::nullopt, inverse, on, HighContrast::DarkOnLight},
      {"the switch off", std::nullopt, inverse, off, HighContrast::LightOnDark},
      {"the switch of another type", std::nullopt, "", "[org/gnome/desktop/a11y/interface]\nhigh-contrast='yes'\n",
       HighContrast::None},
      // GTK 3 takes GSettings' theme name only under Wayland (X11 settings
      // managers pass it on as their own).
      {"GSettings' theme name off Wayland", std::nullopt, "",
       "[org/gnome/desktop/interface]\ngtk-theme='HighContrast'\n", HighContrast::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(QString::fromStdString(Path("config"))).removeRecursively();
    if (c.variable) {
      ::setenv("GTK_THEME", c.variable->c_str(), 1);
    } else {
      ::unsetenv("GTK_THEME");
    }
    if (!c.file.empty()) Write("config/gtk-3.0/settings.ini", QByteArray::fromStdString(c.file));
    if (!c.gsettings.empty()) Store("config/dconf/user", c.gsettings);
    EXPECT_STREQ(Name(HighContrastAsked(DesktopContrastSettings())), Name(c.expected));
  }
}

// Damaged settings change nothing: a database of noise, or one cut short,
// counts as empty, and the other sources still ask.
TEST_F(Desktop, DamagedSettingsAreLeftOut) {
  Write("config/gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=HighContrastInverse\n");
  Store("config/dconf/user", "[org/gnome/desktop/a11y/interface]\nhigh-contrast=true\n");
  const QByteArray whole = Read("config/dconf/user");
  ASSERT_FALSE(whole.isEmpty());
  ASSERT_EQ(DconfBoolean(kSwitch), true);
  QRandomGenerator random(20240315);
  for (qsizetype length = 0; length < whole.size(); ++length) {
    Write("config/dconf/user", whole.left(length));
    // Cut before the value, it is missing; never another value.
    EXPECT_NE(DconfBoolean(kSwitch), false) << length << " bytes";
    QByteArray noisy = whole;
    noisy[random.bounded(static_cast<int>(noisy.size()))] = static_cast<char>(random.bounded(256));
    noisy[random.bounded(static_cast<int>(noisy.size()))] = static_cast<char>(random.bounded(256));
    Write("config/dconf/user", noisy);
    DconfBoolean(kSwitch);  // must not crash, whatever it finds
  }
  QByteArray noise(4096, '\0');
  for (char& byte : noise) byte = static_cast<char>(random.bounded(256));
  noise.replace(0, 8, "GVariant");
  Write("config/dconf/user", noise);
  EXPECT_EQ(DconfBoolean(kSwitch), std::nullopt);
  EXPECT_EQ(HighContrastAsked(DesktopContrastSettings()), HighContrast::LightOnDark);
  Write("config/gtk-3.0/settings.ini", QByteArray("\xff\xfe[Settings\n", 11));
  EXPECT_EQ(HighContrastAsked(DesktopContrastSettings()), HighContrast::None);
}

// The profile's databases in order, the first that holds the key winning,
// unless a database below the user's locks it; as `dconf read` reads them.
TEST_F(Desktop, DconfReadsTheProfilesDatabasesWithTheirLocks) {
  Store("config/dconf/user",
        "[org/gnome/desktop/a11y/interface]\nhigh-contrast=false\n"
        "[org/gnome/desktop/interface]\ngtk-theme='HighContrastInverse'\n");
  Store("db/site",
        "[org/gnome/desktop/a11y/interface]\nhigh-contrast=true\n"
        "[org/gnome/desktop/interface]\ngtk-theme='HighContrast'\n",
        std::string(kSwitch) + "\n");
  Store("db/locked-empty", "[org/gnome/desktop/interface]\nfont-name='Cantarell 11'\n", std::string(kSwitch) + "\n");
  Store("db/unlocked", "[org/gnome/desktop/a11y/interface]\nhigh-contrast=true\n");
  const std::string user = "user-db:user\n", site = "file-db:" + Path("db/site") + "\n",
                    lockedEmpty = "file-db:" + Path("db/locked-empty") + "\n",
                    unlocked = "file-db:" + Path("db/unlocked") + "\n";
  struct Case {
    const char* what;
    std::string profile;  // empty: DCONF_PROFILE names a profile that does not exist
    std::optional<bool> highContrast;
    std::optional<std::string> theme;
  } cases[] = {
      {"the user's database", user, false, "HighContrastInverse"},
      {"the user's over one below", user + unlocked, false, "HighContrastInverse"},
      {"a lock below the user's", user + site, true, "HighContrastInverse"},
      {"locked without a value: read on below it", user + lockedEmpty + unlocked, true, "HighContrastInverse"},
      {"the lowest lock", user + site + lockedEmpty, std::nullopt, "HighContrastInverse"},
      {"a database first in the profile", unlocked + user, true, "HighContrastInverse"},
      {"comments, blanks, a service, a missing database",
       "# the desktop's\n\n  service-db:ca.desrt.dconf-editor.Demo.EmptyService  \n file-db:" + Path("db/none") + "\n" +
           user,
       false, "HighContrastInverse"},
      // dconf ends a line at any '#'.
      {"a comment after a database, a form feed before it",
       "file-db:" + Path("db/unlocked") + "\f # the site's\n" + user, true, "HighContrastInverse"},
      {"no profile found: nothing", "", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.profile.empty()) {
      ::setenv("DCONF_PROFILE", "kalendar-test-profile-that-is-not-there", 1);
    } else {
      ::setenv("DCONF_PROFILE", Path("profile").c_str(), 1);
      Write("profile", QByteArray::fromStdString(c.profile));
    }
    EXPECT_EQ(DconfBoolean(kSwitch), c.highContrast);
    EXPECT_EQ(DconfString(kThemeKey), c.theme);
    EXPECT_EQ(DconfString(kSwitch), std::nullopt);     // not a string
    EXPECT_EQ(DconfBoolean(kThemeKey), std::nullopt);  // not a boolean
  }
}

// Among many keys (several per hash bucket), each is found by its own path
// only: not by a prefix, a parent folder, or the same name elsewhere.
TEST_F(Desktop, DconfFindsEachKeyAmongMany) {
  std::string values;
  for (int i = 0; i < 150; ++i) {
    values += "[org/example/app" + std::to_string(i) + "]\nflag=" + (i % 2 ? "true" : "false") + "\nname='app" +
              std::to_string(i) + "'\n";
  }
  values += "[org/gnome/desktop/a11y/interface]\nhigh-contrast=true\n";
  Store("config/dconf/user", values);
  for (int i = 0; i < 150; ++i) {
    const std::string folder = "/org/example/app" + std::to_string(i) + "/";
    EXPECT_EQ(DconfBoolean(folder + "flag"), i % 2 == 1) << folder;
    EXPECT_EQ(DconfString(folder + "name"), "app" + std::to_string(i)) << folder;
  }
  EXPECT_EQ(DconfBoolean(kSwitch), true);
  for (const std::string missing :
       {"/org/example/app1/fla", "/org/example/app1/", "/org/example/app1/flag/", "/org/example/app150/flag",
        "/other/example/app1/flag", "org/example/app1/flag", "", "/org/gnome/desktop/a11y/high-contrast"})
    EXPECT_EQ(DconfBoolean(missing), std::nullopt) << missing;
}

// GTK reads /etc/xdg's files and the user's, later ones replacing what the
// earlier ones set; a file without the key leaves the earlier value.
TEST_F(Desktop, LaterSettingsFilesReplaceEarlierOnes) {
  ::setenv("XDG_CONFIG_DIRS", (Path("first") + ":" + Path("second")).c_str(), 1);
  Write("first/gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=HighContrast\n");
  EXPECT_EQ(SettingsFilesTheme(), "HighContrast");
  Write("second/gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=HighContrastInverse\n");
  EXPECT_EQ(SettingsFilesTheme(), "HighContrastInverse");
  Write("config/gtk-3.0/settings.ini", "[Settings]\ngtk-font-name=Cantarell 11\n");
  EXPECT_EQ(SettingsFilesTheme(), "HighContrastInverse");
  Write("config/gtk-3.0/settings.ini", "# mine\n[Settings]\ngtk-theme-name = Adwaita\ngtk-theme-name = HighContrast\n");
  EXPECT_EQ(SettingsFilesTheme(), "HighContrast");  // the last line of the key counts
}

// The user's settings folder: XDG_CONFIG_HOME when set and not empty, else
// .config in the home folder, which is HOME when set (even empty) and the
// user database's otherwise, as GLib finds it.
TEST(SettingsFile, UserConfigDirFallsBackToTheHomeFolder) {
  struct Variable {
    const char* name;
    std::optional<std::string> saved;
  } variables[] = {{"XDG_CONFIG_HOME", {}}, {"HOME", {}}};
  for (auto& v : variables)
    if (const char* value = std::getenv(v.name)) v.saved = value;
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  const std::string userHome = user->pw_dir;
  const struct {
    std::optional<std::string> configHome, home;
    std::string expected;
  } cases[] = {
      {"/x/config", "/h", "/x/config"},
      {"", "/h", "/h/.config"},
      {std::nullopt, "/h", "/h/.config"},
      {std::nullopt, "", "/.config"},
      {std::nullopt, std::nullopt, userHome + "/.config"},
      {"", std::nullopt, userHome + "/.config"},
  };
  for (const auto& c : cases) {
    const auto set = [](const char* name, const std::optional<std::string>& value) {
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    };
    set("XDG_CONFIG_HOME", c.configHome);
    set("HOME", c.home);
    EXPECT_EQ(UserConfigDir(), c.expected) << c.configHome.value_or("(unset)") << " " << c.home.value_or("(unset)");
  }
  for (const auto& v : variables) {
    if (v.saved) {
      ::setenv(v.name, v.saved->c_str(), 1);
    } else {
      ::unsetenv(v.name);
    }
  }
}

// The platform's reading and GLib's agree on files good and bad, and on
// many random edits of them.
TEST(SettingsFile, ReadsAsGLibsKeyFilesDo) {
  using namespace std::string_literals;
  const std::vector<std::string> files = {
      "[Settings]\ngtk-theme-name=HighContrast\n",
      "[Settings]\ngtk-theme-name=HighContrast",  // no end of line
      "\n# comment\n  [Settings]  \n\tgtk-theme-name \t=  HighContrastInverse  \r\n",
      "[Settings]\r\ngtk-theme-name=High\\sContrast\\t\\n\\r\\\\\n",
      "[Settings]\ngtk-theme-name=HighContrast\\\n",  // an escape at the end
      "[Settings]\ngtk-theme-name=High\\xContrast\n",
      "[Settings]\ngtk-theme-name=Caf\xc3\xa9\n[Settings]\ngtk-theme-name=\xc3\n",
      "[Settings]\ngtk-theme-name=A\n[Other]\ngtk-theme-name=B\n[Settings]\ngtk-font-name=C\n",
      "gtk-theme-name=HighContrast\n[Settings]\n",
      "[Settings]\n=HighContrast\n",
      "[Settings]\nnot a key\n",
      "[Settings] x\ngtk-theme-name=HighContrast\n",
      "[Sett[ings]\ngtk-theme-name=HighContrast\n",
      "[]\ngtk-theme-name=HighContrast\n",
      "[Settings]\ngtk-theme-name[ru]=A\ngtk-theme-name[de_DE@euro]=B\ngtk-theme-name=C\n",
      "[Settings]\ngtk-theme-name[r u]=A\n",
      "[Settings]\n gtk theme name=A\ngtk-theme-name=B\n",
      "[Settings]\nkey =A\nkey] =B\n",
      "[Settings]\nEncoding=UTF-8\ngtk-theme-name=A\n",
      "[Settings]\nEncoding=latin1\ngtk-theme-name=A\n",
      "[Other]\n[Settings]\nEncoding=latin1\ngtk-theme-name=A\n",
      "[Settings]\ngtk-theme-name=High\0Contrast\n"s,
      "[Settings]\0 junk\ngtk-theme-name=A\n"s,
      "\xef\xbb\xbf[Settings]\ngtk-theme-name=A\n",
      "[Settings]\x80\ngtk-theme-name=A\n",
      "[Settings]\ngtk-theme-name=A\r",
      // GLib's blanks are C's but for the vertical tab.
      "[Settings]\n\vgtk-theme-name=A\n",
      "[Settings]\ngtk-theme-name\v=A\n",
      "[Settings]\ngtk-theme-name=\vA\n",
      "[Settings]\n\f gtk-theme-name\f=\fA\f\n",
      "",
  };
  for (const std::string& file : files) EXPECT_EQ(SettingsFileTheme(file), ThemeAsGLibReadsIt(file)) << file;
  // Edits by the characters the format turns on.
  const std::string alphabet = "[]=#\\ \t\r\n\v\f\0\x80\xc3\xa9snxr-_.@aS"s;
  QRandomGenerator random(20240315);
  int disagreements = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string file = files[random.bounded(static_cast<quint32>(files.size()))];
    for (quint32 edits = 1 + random.bounded(3u); edits > 0; --edits) {
      const auto at = static_cast<size_t>(random.bounded(static_cast<quint32>(file.size() + 1)));
      const char c = alphabet[random.bounded(static_cast<quint32>(alphabet.size()))];
      switch (random.bounded(3u)) {
        case 0:
          file.insert(at, 1, c);
          break;
        case 1:
          if (at < file.size()) file.erase(at, 1);
          break;
        default:
          if (at < file.size()) file[at] = c;
          break;
      }
    }
    if (SettingsFileTheme(file) != ThemeAsGLibReadsIt(file) && ++disagreements <= 5)
      ADD_FAILURE() << "read apart: " << QByteArray::fromStdString(file).toPercentEncoding().toStdString();
  }
  EXPECT_EQ(disagreements, 0);
}

// Where the display gives GTK a theme name (X11's settings manager, or
// GSettings under Wayland) it comes after the variable and the switch and
// before the files, which then do not count.
TEST(HighContrastAsked, TheDisplaysThemeComesBeforeTheFiles) {
  struct Case {
    ContrastSettings settings;
    HighContrast expected;
  } cases[] = {
      {{std::nullopt, std::nullopt, "HighContrast", std::nullopt}, HighContrast::DarkOnLight},
      {{std::nullopt, std::nullopt, "HighContrastInverse", "HighContrast"}, HighContrast::LightOnDark},
      {{std::nullopt, std::nullopt, "Adwaita", "HighContrast"}, HighContrast::None},
      {{std::nullopt, false, "HighContrastInverse", std::nullopt}, HighContrast::LightOnDark},
      {{std::nullopt, true, "HighContrastInverse", std::nullopt}, HighContrast::DarkOnLight},
      {{"Adwaita:dark", true, "HighContrast", "HighContrast"}, HighContrast::None},
      {{"", std::nullopt, "HighContrastInverse", "HighContrast"}, HighContrast::LightOnDark},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(Name(HighContrastAsked(c.settings)), Name(c.expected))
        << c.settings.displayTheme.value_or("-") << " / " << c.settings.fileTheme.value_or("-");
}

// The settings manager's data, as the XSETTINGS protocol lays it out, in
// either byte order.
class XSettingsData {
 public:
  explicit XSettingsData(bool msbFirst) : msbFirst_(msbFirst) {}
  XSettingsData& Integer(const std::string& name, uint32_t value) {
    Head(0, name);
    Number(value, 4);
    ++count_;
    return *this;
  }
  XSettingsData& String(const std::string& name, const std::string& value) {
    Head(1, name);
    Number(static_cast<uint32_t>(value.size()), 4);
    Padded(value);
    ++count_;
    return *this;
  }
  XSettingsData& Colour(const std::string& name) {
    Head(2, name);
    for (int i = 0; i < 4; ++i) Number(0x8000, 2);
    ++count_;
    return *this;
  }
  std::string Bytes() const {
    XSettingsData header(msbFirst_);
    header.body_ += static_cast<char>(msbFirst_ ? 1 : 0);
    header.body_ += std::string(3, '\0');
    header.Number(7, 4);  // serial
    header.Number(count_, 4);
    return header.body_ + body_;
  }

 private:
  void Head(int type, const std::string& name) {
    body_ += static_cast<char>(type);
    body_ += '\0';
    Number(static_cast<uint32_t>(name.size()), 2);
    Padded(name);
    Number(3, 4);  // serial of the last change
  }
  void Number(uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      const int shift = 8 * (msbFirst_ ? bytes - 1 - i : i);
      body_ += static_cast<char>((value >> shift) & 0xff);
    }
  }
  void Padded(const std::string& text) { body_ += text + std::string((4 - text.size() % 4) % 4, '\0'); }

  bool msbFirst_;
  uint32_t count_ = 0;
  std::string body_;
};

TEST(XSettings, FindsAStringSettingAmongTheOthers) {
  for (const bool msbFirst : {false, true}) {
    SCOPED_TRACE(msbFirst ? "most significant byte first" : "least significant byte first");
    const std::string data = XSettingsData(msbFirst)
                                 .Integer("Net/CursorBlinkTime", 1200)
                                 .Colour("Gtk/Colour")
                                 .String("Net/IconThemeName", "Adwaita")
                                 .String("Net/ThemeName", "HighContrast")
                                 .String("Gtk/FontName", "Cantarell 11")
                                 .Bytes();
    EXPECT_EQ(XSettingsString(data, "Net/ThemeName"), "HighContrast");
    EXPECT_EQ(XSettingsString(data, "Gtk/FontName"), "Cantarell 11");
    EXPECT_EQ(XSettingsString(data, "Net/CursorBlinkTime"), std::nullopt);  // no string
    EXPECT_EQ(XSettingsString(data, "Net/Theme"), std::nullopt);
    // Cut anywhere before the end of its value, the theme is not found,
    // and nothing is read beyond the data.
    const size_t end = data.find("HighContrast") + std::string("HighContrast").size();
    for (size_t length = 0; length < end; ++length)
      EXPECT_EQ(XSettingsString(std::string_view(data).substr(0, length), "Net/ThemeName"), std::nullopt) << length;
  }
  // A setting of a type the protocol does not know hides what follows it;
  // so does a byte order that is neither.
  std::string unknown = XSettingsData(false).Integer("A", 1).String("Net/ThemeName", "HighContrast").Bytes();
  unknown[12] = 7;
  EXPECT_EQ(XSettingsString(unknown, "Net/ThemeName"), std::nullopt);
  std::string order = XSettingsData(false).String("Net/ThemeName", "HighContrast").Bytes();
  order[0] = 2;
  EXPECT_EQ(XSettingsString(order, "Net/ThemeName"), std::nullopt);
  // A count far beyond the data ends with the data.
  std::string count = XSettingsData(false).String("Net/ThemeName", "HighContrast").Bytes();
  count[8] = count[9] = count[10] = count[11] = '\xff';
  EXPECT_EQ(XSettingsString(count, "Net/ThemeName"), "HighContrast");
  EXPECT_EQ(XSettingsString(count, "Other"), std::nullopt);
}

}  // namespace
