// INI settings files of the suite (Ustawienia.ini, the remembered answers, import files in INI form):
// read, changed and written back without disturbing what the change did not touch.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Policies:
// - Section and key names are matched without regard to case, Polish letters included ("DATA
//   KSIĘGOWANIA" finds "Data księgowania"); a name keeps the spelling it was first written with.
// - Keys and values are trimmed of blanks around "="; entries before the first section belong to the
//   section "". Where a key repeats, the first entry counts.
// - Saving keeps every other line (comments, blank lines, unknown lines, order) as it was read. Text is
//   UTF-8 inside; a file is read as UTF-8 when its bytes are valid UTF-8, otherwise as Windows-1250, and
//   written back the same way. A value Windows-1250 cannot hold makes the file UTF-8 rather than lose
//   it. The line ends of the file read are kept (CR LF for a new file).
// - A file that does not exist loads as empty (load answers false) and is made by save. save writes a
//   temporary file and renames it, so a failed save leaves the old file whole.
// - A name or value with a line break cannot be kept in INI form: set throws std::invalid_argument.
// - A file that several processes change (the root data folder's files, shared by every user of the
//   company) is changed with update, never with load and save: see there.
class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  // Reads the file given at construction (or the path given, which becomes the file's path).
  bool load();
  bool load(const std::string& path);
  // INI text given directly (bytes as a file would hold them); the object keeps no path.
  void loadText(std::string_view bytes);
  // A key absent here reads what defaults has for it.
  void withDefault(std::shared_ptr<const IniFile> defaults) { defaults_ = std::move(defaults); }

  // The value; "" for an absent key (find tells an absent key from an empty value).
  std::string get(std::string_view section, std::string_view key) const;
  std::optional<std::string> find(std::string_view section, std::string_view key) const;
  bool has(std::string_view section, std::string_view key) const { return find(section, key).has_value(); }
  std::vector<std::string> browse() const;                        // section names, in file order
  std::vector<std::string> keys(std::string_view section) const;  // keys of a section, in file order

  void set(std::string_view section, std::string_view key, std::string_view value);
  void remove(std::string_view section, std::string_view key);  // the line goes; absent is no error

  bool save();
  bool save(const std::string& path);
  // Changes the file as one step among every process that changes it with update: takes the file's
  // lock (the file "<path>.lock" beside it, made when missing), reads the file as it is now, runs
  // change on it and, when change answers true, saves it; the lock goes at the end. A file that
  // exists but cannot be read is never written over. False with error() when the lock, the read or
  // the save fails (change is not run when the lock or the read failed); true when change answered
  // false (nothing to write). Afterwards the object holds the file as read and changed.
  bool update(const std::function<bool(IniFile&)>& change);
  std::string text() const;  // the file as it would be saved, in UTF-8

  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }  // why the last load or save failed

 private:
  struct Line {
    enum class Kind { Other, Section, Entry } kind = Kind::Other;
    std::string raw;    // the line as read (UTF-8), written back unless changed
    std::string name;   // section or key as written
    std::string upper;  // name in upper case, for matching
    std::string value;  // entries only
  };
  static Line parse(std::string raw);
  static void addOnce(std::vector<std::string>& names, const Line& line);  // a repeated name once
  // Index of the entry, or -1.
  long findEntry(std::string_view section, std::string_view key) const;
  // Indexes of the lines of a section: header (-1 for the leading "" section) and one past its end.
  bool sectionRange(std::string_view section, long& header, long& end) const;

  std::string path_;
  std::vector<Line> lines_;
  std::shared_ptr<const IniFile> defaults_;
  bool cp1250_ = false;  // the file read was Windows-1250
  bool bom_ = false;     // the file read began with the UTF-8 byte order mark
  std::string eol_ = "\r\n";
  std::string error_;
};

}  // namespace platform
