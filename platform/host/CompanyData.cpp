// Opening a company for the host: its mark checked against the options, its server schema against the
// mark, and a company made (or one whose making stopped half-way finished) from the data dictionary.
#include "platform/host/CompanyData.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Hash.h"
#include "platform/core/SystemError.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DaneFirmy.h"
#include "platform/data/DataDictionary.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/host/CompanyMark.h"
#include "platform/host/HostOptions.h"
#include "platform/services/HostContext.h"
#include "platform/services/ZnacznikPrzywracania.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

using Failure = std::runtime_error;

// A new company's schema: the folder's name (letters, digits and '_') and a hash of its whole path, so
// that two folders of one name (/x/firma, /y/inna/firma) never share one.
std::string newSchemaName(const std::string& root) {
  std::string name = Lower(fs::path(root).parent_path().filename().string());
  for (char& c : name) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) c = '_';
  }
  // The server keeps names beginning with "pg_" for itself.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) || name == "pg" ||
      StartsWith(name, "pg_"))
    name = "firma_" + name;
  static const char kHex[] = "0123456789abcdef";
  const uint64_t hash = Fnv1a(root);
  std::string suffix;
  for (int i = 0; i < 8; ++i) suffix += kHex[(hash >> (4 * i)) & 0xF];
  return name.substr(0, 40) + "_" + suffix;
}

// A new company's schema on the server: the first of its folder's names that holds no company. One a
// former company of this folder left (the folder deleted and made again) is passed over and left as it
// is, as is any other that holds tables or bears another folder's claim; answers those passed over. The
// company's data are open on the schema chosen.
std::vector<std::string> openNewSchema(const std::string& pg, const std::string& root, std::string& schema) {
  constexpr int kNames = 100;
  std::vector<std::string> passed;
  const std::string base = newSchemaName(root);
  for (int n = 1; n <= kNames; ++n) {
    schema = n == 1 ? base : base + "_" + std::to_string(n);
    OpenCompanyData(root, {DataBackend::Kind::Sql, pg, schema});
    const std::string claim = ServerSchemaClaim(root);
    // a claim of this folder on an empty schema is this company's own first run, stopped before its mark
    if ((claim.empty() || CompanyMark::claimedFolder(claim) == root) && !ServerSchemaHasTables(root))
      return passed;
    passed.push_back(schema);
  }
  throw Failure("Nie można założyć firmy w " + root + ": schematy serwera SQL " + base + " do " + schema +
                " należą do innych firm");
}

// A company the host made before companies kept a mark: its root database, or a year folder.
bool madeEarlier(const std::string& root) {
  std::error_code ec;
  if (fs::exists(root + kDatabaseFileName, ec)) return true;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_directory(ec) && name.size() == 4 && name.find_first_not_of("0123456789") == std::string::npos)
      return true;
  }
  return false;
}

// The schema of the company's data on the server ("" for year folders), as the options and its mark
// say; a company opened on another backend or schema than its own is refused.
std::string schemaFor(const HostOptions& options, const std::string& root,
                      const std::optional<CompanyMark>& mark, bool earlier) {
  if (!mark) {
    if (options.pg.empty()) return {};
    if (!options.schema.empty()) return options.schema;
    // Its schema was named after the folder alone, a name another folder may share: the user names it.
    if (earlier)
      throw Failure("Firma w " + root + " nie ma zapisanego schematu serwera SQL: podaj go opcją --schema");
    return newSchemaName(root);
  }
  if (mark->schema.empty() && !options.pg.empty())
    throw Failure("Firma w " + root +
                  " jest zapisana w folderach lat, nie na serwerze SQL: otwórz ją bez --pg");
  if (!mark->schema.empty() && options.pg.empty())
    throw Failure("Firma w " + root + " jest zapisana na serwerze SQL (schemat " + mark->schema +
                  "): otwórz ją z --pg");
  if (!options.schema.empty() && options.schema != mark->schema)
    throw Failure("Firma w " + root + " ma dane w schemacie " + mark->schema + " serwera SQL, nie w " +
                  options.schema);
  return mark->schema;
}

// One company's data never reach another's: the schema must bear this company's claim, or bear none and
// hold nothing yet (or be the schema an earlier company used), and then takes the claim. A claim of this
// very folder without a mark is its own, left by a first run that stopped before writing the mark.
void claimSchema(const std::string& root, CompanyMark& mark, bool marked, bool earlier) {
  const std::string claim = ServerSchemaClaim(root);
  if (!claim.empty()) {
    if (CompanyMark::claimedId(claim) == mark.id) return;
    if (!marked && CompanyMark::claimedFolder(claim) == root) {
      mark.id = CompanyMark::claimedId(claim);
      return;
    }
    const std::string other = CompanyMark::claimedFolder(claim);
    throw Failure("Schemat " + mark.schema + " serwera SQL należy do innej firmy" +
                  (other.empty() ? std::string() : " (" + Shortened(other, 120) + ")") + ": firmy w " + root +
                  " nie można w nim otworzyć");
  }
  if (mark.finished)
    throw Failure("Schemat " + mark.schema + " serwera SQL nie zawiera danych firmy w " + root +
                  " (został usunięty albo zastąpiony): przywróć go z kopii zapasowej");
  if (!earlier && ServerSchemaHasTables(root))
    throw Failure("Schemat " + mark.schema + " serwera SQL zawiera już dane innej firmy: firmy w " + root +
                  " nie można w nim założyć");
  ClaimServerSchema(root, mark.claim(root));
}

// A company on a folder it cannot write to is refused before anything is tried there.
void refuseReadOnly(const std::string& root) {
  if (::access(root.c_str(), W_OK) == 0) return;
  throw Failure("Firma w " + root +
                " jest tylko do odczytu (brak prawa zapisu do jej folderu): nie można jej otworzyć do pracy");
}

// The country list is the deliverables' own data (Podstawy's KrajRekord); the host only asks for it, and
// a host run without Podstawy makes the company without it. True when it was empty and is filled now.
bool fillCountries() {
  if (!ClassRegistry::hasClassMethod("KrajRekord", "wypelnijTabele")) return false;
  bool empty = false;
  {
    KontekstZbioru keep;
    if (OtworzZbior("KRAJ") <= 0) throw Failure(OstatniBladDanych());
    empty = LastRec() == 0;
    ZamknijZbior();
  }
  if (!empty) return false;
  if (!ClassRegistry::tryCallClassMethod("KrajRekord", "wypelnijTabele", {}, false).toLogical())
    throw Failure("Nie można wypełnić tabeli krajów KRAJ firmy w " + host().KatalogKorzenia);
  return true;
}

// Every table of the dictionary made; answers those that were missing.
std::vector<std::string> makeTables(int& count) {
  std::vector<std::string> missing;
  count = 0;
  for (const TableDef* table : DataDictionary::instance().tables()) {
    if (table->work) continue;  // a private work table is made at every open
    if (!TableExists(table->name)) missing.push_back(table->name);
    KontekstZbioru keep;
    if (OtworzZbior(table->name) <= 0) throw Failure(OstatniBladDanych());
    ZamknijZbior();
    ++count;
  }
  return missing;
}

// Makes the company, or finishes one whose making stopped, saying what was missing.
void finish(bool fresh, std::ostream& out) {
  int count = 0;
  const std::vector<std::string> missing = makeTables(count);
  const bool countries = fillCountries();
  const std::string& root = host().KatalogKorzenia;
  if (fresh) {
    out << "Założono nową firmę (" << CountedNoun(count, "tabela", "tabele", "tabel") << ") w " << root
        << '\n';
    return;
  }
  std::vector<std::string> made;
  if (!missing.empty())
    made.push_back(CountedNoun(static_cast<long long>(missing.size()), "brakującą tabelę", "brakujące tabele",
                               "brakujących tabel") +
                   " (" + Shortened(Join(missing, ", "), 120) + ")");
  if (countries) made.push_back("listę krajów w tabeli KRAJ");
  out << "Dokończono zakładanie firmy w " << root << ": "
      << (made.empty() ? std::string("niczego nie brakowało") : "założono " + Join(made, " i ")) << '\n';
}

}  // namespace

void OpenCompany(const HostOptions& options, std::ostream& out) {
  const Date today = Date::today();
  const int year = options.year ? options.year : today.year();
  const int month = options.month ? options.month : today.month();
  const std::string root = NormalizeFolder(fs::absolute(options.company).string());

  const std::optional<CompanyMark> mark = CompanyMark::read(root);
  const bool earlier = !mark && madeEarlier(root);
  std::string schema = schemaFor(options, root, mark, earlier);
  std::error_code ec;
  fs::create_directories(root, ec);
  if (ec) throw Failure("Nie można utworzyć folderu firmy " + root + ": " + SystemErrorText(ec.value()));
  if (schema.empty() || !mark || !mark->finished) refuseReadOnly(root);  // else its data are on the server
  if (mark && mark->finished && schema.empty() && !fs::exists(root + kDatabaseFileName, ec))
    throw Failure("Brak pliku bazy danych " + root + kDatabaseFileName +
                  " założonej firmy: przywróć go z kopii zapasowej; program nie zakłada go od nowa");

  std::vector<std::string> passed;  // schemas of other companies a new one's name led to
  if (!options.pg.empty() && !mark && !earlier && options.schema.empty()) {
    passed = openNewSchema(options.pg, root, schema);
  } else {
    DataBackend backend;
    if (!schema.empty()) backend = {DataBackend::Kind::Sql, options.pg, schema};
    OpenCompanyData(root, backend);
  }
  host().KatalogKorzenia = root;
  host().RokKsiegowy = year;
  host().MiesiacKsiegowy = month;
  host().KatalogDanych = root + std::to_string(year) + "/";

  CompanyMark current = mark ? *mark : CompanyMark::made(schema);
  // a schema named with --schema may hold this folder's former company: taken over, not made anew
  const bool heldData = !schema.empty() && !mark && ServerSchemaHasTables(root);
  if (!schema.empty()) claimSchema(root, current, mark.has_value(), earlier);
  // Held while the company is open: the server console's administrative mode waits for every program.
  if (!ZablokujTabele("KONTROLA", false))
    throw Failure(
        "Baza danych jest w użyciu przez inny program (serwer w trybie administracyjnym): firmy w " + root +
        " nie można teraz otworzyć");
  // Asked under the lock: no restore can start or go on while this program holds it.
  if (PrzywracanieNiedokonczone(root))
    throw Failure("Przywracanie kopii bezpieczeństwa firmy w " + root +
                  " zostało przerwane i dane mogą być przywrócone tylko w części: uruchom konsolę serwera "
                  "(program Serwer), która je dokończy; do tego czasu firmy nie można otworzyć");
  if (!current.finished) {
    current.write(root);  // before anything is made: a later run finishes what this one does not
    finish(!mark && !earlier && !heldData, out);
    if (!passed.empty()) {
      const bool one = passed.size() == 1;
      out << (one ? "Schemat " : "Schematy ") << Join(passed, ", ") << " serwera SQL "
          << (one ? "zawiera dane innej firmy (na przykład dawnej firmy z tego folderu) i pozostał"
                  : "zawierają dane innych firm (na przykład dawnej firmy z tego folderu) i pozostały")
          << " bez zmian; nowa firma ma własny schemat " << schema << ".\n";
    }
    current.finished = true;
    current.write(root);
  }
  fs::create_directories(root + std::to_string(year), ec);
  if (ec)
    throw Failure("Nie można utworzyć folderu roku " + root + std::to_string(year) + ": " +
                  SystemErrorText(ec.value()));
  WczytajDaneFirmy();
}

}  // namespace platform
