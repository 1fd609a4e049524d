#include "platform/data/JoinedWorkTable.h"

#include <algorithm>

#include "platform/data/KolumnySystemowe.h"

namespace platform::data {
namespace {

// Every column of the table a list names (ID first): "w.a, w.b" with the prefix, "a AS a" never.
std::string ColumnList(const Database& db, const std::vector<ColumnDef>& columns, const std::string& prefix) {
  std::string list = prefix + db.quoteIdent(kKolumnaId);
  for (const ColumnDef& c : columns) list.append(", ").append(prefix).append(db.quoteIdent(c.name));
  return list;
}

}  // namespace

std::string StoredWorkTable(const std::string& name) { return name + "$"; }
std::string OwnJoinedTable(const std::string& name) { return name + "$J"; }

std::string WrittenTable(const TableDef& def, const std::string& name) {
  return def.join ? StoredWorkTable(name) : name;
}

bool IsJoinedColumn(const TableDef& def, std::string_view column) {
  return def.join &&
         std::find(def.join->columns.begin(), def.join->columns.end(), column) != def.join->columns.end();
}

TableDef StoredTableDef(const TableDef& def) {
  TableDef stored = def;
  stored.join.reset();
  std::erase_if(stored.columns, [&](const ColumnDef& c) { return IsJoinedColumn(def, c.name); });
  return stored;
}

TableDef OwnJoinedTableDef(const TableDef& def) {
  TableDef own = def;
  own.join.reset();
  own.indexes.clear();
  std::erase_if(own.columns, [&](const ColumnDef& c) { return !IsJoinedColumn(def, c.name); });
  return own;
}

std::vector<std::pair<TableDef, std::string>> StoredTables(const TableDef& def, const std::string& name) {
  return {{StoredTableDef(def), StoredWorkTable(name)}, {OwnJoinedTableDef(def), OwnJoinedTable(name)}};
}

std::string JoinedViewQuery(
    const Database& db, const TableDef& def, const std::string& name,
    const std::function<std::string(const ColumnDef&, const std::string&, const std::string&)>& joined,
    const std::function<std::string(const ColumnDef&, const std::string&)>& stored) {
  const std::string id = db.quoteIdent(kKolumnaId);
  std::string sql = "SELECT w." + id;
  for (const ColumnDef& c : def.columns) {
    const std::string column = db.quoteIdent(c.name);
    if (IsJoinedColumn(def, c.name))
      sql.append(", ").append(joined(c, "s." + column, "o." + column)).append(" AS ").append(column);
    else if (stored)
      sql.append(", ").append(stored(c, "w." + column)).append(" AS ").append(column);
    else
      sql.append(", w.").append(column);
  }
  // A row reads either its source row or its own joined columns: at most one of them matches. The key is
  // a number column (numeric on the server): compared as the source's ID type, the source's key finds
  // the row, where the ID cast to the key's type had the server read the whole source for every row.
  return sql + " FROM " + db.quoteIdent(StoredWorkTable(name)) + " w LEFT JOIN " +
         db.quoteIdent(def.join->table) + " s ON s." + id + " = CAST(w." + db.quoteIdent(def.join->key) +
         " AS BIGINT)" + " LEFT JOIN " + db.quoteIdent(OwnJoinedTable(name)) + " o ON o." + id + " = w." + id;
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

void WriteOwnJoined(Database& db, const TableDef& def, const std::string& name, long long id,
                    const std::vector<Value>& values) {
  const TableDef::Join& join = *def.join;
  std::string columns = db.quoteIdent(kKolumnaId), marks = db.placeholder(1), sets;
  Params params{Value(id)};
  for (size_t i = 0; i < join.columns.size(); ++i) {
    const std::string column = db.quoteIdent(join.columns[i]);
    params.push_back(values[i]);
    columns.append(", ").append(column);
    marks.append(", ").append(db.placeholder(static_cast<int>(params.size())));
    sets.append(i ? ", " : "").append(column).append(" = excluded.").append(column);
  }
  db.execute("INSERT INTO " + db.quoteIdent(OwnJoinedTable(name)) + " (" + columns + ") VALUES (" + marks +
                 ") ON CONFLICT (" + db.quoteIdent(kKolumnaId) + ") DO UPDATE SET " + sets,
             params);
}

bool DeleteStoredRow(Database& db, const TableDef& def, const std::string& name, long long id) {
  const std::string where = " WHERE " + db.quoteIdent(kKolumnaId) + " = " + db.placeholder(1);
  const long long deleted =
      db.execute("DELETE FROM " + db.quoteIdent(WrittenTable(def, name)) + where, {Value(id)});
  if (def.join) db.execute("DELETE FROM " + db.quoteIdent(OwnJoinedTable(name)) + where, {Value(id)});
  return deleted > 0;
}

void DeleteOwnOrphans(Database& db, const std::string& name) {
  const std::string id = db.quoteIdent(kKolumnaId);
  db.execute("DELETE FROM " + db.quoteIdent(OwnJoinedTable(name)) + " WHERE " + id + " NOT IN (SELECT " + id +
                 " FROM " + db.quoteIdent(StoredWorkTable(name)) + ")",
             {});
}

void RunOverWholeRows(Database& db, const TableDef& def, const std::string& name,
                      const std::function<void(const std::string& whole)>& run) {
  TableDef plain = def;
  plain.join.reset();
  const std::string whole = name + "$W";
  db.dropWorkTable(plain, whole);
  db.createWorkTable(plain, whole);
  // the engine's table goes whatever happens; the layer knows it only as long as `plain` lives
  struct Dropped {
    Database& db;
    const TableDef& plain;
    const std::string& whole;
    ~Dropped() {
      try {
        db.dropWorkTable(plain, whole);
      } catch (...) {  // a failed drop leaves a private table that the next open drops first
      }
    }
  } dropped{db, plain, whole};
  const std::string all = ColumnList(db, def.columns, "");
  db.execute(
      "INSERT INTO " + db.quoteIdent(whole) + " (" + all + ") SELECT " + all + " FROM " + db.quoteIdent(name),
      {});
  run(whole);
  // Back: each row its own joined columns, its source row's ID cleared.
  const TableDef stored = StoredTableDef(def);
  const TableDef own = OwnJoinedTableDef(def);
  std::string storedValues = db.quoteIdent(kKolumnaId);
  for (const ColumnDef& c : stored.columns)
    storedValues.append(", ").append(c.name == def.join->key ? "0" : db.quoteIdent(c.name));
  const std::string storedName = db.quoteIdent(StoredWorkTable(name));
  const std::string ownName = db.quoteIdent(OwnJoinedTable(name));
  db.execute("DELETE FROM " + storedName, {});
  db.execute("DELETE FROM " + ownName, {});
  db.execute("INSERT INTO " + storedName + " (" + ColumnList(db, stored.columns, "") + ") SELECT " +
                 storedValues + " FROM " + db.quoteIdent(whole),
             {});
  const std::string ownColumns = ColumnList(db, own.columns, "");
  db.execute("INSERT INTO " + ownName + " (" + ownColumns + ") SELECT " + ownColumns + " FROM " +
                 db.quoteIdent(whole),
             {});
}

}  // namespace platform::data
