// Reading the data dictionary files (*.xdl) into table definitions: the files the libraries embed and
// register as they load, and the tables tests add.
#include "platform/data/DataDictionary.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <optional>
#include <sstream>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/KolumnySystemowe.h"

namespace platform {
namespace {

// Parses dictionary texts line by line into table definitions and default rows, and gathers them
// in one shared dictionary. Libraries queue their texts through DictionaryFile as they load; the
// next call of global() or instance() takes the queue and runs addText on each text. A text is
// read into a dictionary of its own first and merged only when it parsed whole and repeats no
// known table, so a faulty one leaves nothing behind. The lookups hand out pointers into the
// shared dictionary, not copies. Parse errors are thrown as DataError with the source name and
// line.
constexpr size_t kNajdluzszaNazwaTabeli = 20;

// A column's name has at most 10 characters; a table's alias may be longer (KUZYTKOWNIKOW).
bool ValidName(const std::string& name, size_t longest = 10) {
  // Callers pass the name through Upper first, because a lower-case letter is refused here, as are
  // accented letters and a leading digit or underscore: KURS_2 passes, 2KURS does not.
  if (name.empty() || name.size() > longest || !(name[0] >= 'A' && name[0] <= 'Z')) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Order counts: the same columns listed in another order make a different table.
bool SameColumns(const std::vector<ColumnDef>& a, const std::vector<ColumnDef>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].type != b[i].type || a[i].width != b[i].width ||
        a[i].decimals != b[i].decimals)
      return false;
  }
  return true;
}

// The table's name is not compared, since the caller has found both under one name, nor are index
// names, which addText derives from the numbers. Indexes are compared in the order they were
// declared.
bool SameTable(const TableDef& a, const TableDef& b) {
  if (a.home != b.home || a.sql != b.sql || a.work != b.work || !SameColumns(a.columns, b.columns) ||
      a.indexes.size() != b.indexes.size() || a.join.has_value() != b.join.has_value())
    return false;
  if (a.join &&
      (a.join->table != b.join->table || a.join->key != b.join->key || a.join->columns != b.join->columns))
    return false;
  for (size_t i = 0; i < a.indexes.size(); ++i) {
    if (a.indexes[i].number != b.indexes[i].number || a.indexes[i].columns != b.indexes[i].columns)
      return false;
  }
  return true;
}

// A date as the scripts write it, 0dYYYYMMDD.
std::optional<Date> DateOfWord(const std::string& word) {
  // The length is tested first, so the fixed positions read below exist.
  if (word.size() != 10 || word[0] != '0' || (word[1] != 'd' && word[1] != 'D')) return std::nullopt;
  for (size_t k = 2; k < word.size(); ++k)
    if (word[k] < '0' || word[k] > '9') return std::nullopt;
  // With 0d20240115 the pieces are 2024, 01 and 15. They are known to be digits by now, so stoi
  // cannot throw; a day the calendar lacks is left to tryFromYmd to refuse.
  return Date::tryFromYmd(std::stoi(word.substr(2, 4)), std::stoi(word.substr(6, 2)),
                          std::stoi(word.substr(8, 2)));
}

// One line of a DATA block: NAME=value pairs separated by blanks; a text value in double quotes may
// hold blanks; a date is written 0dYYYYMMDD.
template <class Fail>
DataDictionary::DataRow DataRowOfLine(const std::string& line, const std::string& source, int lineNo,
                                      const Fail& fail) {
  DataDictionary::DataRow row{source + ", wiersz " + std::to_string(lineNo), {}};
  size_t i = 0;
  auto blank = [&](size_t k) { return line[k] == ' ' || line[k] == '\t'; };
  while (i < line.size()) {
    while (i < line.size() && blank(i)) ++i;
    if (i >= line.size()) break;
    // The name is whatever stands before the next '='. A blank before the sign or a stray word
    // ends up inside the name and is refused by ValidName, so NAME =1 is an error.
    size_t eq = line.find('=', i);
    if (eq == std::string::npos) fail("oczekiwano NAZWA=wartość: " + line.substr(i, 30));
    std::string name = Upper(line.substr(i, eq - i));
    if (!ValidName(name)) fail("niepoprawna nazwa kolumny " + line.substr(i, eq - i));
    i = eq + 1;
    Value value;
    if (i < line.size() && line[i] == '"') {
      // The text runs to the next double quote and there is no escape for one, so a text value
      // cannot contain it.
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) fail("niezamknięty tekst w kolumnie " + name);
      value = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      // An unquoted value ends at the next blank or at the end of the line: for ROK_KS=2024 the
      // sign is at 6, the word runs from 7 to 11, and 2024 is then tried as a logical, a number
      // and a date in that order.
      size_t end = i;
      while (end < line.size() && !blank(end)) ++end;
      std::string word = line.substr(i, end - i);
      i = end;
      if (Upper(word) == ".T.")
        value = true;
      else if (Upper(word) == ".F.")
        value = false;
      else if (auto number = Decimal::tryParse(word))
        value = *number;
      else if (auto date = DateOfWord(word))
        value = *date;
      else
        fail("niepoprawna wartość kolumny " + name + ": " + word.substr(0, 30));
    }
    row.values.emplace_back(std::move(name), std::move(value));
  }
  if (row.values.empty()) fail("pusty wiersz danych");
  return row;
}

}  // namespace

// The pointer leads into the columns vector, so it is good only until columns are added to the
// table.
const ColumnDef* TableDef::column(std::string_view name) const {
  int i = columnIndex(name);
  return i < 0 ? nullptr : &columns[static_cast<size_t>(i)];
}

// Folds just the letters a to z of the asked name and compares them with the stored name, which
// addText keeps in upper case. No upper-cased copy of the name is made for the search.
int TableDef::columnIndex(std::string_view name) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    const std::string& c = columns[i].name;
    if (c.size() != name.size()) continue;
    bool same = true;
    for (size_t k = 0; k < c.size() && same; ++k) {
      char n = name[k];
      if (n >= 'a' && n <= 'z') n = static_cast<char>(n - 'a' + 'A');
      same = n == c[k];
    }
    if (same) return static_cast<int>(i);
  }
  return -1;
}

const IndexDef* TableDef::index(int number) const {
  for (const IndexDef& i : indexes) {
    if (i.number == number) return &i;
  }
  return nullptr;
}

// Works as a small state machine: a line belongs to an open TABLE block (current), to an open DATA
// block (dataTable) or to neither, and the order of the tests below decides which. A table enters
// tables_ only at its END, while data rows are stored as their lines are read. An exception
// therefore leaves the earlier blocks in this dictionary, which is why global() parses into a
// separate one.
void DataDictionary::addText(std::string_view text, std::string_view sourceName) {
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  std::optional<TableDef> current;
  std::string dataTable;  // the table of the DATA block being read, "" outside one
  int tableLine = 0;
  // Throws on each call, so the code after a failed test may rely on the test having passed. It
  // reads lineNo at the moment of the call.
  auto fail = [&](const std::string& what) {
    throw DataError("Błąd w słowniku danych " + std::string(sourceName) + ", wiersz " +
                    std::to_string(lineNo) + ": " + what);
  };
  // Runs the checks that need the whole table, because INDEX and JOIN lines may stand before the
  // columns they name.
  auto finish = [&] {
    TableDef& t = *current;
    // Comes before the index check, so an index may name ROK though the file does not list it, and
    // before the comparison, so the same text added twice compares equal.
    if (t.home == TableHome::YearFolder && !t.column(platform::data::kKolumnaRok))
      t.columns.push_back({std::string(platform::data::kKolumnaRok), 'N', 4, 0});
    for (const IndexDef& i : t.indexes) {
      for (const std::string& c : i.columns) {
        if (!t.column(c))
          fail("indeks " + std::to_string(i.number) + " tabeli " + t.name + " podaje nieznaną kolumnę " + c);
        // the view's rows take a joined column from the source: no index of the stored rows orders them
        if (t.join && std::find(t.join->columns.begin(), t.join->columns.end(), c) != t.join->columns.end())
          fail("indeks " + std::to_string(i.number) + " tabeli " + t.name + " podaje kolumnę złączoną " + c);
      }
    }
    if (t.join) {
      const ColumnDef* key = t.column(t.join->key);
      // The key holds a row ID, so it has to be a number column. The source table's own columns
      // are not looked at here.
      if (!key || key->type != 'N') fail("JOIN tabeli " + t.name + " podaje nieznaną kolumnę " + t.join->key);
      for (const std::string& c : t.join->columns) {
        if (!t.column(c)) fail("JOIN tabeli " + t.name + " podaje nieznaną kolumnę " + c);
      }
    }
    auto found = tables_.find(t.name);
    if (found != tables_.end()) {
      if (!SameTable(found->second, t)) {
        // The message should point at the TABLE line, not at the END line where the difference
        // came to light.
        lineNo = tableLine;
        fail("tabela " + t.name + " jest już zdefiniowana inaczej");
      }
    } else {
      tables_.emplace(t.name, std::move(t));
    }
    current.reset();
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Files with Windows line ends leave a carriage return, which would otherwise stick to the
    // last word or value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    // A '#' opens a comment only as the first character that is not blank; further along it is
    // part of the line.
    if (first == std::string::npos || line[first] == '#') continue;
    std::vector<std::string> w = Words(line);
    std::string head = Upper(w[0]);
    if (head == "DATA" && !current) {  // inside a table DATA is a column (WPISY's document date)
      if (!dataTable.empty()) fail("brak END przed blokiem DATA");
      if (w.size() != 2 || !ValidName(Upper(w[1]), kNajdluzszaNazwaTabeli))
        fail("oczekiwano: DATA nazwa_tabeli");
      dataTable = Upper(w[1]);
      continue;
    }
    // Tested before the table keywords, so that a row is not taken for a column line. END has to
    // stand as the first word of its own to close the block.
    if (!dataTable.empty()) {
      if (head == "END") {
        dataTable.clear();
        continue;
      }
      rows_[dataTable].push_back(DataRowOfLine(line, std::string(sourceName), lineNo, fail));
      continue;
    }
    if (head == "TABLE") {
      if (current) fail("brak END przed kolejną tabelą");
      if (w.size() < 3) fail("oczekiwano: TABLE nazwa ROOT|YEAR [LOCAL] [WORK]");
      TableDef t;
      t.name = Upper(w[1]);
      if (!ValidName(t.name, kNajdluzszaNazwaTabeli)) fail("niepoprawna nazwa tabeli " + w[1]);
      std::string home = Upper(w[2]);
      if (home == "ROOT")
        t.home = TableHome::Root;
      else if (home == "YEAR")
        t.home = TableHome::YearFolder;
      else
        fail("oczekiwano ROOT albo YEAR, jest " + w[2]);
      // LOCAL and WORK may come in either order, and both may be given.
      for (size_t k = 3; k < w.size(); ++k) {
        if (Upper(w[k]) == "LOCAL")
          t.sql = false;
        else if (Upper(w[k]) == "WORK")
          t.work = true;
        else
          fail("nieznane słowo " + w[k]);
      }
      current = std::move(t);
      tableLine = lineNo;
      continue;
    }
    if (!current) fail("wiersz poza tabelą");
    if (head == "END") {
      finish();
      continue;
    }
    if (head == "JOIN") {
      // Four words are the least that make sense: JOIN, the table, the key and one column.
      if (!current->work || current->join || w.size() < 4)
        fail("oczekiwano w tabeli roboczej jednego: JOIN tabela kolumna_ID kolumna...");
      TableDef::Join join{Upper(w[1]), Upper(w[2]), {}};
      for (size_t k = 3; k < w.size(); ++k) join.columns.push_back(Upper(w[k]));
      current->join = std::move(join);
      continue;
    }
    // "INDEX C 30" is a column of that name (the goods index of the stock tables), not an order.
    const bool kolumnaIndex =
        w.size() >= 2 && w[1].size() == 1 && std::isalpha(static_cast<unsigned char>(w[1][0]));
    // In "INDEX 1 KOD" the second word is a digit, so this is an order; "INDEX C 30" falls through
    // to the column code below.
    if (head == "INDEX" && !kolumnaIndex) {
      if (w.size() < 3) fail("oczekiwano: INDEX numer kolumna...");
      IndexDef idx;
      try {
        idx.number = std::stoi(w[1]);
      } catch (...) {
        fail("niepoprawny numer indeksu " + w[1]);
      }
      // Numbers start at 1 and may not repeat within a table, as TableDef::index returns the first
      // match.
      if (idx.number <= 0 || current->index(idx.number))
        fail("niepoprawny lub powtórzony numer indeksu " + w[1]);
      idx.name = "I" + std::to_string(idx.number);
      for (size_t k = 2; k < w.size(); ++k) idx.columns.push_back(Upper(w[k]));
      current->indexes.push_back(std::move(idx));
      continue;
    }
    ColumnDef c;
    c.name = head;
    if (!ValidName(c.name)) fail("niepoprawna nazwa kolumny " + w[0]);
    // Refused because the data layer adds ID to each table itself.
    if (c.name == platform::data::kKolumnaId) fail("kolumna ID jest nadawana przez warstwę danych");
    if (current->column(c.name)) fail("powtórzona kolumna " + c.name);
    if (w.size() < 2 || w[1].size() != 1) fail("oczekiwano typu C, N, D, L albo M");
    c.type = Upper(w[1])[0];
    // Reads the word at position k as a whole number. A missing word gives 0, which the width
    // tests refuse but which is a valid count of decimals: KURS N 12 means none.
    auto number = [&](size_t k) {
      if (k >= w.size()) return 0;
      try {
        size_t used = 0;
        int v = std::stoi(w[k], &used);
        // stoi stops at the first character it cannot use, so "12x" would pass as 12 without this
        // test.
        if (used != w[k].size()) fail("niepoprawna liczba " + w[k]);
        return v;
      } catch (const DataError&) {
        throw;
      } catch (...) {
        fail("niepoprawna liczba " + w[k]);
      }
      // Not reached, since fail throws; the compiler cannot tell and wants a value here.
      return 0;
    };
    switch (c.type) {
      case 'C':
        c.width = number(2);
        if (c.width < 1 || c.width > 254) fail("szerokość kolumny " + c.name + " poza zakresem 1..254");
        break;
      case 'N':
        c.width = number(2);
        c.decimals = number(3);
        if (c.width < 1 || c.width > 30) fail("szerokość kolumny " + c.name + " poza zakresem 1..30");
        // The point and one digit before it need two places: N 12 4 fits because 4 is at most 10,
        // while N 3 2 is refused because 2 is more than 1.
        if (c.decimals < 0 || (c.decimals > 0 && c.decimals > c.width - 2))
          fail("liczba miejsc po przecinku kolumny " + c.name + " nie mieści się w jej szerokości");
        break;
      case 'D':
        c.width = 8;
        break;
      case 'L':
        c.width = 1;
        break;
      case 'M':
        c.width = 10;
        break;
      default:
        fail("nieznany typ kolumny " + w[1]);
    }
    current->columns.push_back(c);
  }
  // A block left open would otherwise be lost without a word, as a table is stored only at its
  // END.
  if (current || !dataTable.empty()) fail("brak END na końcu pliku");
}

namespace {

// The mutex guards pending; the flag lets global() skip the lock when nothing new has been
// registered.
struct Registered {
  std::mutex mutex;
  std::vector<std::pair<std::string_view, std::string_view>> pending;  // name, text
  std::atomic<bool> any{false};
};

// Built on the first call, so static DictionaryFile objects can register whatever order the
// program's static objects are constructed in.
Registered& Files() {
  static Registered files;
  return files;
}

}  // namespace

DictionaryFile::DictionaryFile(std::string_view sourceName, std::string_view text) {
  Registered& files = Files();
  std::lock_guard<std::mutex> lock(files.mutex);
  // Stores the two views, not the characters, and parses nothing yet, so no DataError can arise
  // while a library loads.
  files.pending.emplace_back(sourceName, text);
  files.any = true;
}

const DataDictionary& DataDictionary::instance() { return global(); }

// Reads the files queued since the last call, then returns the one dictionary. Libraries loaded
// later are picked up by the next call in the same way.
DataDictionary& DataDictionary::global() {
  static DataDictionary dict;
  Registered& files = Files();
  if (files.any.load(std::memory_order_acquire)) {
    std::vector<std::pair<std::string_view, std::string_view>> pending;
    {
      std::lock_guard<std::mutex> lock(files.mutex);
      // Takes the whole queue in one step, so the parsing runs without holding the lock.
      pending.swap(files.pending);
      files.any = false;
    }
    // A faulty file is reported once and left out; the others are read all the same.
    std::optional<DataError> fault;
    for (const auto& [name, text] : pending) {
      try {
        DataDictionary part;
        part.addText(text, name);
        // A table two libraries both declare is an error even when alike: a table has one home.
        for (const auto& [table, def] : part.tables_) {
          if (dict.tables_.count(table))
            throw DataError("Tabela " + table + " jest zdefiniowana w słowniku danych więcej niż raz (" +
                            std::string(name) + ")");
        }
        // The loop above has ruled out names present on both sides, so the merge moves the whole
        // set across.
        dict.tables_.merge(part.tables_);
        for (auto& [table, rows] : part.rows_) {
          auto& to = dict.rows_[table];
          // Default rows of one table may come from several files; they are appended in the order
          // the files are read.
          to.insert(to.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        }
      } catch (const DataError& e) {
        // Keeps the first fault for the throw after the loop; later ones are dropped.
        if (!fault) fault = e;
      }
    }
    // The queue is already empty by now, so the next call returns the dictionary without this
    // error.
    if (fault) throw *fault;
  }
  return dict;
}

// Map entries stay where they are as others are added, so the pointer outlives later
// registrations.
const TableDef* DataDictionary::table(std::string_view name) const {
  auto it = tables_.find(Upper(name));
  return it == tables_.end() ? nullptr : &it->second;
}

// The pointers lead into a vector: adding rows to the same table may move them, so the result
// should not be kept across that.
std::vector<const DataDictionary::DataRow*> DataDictionary::rows(std::string_view table) const {
  std::vector<const DataRow*> found;
  auto it = rows_.find(Upper(table));
  if (it != rows_.end()) {
    for (const DataRow& r : it->second) found.push_back(&r);
  }
  return found;
}

// The tables come in the order of their names, as the map keeps them.
std::vector<const TableDef*> DataDictionary::tables() const {
  std::vector<const TableDef*> out;
  for (const auto& [name, t] : tables_) out.push_back(&t);
  return out;
}

}  // namespace platform
