// Walks of one table over several accounting years: on the server one query over the ROK rows, in
// year folders the years' tables one after another, each in the index order.
#include "platform/data/Areas.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/NarrowCursor.h"
#include "platform/data/QueryText.h"
#include "platform/data/WorkArea.h"

namespace platform {

struct EnumeratorRekordow::Stan {
  std::string table;
  const TableDef* def = nullptr;  // the table's, found once by Otworz
  int order = 0;
  std::string root;
  bool server = false;
  int area = 0;        // the work area of the walk (of the current year in year folders)
  int year = 0;        // year folders: the year of `area`
  bool fresh = false;  // the area stands on its first row, not yet handed out
};

EnumeratorRekordow::EnumeratorRekordow(std::string table, int indexOrder, std::string rootFolder)
    : stan_(std::make_unique<Stan>()) {
  stan_->table = std::move(table);
  stan_->order = indexOrder;
  stan_->root = std::move(rootFolder);
}

EnumeratorRekordow::~EnumeratorRekordow() {
  try {
    Zamknij();
  } catch (...) {
  }
}

bool EnumeratorRekordow::Otworz() {
  Zamknij();
  Stan& s = *stan_;
  const TableDef& def = XdlTable(s.table);
  s.def = &def;
  if (def.work) throw DataError("Tabela robocza " + def.name + " nie ma lat do przejścia");
  std::string root = s.root.empty() ? data::CurrentRoot() : NormalizeFolder(s.root);
  s.root = root;
  s.server = def.sql && data::CompanyIsSql(root);
  s.year = OdRoku - 1;
  if (!s.server) return true;
  data::Location loc = data::Locate(def, root, def.home == TableHome::YearFolder ? OdRoku : 0);
  const IndexDef* index = def.index(s.order);
  std::string order = def.home == TableHome::YearFolder ? " ORDER BY [ROK], " : " ORDER BY ";
  if (index) {
    for (const std::string& c : index->columns) order += "[" + c + "], ";
  }
  order += "[ID]";
  const std::string all = "SELECT * FROM [" + def.name + "]";
  std::unique_ptr<data::Cursor> cursor;
  if (def.home == TableHome::YearFolder && (sql.empty() || (sql.starts_with(all) && sql.ends_with(order)))) {
    // The walk's own order: the server is asked only for the columns the walk reads.
    const std::string years = "ROK>=" + std::to_string(OdRoku) + " AND ROK<=" + std::to_string(DoRoku);
    cursor = std::make_unique<data::NarrowCursor>(*loc.db, def, sql.empty() ? years : data::WhereOf(sql),
                                                  index ? index->columns : std::vector<std::string>());
  } else {
    cursor = loc.db->query(data::TranslateSql(sql.empty() ? all + order : sql, *loc.db), {});
  }
  if (!cursor->next()) return true;
  s.area = data::AddArea(data::WorkArea::openQuery(loc, std::move(cursor)));
  return true;
}

bool EnumeratorRekordow::Nastepny() {
  Stan& s = *stan_;
  if (s.server) {
    if (!s.area) return false;
    data::SelectNumber(s.area);
    if (!data::AreaAt(s.area)->queryNext()) return false;
    Rok = IsFieldVar(data::kolumnaRok) ? static_cast<int>(FieldGet(data::kolumnaRok).toInt()) : 0;
    return true;
  }
  if (!s.def) return false;  // not opened
  const TableDef& def = *s.def;
  while (true) {
    if (s.area) {
      data::SelectNumber(s.area);
      data::WorkArea& a = *data::AreaAt(s.area);
      if (s.fresh)
        s.fresh = false;
      else
        a.skip(1);
      if (!a.eof()) {
        Rok = s.year;
        return true;
      }
      data::CloseArea(s.area);
      s.area = 0;
    }
    if (++s.year > DoRoku) return false;
    data::Location loc = data::Locate(def, s.root, s.year, false);
    if (!loc.db) continue;
    s.area = data::AddArea(data::WorkArea::openTable(loc));
    data::WorkArea& a = *data::AreaAt(s.area);
    if (s.order && def.index(s.order)) a.setOrder(s.order);
    std::string where = sql.empty() ? std::string() : data::WhereOf(sql);
    if (!where.empty())
      a.setSqlCondition(where);
    else
      a.goTop();
    s.fresh = true;
  }
}

void EnumeratorRekordow::Zamknij() {
  if (stan_->area) data::CloseArea(stan_->area);
  stan_->area = 0;
}

}  // namespace platform
