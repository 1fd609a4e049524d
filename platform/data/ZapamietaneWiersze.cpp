#include "platform/data/ZapamietaneWiersze.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/Text.h"
#include "platform/data/Areas.h"
#include "platform/data/CellCopy.h"
#include "platform/data/DataDictionary.h"
#include "platform/data/DataLayer.h"
#include "platform/data/Database.h"
#include "platform/data/JoinedWorkTable.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/Storage.h"
#include "platform/data/WorkArea.h"

namespace platform {

using data::WorkArea;

struct ZapamietaneWiersze::Stan {
  // The columns as the first row kept had them; rows of another layout are matched to them by name.
  std::vector<std::string> nazwy;
  std::vector<const ColumnDef*> definicje;
  std::vector<Value> puste;  // what a cell not kept holds
  // by column: the table's columns the first row's query did not name (kolumnyZapytania), read by ID
  std::vector<unsigned char> zTabeli;
  // How a row of a layout is read: its typed cells in one call, the rest (ID, computed columns) one by one.
  struct Odczyt {
    data::CellCopies komorki;                  // to: the column here, from 1
    data::CellCopies waskie;                   // the same without the columns a narrow row leaves out
    std::vector<std::pair<int, int>> bezTypu;  // the column here, from 0, and the layout's position
    int id = 0;                                // the layout's position of ID, 0: none
    bool niepelny = false;                     // it lacks a column of zTabeli
  };
  std::unordered_map<uint64_t, Odczyt> odczyty;  // by the layout's serial
  std::vector<data::Location> miejsca;  // where the rows came from (a year folder's database, the server)
  struct Wiersz {
    // by column, ascending: the non-empty cells, texts of C columns in their stored form (no padding:
    // what a copy writes, and smaller; get pads them again)
    std::vector<std::pair<int, Value>> komorki;
    size_t miejsce = 0;
    long long id = 0;    // the source row it stands for (zawez), else 0
    bool waski = false;  // the columns of pominiete left out
  };
  // Narrow rows (zawez): the target's database and root, its source table and the columns kept by name;
  // by column here, whether a narrow row leaves it out.
  const data::Database* bazaCelu = nullptr;
  std::string korzenCelu, zrodloCelu;
  int rokCelu = 0;
  std::vector<std::string> zachowane;
  std::vector<unsigned char> pominiete;
  std::vector<Wiersz> wiersze;
  size_t komorekOstatnio = 0;  // the cells of the row kept last: the room the next is given
  std::string klucz;           // the query layout's key: the areas opened share one layout
};

namespace {

using Stan = ZapamietaneWiersze::Stan;

// By column: whether a narrow row leaves it out (a typed column the target neither stores nor is read,
// or one the query did not name).
void UstalPominiete(Stan& s) {
  s.pominiete.assign(s.nazwy.size(), 0);
  if (!s.bazaCelu) return;
  for (size_t i = 0; i < s.nazwy.size(); ++i)
    s.pominiete[i] = (s.definicje[i] && s.nazwy[i] != data::kKolumnaRok &&
                      std::find(s.zachowane.begin(), s.zachowane.end(), s.nazwy[i]) == s.zachowane.end()) ||
                     (i < s.zTabeli.size() && s.zTabeli[i]);
}

// The source row the area's current row is, when a copy into the target stores it as its ID; else 0.
long long ZrodloWiersza(const Stan& s, WorkArea& a) {
  const data::Location& loc = a.location();
  if (!s.bazaCelu || !loc.def || loc.def->work || loc.def->name != s.zrodloCelu || loc.db != s.bazaCelu ||
      loc.root != s.korzenCelu)
    return 0;
  if (const long long id = a.storedRowId()) return id;
  if (!a.isQuery() || loc.db->isServer()) return 0;
  // A year folder's query walks the years' files in turn: its row is the target's file's by its year.
  const int rok = a.fieldPos(data::kKolumnaRok), id = a.fieldPos(data::kKolumnaId);
  if (rok == 0 || id == 0 || a.get(rok).toInt() != loc.year) return 0;
  return a.get(id).toInt();
}

// The columns `kolumny` marks read into the row's cells from its table's row of that ID.
void Doczytaj(Stan& s, Stan::Wiersz& w, long long id, const std::vector<unsigned char>& kolumny) {
  const data::Location& loc = s.miejsca[w.miejsce];
  data::Database& db = *loc.db;
  const auto page = db.page("SELECT * FROM " + db.quoteIdent(loc.table) + " WHERE " +
                                db.quoteIdent(data::kKolumnaId) + " = " + db.placeholder(1),
                            {Value(id)});
  if (page->rowCount() == 0)
    throw DataError("Nie ma już wiersza " + std::to_string(id) + " tabeli " + loc.table +
                    ", którego część kolumn miała być odczytana później");
  for (int k = 0; k < page->columnCount(); ++k) {
    const auto it = std::find(s.nazwy.begin(), s.nazwy.end(), page->columnName(k));
    if (it == s.nazwy.end()) continue;
    const auto i = static_cast<size_t>(it - s.nazwy.begin());
    if (!kolumny[i]) continue;
    const ColumnDef* d = s.definicje[i];
    Value v = page->get(0, k, d);
    if (data::IsEmptyOfType(d->type, v)) continue;
    if (d->type == 'C' && v.isText()) v = data::StoredText(v.asText());
    w.komorki.emplace_back(static_cast<int>(i), std::move(v));
  }
  std::sort(w.komorki.begin(), w.komorki.end(),
            [](const std::pair<int, Value>& x, const std::pair<int, Value>& y) { return x.first < y.first; });
}

// A narrow row made whole: the columns it left out read from its source row by ID.
void Dociagnij(Stan& s, Stan::Wiersz& w) {
  Doczytaj(s, w, w.id, s.pominiete);
  w.waski = false;
}

class KursorZapamietanych : public data::Cursor {
 public:
  KursorZapamietanych(std::shared_ptr<Stan> stan, std::vector<size_t> numery)
      : stan_(std::move(stan)), numery_(std::move(numery)) {}
  bool next() override { return ++biezacy_ < numery_.size(); }
  int columnCount() const override { return static_cast<int>(stan_->nazwy.size()); }
  std::string columnName(int i) const override { return stan_->nazwy[static_cast<size_t>(i)]; }
  Value get(int i, const ColumnDef* def) const override {
    const Value& v = komorka(i);
    if (const ColumnDef* d = tekstowa(i, def); d && v.isText())
      return Value(data::PadText(v.asText(), d->width));
    return v;
  }
  void read(int i, const ColumnDef*, Decimal& out) const override { out = data::NumberOf(komorka(i)); }
  void read(int i, const ColumnDef* def, std::string& out) const override {
    const Value& v = komorka(i);
    const ColumnDef* d = tekstowa(i, def);
    out = d && v.isText() ? data::PadText(v.asText(), d->width) : data::TextOf(v);
  }
  void read(int i, const ColumnDef*, Date& out) const override { out = data::DateOf(komorka(i)); }
  bool storedText(int i, const ColumnDef*, std::string_view& out) const override {
    const Value& v = komorka(i);
    if (!v.isText()) return false;
    out = v.asText();
    return true;
  }
  bool isNull(int i) const override { return komorka(i).isNil(); }
  bool isEmpty(int i, const ColumnDef* def) const override {
    return def && data::IsEmptyOfType(def->type, komorka(i));  // without copying the cell
  }
  long long sourceRowId() const override { return wiersz().id; }
  // The kept cells (the non-empty ones) and the copy's columns walked side by side, both in the columns'
  // order; a column not kept holds its empty value. A kept cell of the target's type is handed as kept:
  // non-empty, a text in its stored form.
  void filled(const data::CellCopy* cells, size_t count, data::Fields& out) const override {
    const data::CellCopy* c = cells;
    const data::CellCopy* const end = cells + count;
    if (wiersz().waski && std::any_of(c, end, [&](const data::CellCopy& n) {
          return stan_->pominiete[static_cast<size_t>(n.from)];
        }))
      Dociagnij(*stan_, wiersz());
    auto notKept = [&](const data::CellCopy& n) {  // empty, unless of another type than the target's
      if (!n.sameType) data::KeepFilled(n, Value(stan_->puste[static_cast<size_t>(n.from)]), out);
    };
    for (const auto& [kolumna, v] : wiersz().komorki) {
      for (; c != end && c->from < kolumna; ++c) notKept(*c);
      if (c == end) return;
      if (c->from != kolumna) continue;
      if (c->sameType)
        out.emplace_back(c->to, v);
      else
        data::KeepFilled(*c, get(kolumna, c->fromDef), out);
      ++c;
    }
    for (; c != end; ++c) notKept(*c);
  }

 private:
  Stan::Wiersz& wiersz() const { return stan_->wiersze[numery_[biezacy_]]; }
  const Value& komorka(int i) const {
    Stan::Wiersz& w = wiersz();
    if (w.waski && stan_->pominiete[static_cast<size_t>(i)]) Dociagnij(*stan_, w);
    const auto& komorki = w.komorki;
    const auto it =
        std::lower_bound(komorki.begin(), komorki.end(), i,
                         [](const std::pair<int, Value>& k, int kolumna) { return k.first < kolumna; });
    return it != komorki.end() && it->first == i ? it->second : stan_->puste[static_cast<size_t>(i)];
  }
  // The C column's definition a text of column i is padded by (none: not a C column).
  const ColumnDef* tekstowa(int i, const ColumnDef* def) const {
    const ColumnDef* d = def ? def : stan_->definicje[static_cast<size_t>(i)];
    return d && d->type == 'C' && stan_->definicje[static_cast<size_t>(i)] ? d : nullptr;
  }

  std::shared_ptr<Stan> stan_;  // a narrow row is made whole in it when asked for what it left out
  std::vector<size_t> numery_;
  size_t biezacy_ = static_cast<size_t>(-1);
};

}  // namespace

ZapamietaneWiersze::ZapamietaneWiersze() : stan_(std::make_shared<Stan>()) {}
ZapamietaneWiersze::~ZapamietaneWiersze() = default;

size_t ZapamietaneWiersze::zapamietaj(bool waski) {
  WorkArea& a = data::SelectedArea();
  if (a.eof()) throw DataError("Brak wiersza tabeli " + a.alias() + " do zapamiętania");
  Stan& s = *stan_;
  if (s.nazwy.empty()) {
    for (int pos = 1; pos <= a.columnCount(); ++pos) {
      const WorkArea::Column& c = a.column(pos);
      s.nazwy.push_back(c.name);
      s.definicje.push_back(c.def);
      s.puste.push_back(c.def ? data::EmptyOf(*c.def) : Value());
    }
    s.zTabeli.assign(s.nazwy.size(), 0);
    const data::Location& loc = a.location();
    if (s.bazaCelu && loc.def && !loc.def->work && loc.def->name == s.zrodloCelu && loc.db == s.bazaCelu) {
      for (const ColumnDef& c : loc.def->columns) {
        if (a.fieldPos(c.name) != 0) continue;
        s.nazwy.push_back(c.name);
        s.definicje.push_back(&c);
        s.puste.push_back(data::EmptyOf(c));
        s.zTabeli.push_back(1);
      }
    }
    static std::atomic<uint64_t> numer{0};
    s.klucz = "ZapamietaneWiersze " + std::to_string(++numer);
    UstalPominiete(s);
  }
  auto odczyt = s.odczyty.find(a.layoutSerial());
  if (odczyt == s.odczyty.end()) {
    Stan::Odczyt o;
    for (size_t i = 0; i < s.nazwy.size(); ++i) {
      const int pos = a.fieldPos(s.nazwy[i]);
      if (pos == 0) {
        o.niepelny = o.niepelny || s.zTabeli[i];
        continue;
      }
      const int kolumna = static_cast<int>(i);
      // Of one type: the empty cells passed over as the engine stores them, not made values first.
      const ColumnDef* z = a.column(pos).def;
      if (s.definicje[i]) {
        const data::CellCopy c{pos - 1, z, kolumna + 1, s.definicje[i]->type,
                               z && z->type == s.definicje[i]->type};
        o.komorki.cells.push_back(c);
        if (!s.pominiete[i]) o.waskie.cells.push_back(c);
      } else {
        o.bezTypu.emplace_back(kolumna, pos);
      }
    }
    o.id = a.fieldPos(data::kKolumnaId);
    for (data::CellCopies* k : {&o.komorki, &o.waskie}) {
      std::sort(k->cells.begin(), k->cells.end(),
                [](const data::CellCopy& x, const data::CellCopy& y) { return x.from < y.from; });
      k->renumber();
    }
    odczyt = s.odczyty.emplace(a.layoutSerial(), std::move(o)).first;
  }
  const data::Location& loc = a.location();
  auto miejsce = std::find_if(s.miejsca.begin(), s.miejsca.end(), [&](const data::Location& m) {
    return m.db == loc.db && m.table == loc.table && m.year == loc.year;
  });
  if (miejsce == s.miejsca.end()) miejsce = s.miejsca.insert(s.miejsca.end(), loc);
  // The non-empty cells in one call, texts of C columns in their stored form whatever form the source
  // hands them in; gathered where they stay, in the room the row before took.
  const long long id = waski ? ZrodloWiersza(s, a) : 0;
  Stan::Wiersz w;
  w.miejsce = static_cast<size_t>(miejsce - s.miejsca.begin());
  w.id = id;
  w.waski = id != 0;
  std::vector<std::pair<int, Value>>& komorki = w.komorki;
  komorki.reserve(s.komorekOstatnio);
  a.filled(id ? odczyt->second.waskie : odczyt->second.komorki, komorki);
  for (auto& [kolumna, v] : komorki) {
    --kolumna;
    const ColumnDef* d = s.definicje[static_cast<size_t>(kolumna)];
    if (d && d->type == 'C' && v.isText() && RTrimView(v.asText()).size() != v.asText().size())
      v = data::StoredText(v.asText());
  }
  const auto poKolumnach = [](const auto& x, const auto& y) { return x.first < y.first; };
  // A row of the first row's layout comes in the columns' order; the untyped cells (the ID) go in between.
  if (!std::is_sorted(komorki.begin(), komorki.end(), poKolumnach))
    std::sort(komorki.begin(), komorki.end(), poKolumnach);
  for (const auto& [kolumna, pos] : odczyt->second.bezTypu) {
    const auto przed = std::upper_bound(komorki.begin(), komorki.end(), kolumna,
                                        [](int k, const std::pair<int, Value>& x) { return k < x.first; });
    komorki.emplace(przed, kolumna, a.get(pos));
  }
  s.komorekOstatnio = komorki.size();
  // A row kept whole from a query that did not name every column has the rest read now.
  if (!w.waski && odczyt->second.niepelny) {
    if (odczyt->second.id == 0)
      throw DataError("Wiersz tabeli " + loc.table + " do zapamiętania w całości nie ma kolumny ID");
    Doczytaj(s, w, a.get(odczyt->second.id).toInt(), s.zTabeli);
  }
  s.wiersze.push_back(std::move(w));
  return s.wiersze.size() - 1;
}

void ZapamietaneWiersze::zawez(int cel, const std::vector<std::string>& czytane) {
  Stan& s = *stan_;
  s.bazaCelu = nullptr;
  s.zachowane.clear();
  const WorkArea* a = data::AreaAt(cel);
  const TableDef* def = a ? a->location().def : nullptr;
  if (def && def->join) {
    s.bazaCelu = a->location().db;
    s.korzenCelu = a->location().root;
    s.rokCelu = a->location().year;
    s.zrodloCelu = def->join->table;
    for (const ColumnDef& c : def->columns)
      if (!data::IsJoinedColumn(*def, c.name)) s.zachowane.push_back(c.name);
    s.zachowane.insert(s.zachowane.end(), czytane.begin(), czytane.end());
  }
  s.odczyty.clear();  // read again with the columns now left out
  UstalPominiete(s);
}

std::vector<std::string> ZapamietaneWiersze::kolumnyZapytania(int odRoku, int doRoku) const {
  const Stan& s = *stan_;
  // A year folders' query of the current year reads its file alone, where a row kept whole is read by ID.
  if (!s.bazaCelu || (!s.bazaCelu->isServer() &&
                      (odRoku != s.rokCelu || doRoku != s.rokCelu || s.rokCelu != data::CurrentYear())))
    return {};
  const TableDef* zrodlo = DataDictionary::instance().table(s.zrodloCelu);
  if (!zrodlo) return {};
  std::vector<std::string> kolumny{std::string(data::kKolumnaId), std::string(data::kKolumnaRok)};
  for (const std::string& k : s.zachowane)
    if (zrodlo->column(k) && std::find(kolumny.begin(), kolumny.end(), k) == kolumny.end())
      kolumny.push_back(k);
  return kolumny;
}

size_t ZapamietaneWiersze::ile() const { return stan_->wiersze.size(); }

bool ZapamietaneWiersze::otworz(const std::vector<size_t>& numery) const {
  if (numery.empty()) return false;
  for (size_t n : numery)
    if (n >= stan_->wiersze.size())
      throw DataError("Nie ma zapamiętanego wiersza numer " + std::to_string(n));
  // Rows standing for their source rows are opened at their place, which is the same for all of them, so
  // that a copy stores them as their IDs; the others answer none.
  const auto waski =
      std::find_if(numery.begin(), numery.end(), [&](size_t n) { return stan_->wiersze[n].id; });
  const data::Location& loc =
      stan_->miejsca[stan_->wiersze[waski != numery.end() ? *waski : numery.front()].miejsce];
  auto kursor = std::make_unique<KursorZapamietanych>(stan_, numery);
  kursor->next();
  const int poprzedni = data::SelectedNumber();
  auto obszarZapytania = WorkArea::openQuery(loc, std::move(kursor), stan_->klucz);
  obszarZapytania
      ->setReadOnly();  // a row of another year than the location's would be written in the wrong table
  const int obszar = data::AddArea(std::move(obszarZapytania));
  data::PushQuery(obszar, poprzedni);
  return true;
}

}  // namespace platform
