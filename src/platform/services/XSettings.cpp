#include "platform/services/XSettings.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct Free {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using Owned = std::unique_ptr<Reply, Free>;

// Reads the settings one field at a time; any read past the end fails the
// rest.
class Reader {
 public:
  Reader(std::string_view data, bool mostSignificantFirst) : data_(data), msbFirst_(mostSignificantFirst) {}

  bool Skip(size_t count) {
    if (!ok_ || count > data_.size() - at_) return ok_ = false;
    at_ += count;
    return true;
  }
  uint32_t Number(size_t bytes) {
    const size_t from = at_;
    if (!Skip(bytes)) return 0;
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i) {
      const auto byte =
          static_cast<uint32_t>(static_cast<unsigned char>(data_[from + (msbFirst_ ? i : bytes - 1 - i)]));
      value = value << 8 | byte;
    }
    return value;
  }
  // A string and the padding that brings it to a multiple of 4 bytes.
  std::string_view Text(size_t length) {
    const size_t from = at_;
    if (!Skip(length) || !Skip((4 - length % 4) % 4)) return {};
    return data_.substr(from, length);
  }
  bool Ok() const { return ok_; }

 private:
  std::string_view data_;
  bool msbFirst_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

std::optional<std::string> XSettingsString(std::string_view settings, std::string_view name) {
  if (settings.empty() || static_cast<unsigned char>(settings[0]) > 1) return std::nullopt;
  Reader read(settings, settings[0] == 1);
  read.Skip(4);    // byte order, padding
  read.Number(4);  // serial
  const uint32_t count = read.Number(4);
  enum : uint32_t { kInteger = 0, kString = 1, kColour = 2 };
  for (uint32_t i = 0; i < count && read.Ok(); ++i) {
    const uint32_t type = read.Number(1);
    read.Skip(1);
    const std::string_view settingName = read.Text(read.Number(2));
    read.Number(4);  // serial of its last change
    switch (type) {
      case kInteger:
        read.Skip(4);
        break;
      case kString: {
        const std::string_view value = read.Text(read.Number(4));
        if (read.Ok() && settingName == name) return std::string(value);
        break;
      }
      case kColour:
        read.Skip(8);
        break;
      default:
        return std::nullopt;  // of unknown length: nothing after it can be found
    }
  }
  return std::nullopt;
}

std::optional<std::string> DisplayXSettingsString(std::string_view name) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return std::nullopt;
  // The manager of each screen owns a selection named after the screen's
  // number, which the display's name gives.
  int screen = 0;
  char* host = nullptr;
  int display = 0;
  if (xcb_parse_display(nullptr, &host, &display, &screen)) std::free(host);
  const std::string selectionName = "_XSETTINGS_S" + std::to_string(screen);
  const char* const propertyName = "_XSETTINGS_SETTINGS";
  // Asked only if they exist: a display where no manager ever ran has not
  // got the names, and gains none.
  const xcb_intern_atom_cookie_t selectionCookie =
      xcb_intern_atom(connection, 1, static_cast<uint16_t>(selectionName.size()), selectionName.data());
  const xcb_intern_atom_cookie_t propertyCookie =
      xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::char_traits<char>::length(propertyName)), propertyName);
  const Owned<xcb_intern_atom_reply_t> selection(xcb_intern_atom_reply(connection, selectionCookie, nullptr));
  const Owned<xcb_intern_atom_reply_t> property(xcb_intern_atom_reply(connection, propertyCookie, nullptr));
  if (!selection || !property || selection->atom == XCB_ATOM_NONE || property->atom == XCB_ATOM_NONE)
    return std::nullopt;
  const Owned<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection->atom), nullptr));
  if (!owner || owner->owner == XCB_WINDOW_NONE) return std::nullopt;
  // A manager that went away in between leaves an error, and no reply.
  const Owned<xcb_get_property_reply_t> settings(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, owner->owner, property->atom, property->atom, 0, 1u << 16), nullptr));
  if (!settings || settings->format != 8) return std::nullopt;
  const auto* data = static_cast<const char*>(xcb_get_property_value(settings.get()));
  return XSettingsString(std::string_view(data, static_cast<size_t>(xcb_get_property_value_length(settings.get()))),
                         name);
}
