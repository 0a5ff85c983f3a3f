#include "platform/services/DconfDatabase.h"

#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/services/SettingsFiles.h"

namespace {

// One database file: GLib's variant database (gvdb), whose layout dconf and
// GLib share but neither offers to read. Little-endian words throughout; a
// table is a hash of items, each key stored as the part after its parent's.
// It reads bytes that the caller keeps.
class Database {
 public:
  explicit Database(std::string_view bytes) : bytes_(bytes) {
    if (bytes_.size() < kHeaderSize) return;
    const std::string_view signature(bytes_.data(), 8);
    if (signature == "GVariant") {
      valid_ = true;
    } else if (signature == "raVGtnai") {  // written on a machine of the other byte order
      valid_ = swapped_ = true;
    }
    if (valid_) valid_ = Word(8) == 0 && OpenTable(16, root_);  // version 0
  }

  bool Has(const std::string& key) const { return valid_ && Find(root_, key, 'v'); }

  // Whether a table of locks (".locks") in the database names key.
  bool Locks(const std::string& key) const {
    Table locks;
    const std::optional<uint32_t> item = valid_ ? Find(root_, ".locks", 'H') : std::nullopt;
    return item && OpenTable(ItemAt(root_, *item) + 16, locks) && Find(locks, key, 'v');
  }

  // The value at key, owned by the caller; null when there is none.
  GVariant* Value(const std::string& key) const {
    const std::optional<uint32_t> item = valid_ ? Find(root_, key, 'v') : std::nullopt;
    if (!item) return nullptr;
    const size_t at = ItemAt(root_, *item) + 16;
    const uint32_t start = Word(at), end = Word(at + 4);
    if (start > end || end > bytes_.size()) return nullptr;
    // Values are stored as variants of any type; the bytes are copied, as
    // the database goes before its value does.
    GBytes* copy = g_bytes_new(bytes_.data() + start, end - start);
    GVariant* stored = g_variant_ref_sink(g_variant_new_from_bytes(G_VARIANT_TYPE_VARIANT, copy, FALSE));
    g_bytes_unref(copy);
    GVariant* inner = g_variant_get_variant(stored);
    g_variant_unref(stored);
    if (swapped_) {
      GVariant* native = g_variant_ref_sink(g_variant_byteswap(inner));
      g_variant_unref(inner);
      inner = native;
    }
    return inner;
  }

 private:
  static constexpr size_t kHeaderSize = 24;  // signature, version, options, root
  static constexpr size_t kItemSize = 24;    // hash, parent, key start, key size, type, unused, value
  static constexpr uint32_t kNoParent = 0xffffffffu;

  struct Table {
    size_t buckets = 0, items = 0;  // where they start
    uint32_t bucketCount = 0, itemCount = 0;
  };

  uint32_t Word(size_t at) const {
    if (at + 4 > bytes_.size()) return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data() + at);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
  }
  size_t ItemAt(const Table& table, uint32_t index) const { return table.items + index * kItemSize; }

  // The table whose bounds are the pointer at pointer: a header of two
  // words (bloom filter words, the top 5 bits its shift; buckets), the
  // filter, the buckets, then the items to its end.
  bool OpenTable(size_t pointer, Table& table) const {
    const uint64_t start = Word(pointer), end = Word(pointer + 4);
    if (start > end || end > bytes_.size() || end - start < 8) return false;
    const uint64_t bloomWords = Word(static_cast<size_t>(start)) & ((1u << 27) - 1);
    const uint32_t buckets = Word(static_cast<size_t>(start) + 4);
    const uint64_t bucketsAt = start + 8 + 4 * bloomWords, itemsAt = bucketsAt + 4ull * buckets;
    if (itemsAt > end) return false;
    table.buckets = static_cast<size_t>(bucketsAt);
    table.bucketCount = buckets;
    table.items = static_cast<size_t>(itemsAt);
    table.itemCount = static_cast<uint32_t>((end - itemsAt) / kItemSize);
    return true;
  }

  // The item of type for key, found by its hash (djb2 over signed chars, as
  // GLib's) and checked back along its parents.
  std::optional<uint32_t> Find(const Table& table, const std::string& key, char type) const {
    if (table.bucketCount == 0 || table.itemCount == 0) return std::nullopt;
    uint32_t hash = 5381;
    for (const char c : key) hash = hash * 33 + static_cast<uint32_t>(static_cast<signed char>(c));
    const uint32_t bucket = hash % table.bucketCount;
    uint32_t first = Word(table.buckets + 4 * bucket);
    uint32_t last = bucket + 1 < table.bucketCount ? Word(table.buckets + 4 * (bucket + 1)) : table.itemCount;
    if (last > table.itemCount) last = table.itemCount;
    for (uint32_t index = first; index < last; ++index) {
      const size_t item = ItemAt(table, index);
      if (Word(item) == hash && bytes_[item + 14] == type && NameIs(table, index, key)) return index;
    }
    return std::nullopt;
  }

  bool NameIs(const Table& table, uint32_t index, std::string_view key) const {
    while (true) {
      const size_t item = ItemAt(table, index);
      const uint32_t start = Word(item + 8);
      const size_t size = static_cast<unsigned char>(bytes_[item + 12]) |
                          static_cast<size_t>(static_cast<unsigned char>(bytes_[item + 13])) << 8;
      if (size > key.size() || start > bytes_.size() || size > bytes_.size() - start) return false;
      if (std::string_view(bytes_.data() + start, size) != key.substr(key.size() - size)) return false;
      key.remove_suffix(size);
      const uint32_t parent = Word(item + 4);
      if (key.empty() && parent == kNoParent) return true;
      if (parent >= table.itemCount || size == 0) return false;  // every step shortens the key
      index = parent;
    }
  }

  std::string_view bytes_;
  bool valid_ = false, swapped_ = false;
  Table root_;
};

// The profile's text: named by DCONF_PROFILE (a path, or a name looked up
// as below), else the runtime one, else the system's "user" profile; none
// at all means the user's database alone. A profile named but not found
// is dconf's null configuration: no databases.
std::optional<std::string> ProfileText() {
  const auto named = [](const std::string& name) -> std::optional<std::string> {
    std::vector<std::string> dirs = {"/etc"};
    for (std::string& dir : SearchPath("XDG_DATA_DIRS", "/usr/local/share/:/usr/share/"))
      dirs.push_back(std::move(dir));
    for (const std::string& dir : dirs)
      if (auto text = WholeFile(dir + "/dconf/profile/" + name)) return text;
    return std::nullopt;
  };
  if (const char* profile = std::getenv("DCONF_PROFILE")) {
    if (profile[0] == '/') return WholeFile(profile).value_or("");
    return named(profile).value_or("");
  }
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    if (auto text = WholeFile(std::string(runtime) + "/dconf/profile")) return text;
  if (auto text = named("user")) return text;
  return std::nullopt;
}

// The bytes of the profile's databases, the user's first as a rule. A
// database run by a service (service-db) cannot be read from a file and is
// left out.
std::vector<std::string> DatabaseFiles() {
  const std::string text = ProfileText().value_or("user-db:user");
  std::vector<std::string> databases;
  for (std::string_view rest = text; !rest.empty();) {
    std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    // As dconf reads a line: a comment from any '#' on, and GLib's blanks
    // (no vertical tab) around what is left.
    line = line.substr(0, line.find('#'));
    constexpr std::string_view kBlanks = " \t\f\r";
    const size_t from = line.find_first_not_of(kBlanks);
    if (from == std::string_view::npos) continue;
    line = line.substr(from, line.find_last_not_of(kBlanks) + 1 - from);
    const auto source = [line](std::string_view kind) {
      return line.substr(0, kind.size()) == kind ? std::optional<std::string>(line.substr(kind.size())) : std::nullopt;
    };
    std::optional<std::string> path;
    if (auto name = source("user-db:")) {
      path = UserConfigDir() + "/dconf/" + *name;
    } else if (auto system = source("system-db:")) {
      path = "/etc/dconf/db/" + *system;
    } else if (auto file = source("file-db:")) {
      path = *file;
    }
    if (!path) continue;
    databases.emplace_back(WholeFile(*path).value_or(""));
  }
  return databases;
}

struct VariantFree {
  void operator()(GVariant* v) const { g_variant_unref(v); }
};
using OwnedVariant = std::unique_ptr<GVariant, VariantFree>;

OwnedVariant Read(const std::vector<std::string>& files, const std::string& path) {
  const std::vector<Database> databases(files.begin(), files.end());
  // A lock in a database fixes the key from it down: the lowest such
  // database is where reading starts.
  size_t from = 0;
  for (size_t i = databases.size(); i-- > 1;)
    if (databases[i].Locks(path)) {
      from = i;
      break;
    }
  for (size_t i = from; i < databases.size(); ++i)
    if (databases[i].Has(path)) return OwnedVariant(databases[i].Value(path));
  return nullptr;
}

std::optional<bool> BooleanOf(const OwnedVariant& value) {
  if (!value || !g_variant_is_of_type(value.get(), G_VARIANT_TYPE_BOOLEAN)) return std::nullopt;
  return g_variant_get_boolean(value.get()) != FALSE;
}

std::optional<std::string> StringOf(const OwnedVariant& value) {
  if (!value || !g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING)) return std::nullopt;
  return std::string(g_variant_get_string(value.get(), nullptr));
}

}  // namespace

std::optional<bool> DconfBoolean(const std::string& path) { return DconfBooleanIn(DatabaseFiles(), path); }

std::optional<std::string> DconfString(const std::string& path) { return DconfStringIn(DatabaseFiles(), path); }

std::optional<bool> DconfBooleanIn(const std::vector<std::string>& databases, const std::string& path) {
  return BooleanOf(Read(databases, path));
}

std::optional<std::string> DconfStringIn(const std::vector<std::string>& databases, const std::string& path) {
  return StringOf(Read(databases, path));
}
