#include "platform/data/JoinedWorkTable.h"

#include "platform/data/KolumnySystemowe.h"

namespace platform::data {
namespace {

bool Joined(const TableDef::Join& join, const std::string& column) {
  for (const std::string& c : join.columns)
    if (c == column) return true;
  return false;
}

}  // namespace

std::string StoredWorkTable(const std::string& name) { return name + "$"; }

std::string WrittenTable(const TableDef& def, const std::string& name) {
  return def.join ? StoredWorkTable(name) : name;
}

std::string JoinedViewQuery(const Database& db, const TableDef& def, const std::string& name,
                            const std::function<std::string(const ColumnDef&, const std::string&)>& joined) {
  const TableDef::Join& join = *def.join;
  const std::string id = db.quoteIdent(kKolumnaId);
  std::string sql = "SELECT w." + id;
  for (const ColumnDef& c : def.columns) {
    const std::string column = db.quoteIdent(c.name);
    if (Joined(join, c.name)) {
      std::string value = "COALESCE(s.";
      value.append(column).append(", w.").append(column).append(")");
      sql.append(", ").append(joined(c, value)).append(" AS ").append(column);
    } else {
      sql.append(", w.").append(column);
    }
  }
  return sql + " FROM " + db.quoteIdent(StoredWorkTable(name)) + " w LEFT JOIN " + db.quoteIdent(join.table) +
         " s ON s." + id + " = w." + db.quoteIdent(join.key);
}

std::vector<Value> JoinedValues(Database& db, const TableDef& def, long long sourceId) {
  const TableDef::Join& join = *def.join;
  const TableDef* source = DataDictionary::instance().table(join.table);
  std::string list;
  for (const std::string& c : join.columns) list += (list.empty() ? "" : ", ") + db.quoteIdent(c);
  const auto page = db.page("SELECT " + list + " FROM " + db.quoteIdent(join.table) + " WHERE " +
                                db.quoteIdent(kKolumnaId) + " = " + db.placeholder(1),
                            {Value(sourceId)});
  std::vector<Value> values;
  for (size_t i = 0; i < join.columns.size(); ++i) {
    const ColumnDef& c = *def.column(join.columns[i]);
    values.push_back(page->rowCount()
                         ? page->get(0, static_cast<int>(i), source ? source->column(c.name) : &c)
                         : EmptyOf(c));
  }
  return values;
}

void MakeWhole(Database& db, const TableDef& def, const std::string& name, std::optional<long long> id) {
  const TableDef::Join& join = *def.join;
  const std::string stored = db.quoteIdent(StoredWorkTable(name));
  const std::string key = stored + "." + db.quoteIdent(join.key);
  const std::string sourceId = db.quoteIdent(kKolumnaId);
  std::string sql = "UPDATE " + stored + " SET ";
  for (const std::string& c : join.columns) {
    const std::string column = db.quoteIdent(c);
    sql.append(column).append(" = COALESCE((SELECT s.").append(column).append(" FROM ");
    sql.append(db.quoteIdent(join.table)).append(" s WHERE s.").append(sourceId).append(" = ").append(key);
    sql.append("), ").append(column).append("), ");
  }
  sql += db.quoteIdent(join.key) + " = 0 WHERE " + key + " <> 0";
  Params params;
  if (id) {
    sql += " AND " + stored + "." + sourceId + " = " + db.placeholder(1);
    params.emplace_back(*id);
  }
  db.execute(sql, params);
}

}  // namespace platform::data
