// Splitting and rewriting query texts. A small tokenizer keeps string literals, numbers and
// parameters intact; everything else is rewritten token by token, the spacing of the text kept.
#include "platform/data/QueryText.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/Database.h"
#include "platform/data/KolumnySystemowe.h"

namespace platform::data {
namespace {

struct Token {
  enum Type { Word, Number, String, Param, Bracket, Quoted, Punct } type;
  size_t begin, end;  // span in the text
  std::string text;   // Word: upper case; Bracket/Quoted: the name inside; Param: the number
};

bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    size_t start = i;
    if (c == '\'') {
      ++i;
      while (i < s.size()) {
        if (s[i] == '\'' && i + 1 < s.size() && s[i + 1] == '\'')
          i += 2;
        else if (s[i] == '\'')
          break;
        else
          ++i;
      }
      if (i >= s.size()) throw DataError("Niezamknięty tekst w zapytaniu: " + std::string(s));
      ++i;
      out.push_back({Token::String, start, i, std::string(s.substr(start, i - start))});
    } else if (c == '{') {
      size_t close = s.find('}', i);
      std::string inner = close == std::string_view::npos ? "" : std::string(s.substr(i + 1, close - i - 1));
      if (inner.empty() || inner.size() > 4 || !std::all_of(inner.begin(), inner.end(), ::isdigit))
        throw DataError("Niepoprawny parametr w zapytaniu: " + std::string(s));
      i = close + 1;
      out.push_back({Token::Param, start, i, inner});
    } else if (c == '[' || c == '"') {
      char endc = c == '[' ? ']' : '"';
      size_t close = s.find(endc, i + 1);
      if (close == std::string_view::npos)
        throw DataError("Niezamknięta nazwa w zapytaniu: " + std::string(s));
      i = close + 1;
      out.push_back({c == '[' ? Token::Bracket : Token::Quoted, start, i,
                     Upper(s.substr(start + 1, close - start - 1))});
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
      out.push_back({Token::Number, start, i, std::string(s.substr(start, i - start))});
    } else if (WordChar(c) || c == '@') {
      if (c == '@') {
        while (i < s.size() && s[i] == '@') ++i;
      }
      while (i < s.size() && WordChar(s[i])) ++i;
      out.push_back({Token::Word, start, i, Upper(s.substr(start, i - start))});
    } else {
      ++i;
      if (i < s.size() && ((c == '<' && (s[i] == '=' || s[i] == '>')) ||
                           ((c == '>' || c == '!') && s[i] == '=') || (c == '|' && s[i] == '|')))
        ++i;
      out.push_back({Token::Punct, start, i, std::string(s.substr(start, i - start))});
    }
  }
  return out;
}

const std::set<std::string>& Keywords() {
  static const std::set<std::string> k = {
      "SELECT",   "FROM",     "WHERE",     "AND",     "OR",           "NOT",
      "IN",       "IS",       "NULL",      "LIKE",    "ILIKE",        "BETWEEN",
      "ORDER",    "BY",       "ASC",       "DESC",    "JOIN",         "INNER",
      "LEFT",     "RIGHT",    "OUTER",     "FULL",    "CROSS",        "ON",
      "AS",       "DISTINCT", "GROUP",     "HAVING",  "LIMIT",        "OFFSET",
      "CASE",     "WHEN",     "THEN",      "ELSE",    "END",          "EXISTS",
      "UNION",    "ALL",      "ANY",       "SOME",    "TOP",          "INSERT",
      "INTO",     "VALUES",   "UPDATE",    "SET",     "DELETE",       "TRUE",
      "FALSE",    "CAST",     "INTEGER",   "INT",     "BIGINT",       "SMALLINT",
      "NUMERIC",  "DECIMAL",  "VARCHAR",   "CHAR",    "TEXT",         "DATE",
      "COLLATE",  "ESCAPE",   "WITH",      "OVER",    "PARTITION",    "NULLS",
      "FIRST",    "LAST",     "RETURNING", "DEFAULT", "CURRENT_DATE", "CURRENT_TIMESTAMP",
      "INTERVAL", "EXCEPT",   "INTERSECT", "USING",   "NATURAL",      "FOR"};
  return k;
}

// The span of the text from token a up to (not including) token b.
std::string Span(std::string_view s, const std::vector<Token>& t, size_t a, size_t b) {
  if (a >= t.size() || a >= b) return {};
  size_t end = b < t.size() ? t[b].begin : s.size();
  std::string out(s.substr(t[a].begin, end - t[a].begin));
  while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
  return out;
}

// Finds ROK conditions joined by AND at the top level of the condition tokens [a, b).
void FindYear(const std::vector<Token>& t, size_t a, size_t b, QueryText& q) {
  int depth = 0;
  for (size_t i = a; i < b; ++i) {
    if (t[i].type == Token::Punct && t[i].text == "(") ++depth;
    if (t[i].type == Token::Punct && t[i].text == ")") --depth;
    if (depth == 0 && t[i].type == Token::Word && t[i].text == "OR") {
      q.yearParam = 0;
      q.yearLiteral.reset();
      q.yearFromParam = q.yearToParam = 0;
      return;
    }
  }
  for (size_t i = a; i + 2 < b + 0 && i + 2 < t.size(); ++i) {
    bool isRok = (t[i].type == Token::Word || t[i].type == Token::Bracket) &&
                 t[i].text == platform::data::kKolumnaRok &&
                 (i == a || !(t[i - 1].type == Token::Punct && t[i - 1].text == "."));
    if (!isRok || t[i + 1].type != Token::Punct) continue;
    const std::string& op = t[i + 1].text;
    const Token& v = t[i + 2];
    if (op == "=" && v.type == Token::Param)
      q.yearParam = std::stoi(v.text);
    else if (op == "=" && v.type == Token::Number && v.text.size() == 4)
      q.yearLiteral = std::stoi(v.text);
    else if (op == ">=" && v.type == Token::Param)
      q.yearFromParam = std::stoi(v.text);
    else if (op == "<=" && v.type == Token::Param)
      q.yearToParam = std::stoi(v.text);
  }
}

// A text literal ('...' or N'...') at token i (i may be past either end).
bool TextAt(const std::vector<Token>& t, size_t i) {
  if (i >= t.size()) return false;
  if (t[i].type == Token::String) return true;
  return t[i].type == Token::Word && t[i].text == "N" && i + 1 < t.size() && t[i + 1].type == Token::String &&
         t[i + 1].begin == t[i].end;
}

// After a column that LIKE tests on the server: its text without the blanks that pad char(n) columns,
// as the stored tables compare it ("NAZWA LIKE '%a'" finds "a" stored in a wider column).
std::string LikeOperand(const std::vector<Token>& t, size_t i, const Database& db) {
  auto word = [&](size_t k, const char* w) {
    return k < t.size() && t[k].type == Token::Word && t[k].text == w;
  };
  if (db.isServer() && (word(i + 1, "LIKE") || (word(i + 1, "NOT") && word(i + 2, "LIKE")))) return "::text";
  return {};
}

// A table's name at token i: a name after FROM, JOIN, UPDATE or INTO.
bool TableAt(const std::vector<Token>& t, size_t i) {
  if (i == 0 || !(t[i].type == Token::Word || t[i].type == Token::Bracket || t[i].type == Token::Quoted))
    return false;
  const Token& before = t[i - 1];
  return before.type == Token::Word &&
         (before.text == "FROM" || before.text == "JOIN" || before.text == "UPDATE" || before.text == "INTO");
}

std::vector<std::string> TablesOf(const std::vector<Token>& t) {
  std::vector<std::string> tables;
  for (size_t i = 0; i < t.size(); ++i) {
    if (TableAt(t, i)) tables.push_back(t[i].text);
  }
  return tables;
}

size_t FindWord(const std::vector<Token>& t, size_t from, const std::string& word) {
  int depth = 0;
  for (size_t i = from; i < t.size(); ++i) {
    if (t[i].type == Token::Punct && t[i].text == "(") ++depth;
    if (t[i].type == Token::Punct && t[i].text == ")") --depth;
    if (depth == 0 && t[i].type == Token::Word && t[i].text == word) return i;
  }
  return t.size();
}

// A table under its engine name, keeping the dictionary name as its alias unless the text gives one.
std::string EngineTable(const std::vector<Token>& t, size_t i, const std::string& engineName,
                        const Database& db) {
  std::string out = db.quoteIdent(engineName);
  const bool aliased = i + 1 < t.size() && t[i + 1].type == Token::Word &&
                       (t[i + 1].text == "AS" || !Keywords().count(t[i + 1].text));
  if (!aliased) out += " AS " + db.quoteIdent(t[i].text);
  return out;
}

}  // namespace

QueryText ParseQuery(std::string_view text) {
  QueryText q;
  size_t p = text.find_first_not_of(" \t\r\n");
  if (p == std::string_view::npos) throw DataError("Puste zapytanie");
  text = text.substr(p);
  if (text[0] == '#' || text[0] == '@' || text[0] == '!') {
    q.prefix = text[0];
    text = text.substr(1);
  }
  std::vector<Token> t = Tokenize(text);
  if (t.empty()) throw DataError("Puste zapytanie");
  auto tableAfter = [&](size_t i) -> std::string {
    if (i + 1 < t.size() &&
        (t[i + 1].type == Token::Word || t[i + 1].type == Token::Bracket || t[i + 1].type == Token::Quoted))
      return t[i + 1].text;
    return {};
  };
  if (t[0].type == Token::Word && t[0].text == "FROM" && q.prefix == 0) {
    q.table = tableAfter(0);
    if (q.table.empty()) throw DataError("Brak nazwy tabeli w zapytaniu: " + std::string(text));
    size_t where = FindWord(t, 2, "WHERE");
    size_t order = FindWord(t, 2, "ORDER");
    size_t select = FindWord(t, 2, "SELECT");
    size_t important = FindWord(t, 2, "IMPORTANT_SIGN");
    size_t end = std::min({order, select, important});
    if (where < t.size()) {
      q.where = Span(text, t, where + 1, end);
      FindYear(t, where + 1, end, q);
    }
    std::string orderBy;
    if (order < t.size()) orderBy = Span(text, t, order, std::min(select, important));
    if (select < t.size()) {
      if (select + 4 >= t.size() || t[select + 2].text != "(" || t[select + 4].text != ")")
        throw DataError("Niepoprawna część SELECT zapytania: " + std::string(text));
      q.aggregate = t[select + 1].text;
      q.aggregateColumn = t[select + 3].text;
      if (q.aggregate != "NEXT_FREE" && q.aggregate != "FIRST_FREE")
        throw DataError("Nieznana funkcja " + q.aggregate + " w zapytaniu: " + std::string(text));
      q.kind = QueryText::Kind::Value;
    }
    q.tables = TablesOf(t);
    q.sql = "SELECT * FROM [" + q.table + "]";
    if (!q.where.empty()) q.sql += " WHERE " + q.where;
    q.sql += orderBy.empty() ? " ORDER BY [ID]" : " " + orderBy;
    return q;
  }
  q.sql = std::string(text);
  q.tables = TablesOf(t);
  size_t from = FindWord(t, 0, "FROM");
  if (from < t.size()) q.table = tableAfter(from);
  if (t[0].type == Token::Word && (t[0].text == "UPDATE" || t[0].text == "DELETE" || t[0].text == "INSERT")) {
    q.kind = QueryText::Kind::Statement;
    if (t[0].text == "UPDATE") q.table = tableAfter(0);
    if (t[0].text == "INSERT" && t.size() > 2) q.table = tableAfter(1);
    size_t where = FindWord(t, 0, "WHERE");
    if (where < t.size()) FindYear(t, where + 1, t.size(), q);
    return q;
  }
  if (t[0].type != Token::Word || (t[0].text != "SELECT" && t[0].text != "WITH"))
    throw DataError("Nieznana postać zapytania: " + std::string(text));
  if (q.prefix == '@') q.kind = QueryText::Kind::Value;
  size_t where = FindWord(t, 0, "WHERE");
  if (where < t.size()) {
    size_t end = std::min(FindWord(t, where, "ORDER"), FindWord(t, where, "GROUP"));
    FindYear(t, where + 1, end, q);
  }
  return q;
}

std::string StatementTable(std::string_view sql, bool engineName) {
  std::vector<Token> t;
  try {
    t = Tokenize(sql);
  } catch (const DataError&) {
    return {};
  }
  for (size_t i = 0; i < t.size(); ++i) {
    if (!TableAt(t, i)) continue;
    std::string name = t[i].text;
    return engineName ? name : name.substr(0, name.find('#'));
  }
  return {};
}

std::string WhereOf(std::string_view sql) {
  std::vector<Token> t = Tokenize(sql);
  size_t where = FindWord(t, 0, "WHERE");
  if (where >= t.size()) return {};
  size_t end = std::min(FindWord(t, where, "ORDER"), FindWord(t, where, "GROUP"));
  return Span(sql, t, where + 1, end);
}

std::string TranslateSql(std::string_view s, const Database& db,
                         const std::map<std::string, std::string>& engineNames) {
  std::vector<Token> t = Tokenize(s);
  std::string out;
  out.reserve(s.size() + 32);
  size_t copied = 0;
  std::string limit;
  for (size_t i = 0; i < t.size(); ++i) {
    const Token& k = t[i];
    out.append(s.substr(copied, k.begin - copied));
    copied = k.end;
    bool call = i + 1 < t.size() && t[i + 1].type == Token::Punct && t[i + 1].text == "(";
    switch (k.type) {
      case Token::Param:
        out += db.placeholder(std::stoi(k.text));
        break;
      case Token::Bracket:
      case Token::Quoted:
        if (auto named = engineNames.find(k.text); named != engineNames.end() && TableAt(t, i)) {
          out += EngineTable(t, i, named->second, db);
          break;
        }
        out += db.quoteIdent(k.text) + LikeOperand(t, i, db);
        break;
      case Token::Word:
        if (k.text == "TOP" && i + 1 < t.size()) {
          // TOP n / TOP (n): becomes LIMIT n at the end
          size_t j = i + 1;
          bool paren = t[j].text == "(";
          if (paren) ++j;
          if (j < t.size() && t[j].type == Token::Number) {
            limit = t[j].text;
            if (paren && j + 1 < t.size()) ++j;
            copied = t[j].end;
            i = j;
          } else {
            out += std::string(s.substr(k.begin, k.end - k.begin));
          }
        } else if (k.text == "@@IDENTITY") {
          out += std::to_string(LastInsertedId());
        } else if (k.text == "ISNULL" && call) {
          out += "COALESCE";
        } else if (k.text == "LEN" && call) {
          out += "LENGTH";
        } else if (k.text == "GETDATE" && call) {
          out += "CURRENT_TIMESTAMP";
          if (i + 2 < t.size() && t[i + 2].text == ")") {
            copied = t[i + 2].end;
            i += 2;
          }
        } else if (k.text == "LIKE" && db.isServer()) {
          out += "ILIKE";  // the books' server compares texts without regard to case, as year folders do
        } else if (k.text == "N" && i + 1 < t.size() && t[i + 1].type == Token::String &&
                   t[i + 1].begin == k.end) {
          // N'...': a Unicode literal; every text is Unicode here
        } else if (auto named = engineNames.find(k.text); named != engineNames.end() && TableAt(t, i)) {
          out += EngineTable(t, i, named->second, db);
        } else if (call || Keywords().count(k.text) || k.text[0] == '@' ||
                   std::isdigit(static_cast<unsigned char>(k.text[0]))) {
          out += std::string(s.substr(k.begin, k.end - k.begin));
        } else {
          out += db.quoteIdent(k.text) + LikeOperand(t, i, db);
        }
        break;
      case Token::Punct:
        // '%'+{1}+'%': the books join texts with +; SQL joins them with ||
        if (k.text == "+" && (TextAt(t, i - 1) || TextAt(t, i + 1)))
          out += "||";
        else
          out += k.text;
        break;
      default:
        out += std::string(s.substr(k.begin, k.end - k.begin));
        break;
    }
  }
  out.append(s.substr(copied));
  if (!limit.empty()) {
    while (!out.empty() && (std::isspace(static_cast<unsigned char>(out.back())) || out.back() == ';'))
      out.pop_back();
    out += " LIMIT " + limit;
  }
  return out;
}

}  // namespace platform::data
