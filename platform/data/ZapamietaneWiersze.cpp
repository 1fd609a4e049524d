#include "platform/data/ZapamietaneWiersze.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/Text.h"
#include "platform/data/Areas.h"
#include "platform/data/CellCopy.h"
#include "platform/data/DataLayer.h"
#include "platform/data/Database.h"
#include "platform/data/Storage.h"
#include "platform/data/WorkArea.h"

namespace platform {

using data::WorkArea;

struct ZapamietaneWiersze::Stan {
  // The columns as the first row kept had them; rows of another layout are matched to them by name.
  std::vector<std::string> nazwy;
  std::vector<const ColumnDef*> definicje;
  std::vector<Value> puste;  // what a cell not kept holds
  // How a row of a layout is read: its typed cells in one call, the rest (ID, computed columns) one by one.
  struct Odczyt {
    data::CellCopies komorki;                  // to: the column here, from 1
    std::vector<std::pair<int, int>> bezTypu;  // the column here, from 0, and the layout's position
  };
  std::unordered_map<uint64_t, Odczyt> odczyty;  // by the layout's serial
  std::vector<data::Location> miejsca;  // where the rows came from (a year folder's database, the server)
  struct Wiersz {
    // by column, ascending: the non-empty cells, texts of C columns in their stored form (no padding:
    // what a copy writes, and smaller; get pads them again)
    std::vector<std::pair<int, Value>> komorki;
    size_t miejsce = 0;
  };
  std::vector<Wiersz> wiersze;
  std::vector<std::pair<int, Value>> bufor;  // a row being kept: its memory kept for the next
  std::string klucz;                         // the query layout's key: the areas opened share one layout
};

namespace {

class KursorZapamietanych : public data::Cursor {
 public:
  KursorZapamietanych(std::shared_ptr<const ZapamietaneWiersze::Stan> stan, std::vector<size_t> numery)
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
  bool isNull(int i) const override { return komorka(i).isNil(); }
  bool isEmpty(int i, const ColumnDef* def) const override {
    return def && data::IsEmptyOfType(def->type, komorka(i));  // without copying the cell
  }
  // The kept cells (the non-empty ones) and the copy's columns walked side by side, both in the columns'
  // order; a column not kept holds its empty value. A kept cell of the target's type is handed as kept:
  // non-empty, a text in its stored form.
  void filled(const data::CellCopy* cells, size_t count, data::Fields& out) const override {
    const data::CellCopy* c = cells;
    const data::CellCopy* const end = cells + count;
    auto notKept = [&](const data::CellCopy& n) {  // empty, unless of another type than the target's
      if (!n.sameType) data::KeepFilled(n, Value(stan_->puste[static_cast<size_t>(n.from)]), out);
    };
    for (const auto& [kolumna, v] : stan_->wiersze[numery_[biezacy_]].komorki) {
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
  const Value& komorka(int i) const {
    const auto& komorki = stan_->wiersze[numery_[biezacy_]].komorki;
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

  std::shared_ptr<const ZapamietaneWiersze::Stan> stan_;
  std::vector<size_t> numery_;
  size_t biezacy_ = static_cast<size_t>(-1);
};

}  // namespace

ZapamietaneWiersze::ZapamietaneWiersze() : stan_(std::make_shared<Stan>()) {}
ZapamietaneWiersze::~ZapamietaneWiersze() = default;

size_t ZapamietaneWiersze::zapamietaj() {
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
    static std::atomic<uint64_t> numer{0};
    s.klucz = "ZapamietaneWiersze " + std::to_string(++numer);
  }
  auto odczyt = s.odczyty.find(a.layoutSerial());
  if (odczyt == s.odczyty.end()) {
    Stan::Odczyt o;
    for (size_t i = 0; i < s.nazwy.size(); ++i) {
      const int pos = a.fieldPos(s.nazwy[i]);
      if (pos == 0) continue;
      const int kolumna = static_cast<int>(i);
      // Of one type: the empty cells passed over as the engine stores them, not made values first.
      const ColumnDef* z = a.column(pos).def;
      if (s.definicje[i])
        o.komorki.cells.push_back(
            {pos - 1, z, kolumna + 1, s.definicje[i]->type, z && z->type == s.definicje[i]->type});
      else
        o.bezTypu.emplace_back(kolumna, pos);
    }
    std::sort(o.komorki.cells.begin(), o.komorki.cells.end(),
              [](const data::CellCopy& x, const data::CellCopy& y) { return x.from < y.from; });
    o.komorki.renumber();
    odczyt = s.odczyty.emplace(a.layoutSerial(), std::move(o)).first;
  }
  const data::Location& loc = a.location();
  auto miejsce = std::find_if(s.miejsca.begin(), s.miejsca.end(), [&](const data::Location& m) {
    return m.db == loc.db && m.table == loc.table && m.year == loc.year;
  });
  if (miejsce == s.miejsca.end()) miejsce = s.miejsca.insert(s.miejsca.end(), loc);
  // The non-empty cells in one call, texts of C columns in their stored form whatever form the source
  // hands them in; gathered where the rows before were, then kept in a list of their own size.
  std::vector<std::pair<int, Value>>& komorki = s.bufor;
  komorki.clear();
  a.filled(odczyt->second.komorki, komorki);
  for (auto& [kolumna, v] : komorki) {
    --kolumna;
    const ColumnDef* d = s.definicje[static_cast<size_t>(kolumna)];
    if (d && d->type == 'C' && v.isText() && RTrimView(v.asText()).size() != v.asText().size())
      v = data::StoredText(v.asText());
  }
  const auto poKolumnach = [](const auto& x, const auto& y) { return x.first < y.first; };
  // A row of the first row's layout comes in the columns' order; the untyped cells (the ID) go in between.
  const auto typowane = static_cast<std::ptrdiff_t>(komorki.size());
  if (!std::is_sorted(komorki.begin(), komorki.end(), poKolumnach))
    std::sort(komorki.begin(), komorki.end(), poKolumnach);
  for (const auto& [kolumna, pos] : odczyt->second.bezTypu) komorki.emplace_back(kolumna, a.get(pos));
  std::sort(komorki.begin() + typowane, komorki.end(), poKolumnach);
  std::inplace_merge(komorki.begin(), komorki.begin() + typowane, komorki.end(), poKolumnach);
  Stan::Wiersz w;
  w.miejsce = static_cast<size_t>(miejsce - s.miejsca.begin());
  w.komorki.assign(std::make_move_iterator(komorki.begin()), std::make_move_iterator(komorki.end()));
  s.wiersze.push_back(std::move(w));
  return s.wiersze.size() - 1;
}

size_t ZapamietaneWiersze::ile() const { return stan_->wiersze.size(); }

bool ZapamietaneWiersze::otworz(const std::vector<size_t>& numery) const {
  if (numery.empty()) return false;
  for (size_t n : numery)
    if (n >= stan_->wiersze.size())
      throw DataError("Nie ma zapamiętanego wiersza numer " + std::to_string(n));
  const data::Location& loc = stan_->miejsca[stan_->wiersze[numery.front()].miejsce];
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
