// The table browser and its paging.
#include "platform/ui/PROSTAPRZEGLADARKA.h"

#include <algorithm>
#include <climits>
#include <ostream>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/PozycjaWiersza.h"
#include "platform/expr/BlokPola.h"
#include "platform/services/Dialogs.h"
#include "platform/services/FrontEnd.h"
#include "platform/ui/DRAGANDDROP.h"
#include "platform/ui/UiError.h"

namespace platform {

namespace {

// The condition of "SELECT ... WHERE cond [ORDER BY ...]"; "" when there is none.
std::string whereOf(const std::string& query) {
  const std::string upper = Upper(query);
  const size_t where = upper.find(" WHERE ");
  if (where == std::string::npos) return {};
  size_t end = upper.find(" ORDER BY ", where);
  if (end == std::string::npos) end = query.size();
  return AllTrim(query.substr(where + 7, end - where - 7));
}

// The selected area's walks read a page of the browser at their first fetch (when it pages).
void czytajStronami(const PROSTAPRZEGLADARKA& browser) {
  WierszyStrony(browser.IsPaging() ? browser.pageSize() : 0);
}

}  // namespace

PROSTAPRZEGLADARKA::PROSTAPRZEGLADARKA(Control& parent, Window* owner, Point position,
                                       std::optional<Size> size, std::string table, std::string sqlQuery)
    : Control(&parent, position, size),
      owner_(owner),
      table_(std::move(table)),
      sqlQuery_(std::move(sqlQuery)) {}

PROSTAPRZEGLADARKA::~PROSTAPRZEGLADARKA() { close(); }

void PROSTAPRZEGLADARKA::onCreate() {
  area_ = OtworzZbior(table_);
  if (area_ <= 0) {
    area_ = 0;
    Niepowodzenie(OstatniBladDanych());  // names the table and why
    return;
  }
  if (!sqlQuery_.empty()) applyCondition(whereOf(sqlQuery_));
  WierszyStrony(1);  // the first row only: its page is read when painted
  GoTop();
  czytajStronami(*this);
  cursor_ = Eof() ? 0 : RecNo();
  top_ = cursor_;
  dirty_ = true;  // read when first painted, after the columns are added
}

void PROSTAPRZEGLADARKA::close() {
  if (area_ <= 0) return;
  const int previous = Wybrany();
  Wybierz(area_);
  ZamknijZbior();
  if (previous != area_) Wybierz(previous);
  area_ = 0;
  rows_.clear();
}

void PROSTAPRZEGLADARKA::ustawObszar(int obszar) {
  if (obszar != area_) close();
  area_ = obszar > 0 ? obszar : 0;
  rows_.clear();
  cursor_ = 0;
  if (area_ > 0) {
    Wybierz(area_);
    WierszyStrony(1);  // the first row only: its page is read when painted
    GoTop();
    czytajStronami(*this);
    cursor_ = Eof() ? 0 : RecNo();
  }
  top_ = cursor_;
  dirty_ = true;
  footerValid_ = false;
}

void PROSTAPRZEGLADARKA::applyCondition(const std::string& condition) {
  if (condition.empty() || !XdlIsSqlTable(table_)) return;
  Wybierz(area_);
  UstawFiltr(condition);
}

Kolumna& PROSTAPRZEGLADARKA::addColumn(ColumnContent content, int width, std::string heading,
                                       std::string type, Value fifth, Value sixth, Value seventh,
                                       Value eighth) {
  columns_.push_back(std::make_unique<Kolumna>(
      std::move(content), width, std::move(heading), std::move(type),
      std::vector<Value>{std::move(fifth), std::move(sixth), std::move(seventh), std::move(eighth)}));
  dirty_ = true;
  footerValid_ = false;
  return *columns_.back();
}

void PROSTAPRZEGLADARKA::delColumn(int column) {
  if (column < 1 || column > colCount()) return;
  columns_.erase(columns_.begin() + (column - 1));
  // Cells and totals are held per column: the page and the footer are read again.
  dirty_ = true;
  footerValid_ = false;
}

int PROSTAPRZEGLADARKA::porzadekKolumny(int column) const {
  if (orderFrozen_ || area_ <= 0 || column < 1 || column > colCount()) return 0;
  const Value order = columns_[column - 1]->argument(6);
  if (!order.isNumber() || order.toInt() <= 0) return 0;
  KontekstZbioru keep;
  Wybierz(area_);
  return XdlTable(Alias()).index(static_cast<int>(order.toInt())) ? static_cast<int>(order.toInt()) : 0;
}

bool PROSTAPRZEGLADARKA::przesortuj(int column) {
  const int order = porzadekKolumny(column);
  if (order == 0) return false;
  Wybierz(area_);
  UstawPorzadek(order);
  if (cursor_ != 0 && !GoTo(cursor_)) cursor_ = 0;
  if (cursor_ == 0) {
    GoTop();
    cursor_ = Eof() ? 0 : RecNo();
  }
  top_ = cursor_;  // the cursor's row heads the page: the rows after it are new to the user
  load();
  FrontEnd::current()->rowsChanged(*this);
  if (bOnReIndex) {
    bOnReIndex();
    restoreCursor();
  }
  return true;
}

void PROSTAPRZEGLADARKA::hideLastColumn() {
  if (columns_.empty()) throw UiError("Przeglądarka nie ma kolumn do ukrycia");
  columns_.back()->hide();
}

void PROSTAPRZEGLADARKA::setPageSize(int rows) {
  pageSize_ = std::max(1, rows);
  repaint();
}

int PROSTAPRZEGLADARKA::pageSize() const {
  if (pageSize_ > 0) return pageSize_;
  constexpr int kRowHeight = 20;
  const int height = currentSize().height - kRowHeight * (Wiersze + 1);
  return std::max(1, height / kRowHeight);
}

PROSTAPRZEGLADARKA::Row PROSTAPRZEGLADARKA::readRow() {
  Row row;
  row.recno = RecNo();
  row.cells.reserve(columns_.size());
  for (const auto& column : columns_) {
    row.cells.push_back(column->evaluate());
    Wybierz(area_);  // a column's block may select another area
  }
  if (colorBlock) {
    row.colors = colorBlock();
    Wybierz(area_);
  }
  ++rowsRead_;
  return row;
}

void PROSTAPRZEGLADARKA::load() {
  rows_.clear();
  dirty_ = false;
  if (area_ <= 0) return;
  Wybierz(area_);
  czytajStronami(*this);  // the window may have been resized since
  // Standing on the page's first row (a move just found it), the rows after it are read on from there.
  if (!paging_ || top_ == 0 || (RecNo() != top_ && !GoTo(top_))) GoTop();
  const size_t limit = paging_ ? static_cast<size_t>(pageSize()) : SIZE_MAX;
  while (!Eof() && rows_.size() < limit) {
    rows_.push_back(readRow());
    Skip(1);
  }
  if (paging_ && !rows_.empty() && rows_.size() < limit) {
    // The page ends at the last row with room left (the order changed, rows went away): rows from
    // above fill it, as a browser scrolls back rather than show blank lines under the last row.
    const long long filledTop = recnoBefore(rows_.front().recno, static_cast<int>(limit - rows_.size()));
    if (filledTop != rows_.front().recno) {
      std::vector<Row> above;
      for (GoTo(filledTop); !Eof() && RecNo() != rows_.front().recno; Skip(1)) above.push_back(readRow());
      rows_.insert(rows_.begin(), std::make_move_iterator(above.begin()),
                   std::make_move_iterator(above.end()));
    }
  }
  top_ = rows_.empty() ? 0 : rows_.front().recno;
  restoreCursor();
}

void PROSTAPRZEGLADARKA::restoreCursor() const {
  if (area_ <= 0) return;
  Wybierz(area_);
  if (cursor_ != 0) GoTo(cursor_);
}

bool PROSTAPRZEGLADARKA::inPage(long long recno) const {
  return std::any_of(rows_.begin(), rows_.end(), [&](const Row& r) { return r.recno == recno; });
}

const std::vector<PROSTAPRZEGLADARKA::Row>& PROSTAPRZEGLADARKA::rows() {
  if (dirty_) load();
  return rows_;
}

long long PROSTAPRZEGLADARKA::recnoBefore(long long recno, int rows) const {
  if (RecNo() != recno) GoTo(recno);
  for (int i = 0; i < rows; ++i) {
    Skip(-1);
    if (Bof()) {
      GoTop();
      break;
    }
  }
  return RecNo();
}

void PROSTAPRZEGLADARKA::moveTo(long long recno, bool downward) {
  cursor_ = recno;
  if (dirty_ || (paging_ && !inPage(recno))) {
    if (paging_) top_ = downward ? recnoBefore(recno, pageSize() - 1) : recno;
    load();
  } else {
    restoreCursor();
  }
  FrontEnd::current()->rowsChanged(*this);
  notify();
}

void PROSTAPRZEGLADARKA::notify() {
  if (!notifyEnabled || cursor_ == 0) return;
  for (const Block* block : {&ItemMarked, &onCursorMoved}) {
    if (!*block) continue;
    restoreCursor();
    (*block)();
  }
  Wybierz(area_);
}

void PROSTAPRZEGLADARKA::down(int rows) {
  if (area_ <= 0 || cursor_ == 0) return;
  restoreCursor();
  czytajStronami(*this);
  Skip(rows);
  if (Eof()) GoBottom();
  moveTo(RecNo(), true);
}

void PROSTAPRZEGLADARKA::up(int rows) {
  if (area_ <= 0 || cursor_ == 0) return;
  restoreCursor();
  czytajStronami(*this);
  Skip(-rows);
  if (Bof()) GoTop();
  moveTo(RecNo(), false);
}

void PROSTAPRZEGLADARKA::skoczNaKoniec() {
  if (area_ <= 0) return;
  Wybierz(area_);
  czytajStronami(*this);  // the last row and the rows before it on its page, in one fetch
  GoBottom();
  if (!Eof()) moveTo(RecNo(), true);
}

void PROSTAPRZEGLADARKA::skoczNaPoczatek() {
  if (area_ <= 0) return;
  Wybierz(area_);
  czytajStronami(*this);
  GoTop();
  if (!Eof()) moveTo(RecNo(), false);
}

bool PROSTAPRZEGLADARKA::idzDoRekordu(long long recno) {
  if (area_ <= 0) return false;
  Wybierz(area_);
  if (!GoTo(recno)) {
    restoreCursor();
    return false;
  }
  moveTo(recno, false);
  return true;
}

void PROSTAPRZEGLADARKA::select() {
  if (cursor_ == 0 || !ItemSelected) return;
  restoreCursor();
  ItemSelected();
}

bool PROSTAPRZEGLADARKA::upusc(const std::vector<std::string>& pliki) {
  // Kept while the action runs: it may close the window and this browser with it.
  const std::shared_ptr<const DRAGANDDROP> cel = celUpuszczania_;
  if (!cel || !cel->przyjmuje(pliki)) return false;
  restoreCursor();
  return cel->upusc(pliki);
}

void PROSTAPRZEGLADARKA::RefreshAll(std::optional<std::string> sqlCondition) {
  if (area_ <= 0) return;
  footerValid_ = false;
  Wybierz(area_);
  if (sqlCondition) {
    applyCondition(*sqlCondition);
    if (sqlCondition->empty() && XdlIsSqlTable(table_)) UstawFiltr("");
    GoTop();
    cursor_ = Eof() ? 0 : RecNo();
    top_ = cursor_;
  } else {
    if (cursor_ != 0 && !GoTo(cursor_)) cursor_ = 0;
    if (top_ != 0 && !GoTo(top_)) top_ = 0;
    if (cursor_ == 0) {
      GoTop();
      cursor_ = Eof() ? 0 : RecNo();
      top_ = cursor_;
    }
  }
  std::erase_if(marks_, [](long long recno) { return !GoTo(recno); });
  load();
  if (paging_ && cursor_ != 0 && !inPage(cursor_)) {
    top_ = recnoBefore(cursor_, pageSize() - 1);
    load();
  }
  FrontEnd::current()->rowsChanged(*this);
}

void PROSTAPRZEGLADARKA::wylaczPaging() {
  paging_ = false;
  repaint();
}

void PROSTAPRZEGLADARKA::wlaczPaging() {
  paging_ = true;
  if (cursor_ != 0) top_ = cursor_;
  repaint();
}

void PROSTAPRZEGLADARKA::repaint() {
  dirty_ = true;
  FrontEnd::current()->rowsChanged(*this);
}

void PROSTAPRZEGLADARKA::refreshFooter() {
  footer_.assign(columns_.size(), Value());
  footerValid_ = true;
  if (area_ <= 0) return;
  // A column that shows a number field alone is totalled by the engine, all such columns in one query;
  // the others (an expression, an amount written as text) by evaluating them on every row.
  Wybierz(area_);
  const TableDef& table = XdlTable(Alias());
  std::vector<size_t> byQuery, byRows;
  std::vector<std::string> fields;
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (!columns_[i]->summed()) continue;
    if (const auto& suma = columns_[i]->suma()) {
      const std::optional<Decimal> total = suma();
      Wybierz(area_);
      if (total) {
        footer_[i] = *total;
        continue;
      }
    }
    const BlokPola* block = columns_[i]->content().target<BlokPola>();
    const ColumnDef* field = block && !block->pole().empty() ? table.column(block->pole()) : nullptr;
    if (field && field->type == 'N') {
      byQuery.push_back(i);
      fields.push_back(field->name);
    } else {
      byRows.push_back(i);
    }
  }
  if (!fields.empty()) {
    const std::vector<Decimal> sums = SumujPola(fields);
    for (size_t k = 0; k < byQuery.size(); ++k) footer_[byQuery[k]] = sums[k];
  }
  if (byRows.empty()) return;
  std::vector<Decimal> totals(columns_.size());
  GoTop();
  while (!Eof()) {
    for (size_t i : byRows) {
      totals[i] += columns_[i]->evaluate().toNumber();
      Wybierz(area_);
    }
    ++rowsSummed_;
    Skip(1);
  }
  restoreCursor();
  for (size_t i : byRows) footer_[i] = totals[i];
}

const std::vector<Value>& PROSTAPRZEGLADARKA::stopka() {
  if (!footerValid_) refreshFooter();
  return footer_;
}

void PROSTAPRZEGLADARKA::mark(long long recno, bool marked) {
  if (recno == 0) return;
  if (marked) {
    marks_.insert(recno);
  } else {
    marks_.erase(recno);
  }
  FrontEnd::current()->rowsChanged(*this);
}

void PROSTAPRZEGLADARKA::describeOwn(std::ostream& out) const {
  out << " tabela " << table_ << " kolumny " << columns_.size() << " wiersz " << cursor_;
  if (!marks_.empty()) out << " zaznaczone " << marks_.size();
}

void PROSTAPRZEGLADARKA::describePage(std::ostream& out) {
  RefreshAll();  // a page shown is read as the table is now: another user may have changed it
  const auto& page = rows();
  out << "|";
  for (const auto& c : columns_) {
    if (!c->hidden()) out << ' ' << Replace(c->heading(), "\r", " ") << " |";
  }
  out << '\n';
  for (const Row& row : page) {
    out << (row.recno == cursor_ ? '>' : ' ') << (isMarked(row.recno) ? '*' : ' ') << '|';
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (!columns_[i]->hidden()) out << ' ' << Kolumna::tekst(row.cells[i]) << " |";
    }
    out << '\n';
  }
  const auto& footer = stopka();
  if (std::any_of(footer.begin(), footer.end(), [](const Value& v) { return !v.isNil(); })) {
    out << "  Razem:";
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (columns_[i]->hidden()) continue;
      // Summed columns hold amounts: a total reads 1845.50, as the books print it.
      const Value& total = footer[i];
      out << ' '
          << (total.isNumber() ? total.asNumber().toString(std::max(2, total.asNumber().scale()))
                               : Kolumna::tekst(total))
          << " |";
    }
    out << '\n';
  }
}

}  // namespace platform
