// The journal's filter: the 26 kept criteria turned into a record-filter expression (year folders:
// compiled and tested in the process) and an SQL condition (the server), both from the same numbered
// parameters, bound as literals; the description of the switched-on criteria; the dialog "Wybierz filtr".
//
// Both forms select the same rows: a text the user types is a literal everywhere (the server form tests
// containment with STRPOS, never with LIKE, so "%" and "_" are plain characters), texts compare with the
// column's blanks trimmed on both sides, and the searches that ignore letter case do so in both forms.
#include <algorithm>

#include "ksiegi/lists/PlanDziennika.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/Literal.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEKONTAKSIEGOWEGO.h"
#include "platform/ui/POLEKSIEGI.h"
#include "platform/ui/POLEOPISUZDARZENIA.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEWALUTY.h"
#include "platform/ui/POLEWYBIORCZE.h"
#include "platform/ui/POLEWYBORUMIESIACA.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POMOCNICZEPOLAFILTROW.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PRZYCISKOZNACZENDODATKOWYCHVAT.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/KontoKsiegowe.h"
#include "podstawy/documents/StawkiRyczaltu.h"

namespace ksiegi {

using platform::Value;
using podstawy::Ewidencje;

namespace {

namespace K = kolumny::DZIENNIK;
// A column as the filter texts name it: bare, as a field of the expression, as a column of the SQL.
std::string nazwa(const platform::Column& k) { return std::string(k.name()); }
// The FIELD-> alias makes the expression read the field of the current record, even if a memory
// variable has the same name.
std::string wPolu(const platform::Column& k) { return "FIELD->" + nazwa(k); }
std::string wSql(const platform::Column& k) { return "[" + nazwa(k) + "]"; }

// Goes through toText, so a kept value of another type can be trimmed too. The result is what
// aktualizujFiltr writes back into Filtr for the text criteria.
std::string trim(const Value& v) { return platform::AllTrim(v.toText()); }

// Index 0 is a blank filler so that a month number indexes the table directly: 1 gives "styczeń",
// 12 gives "grudzień".
const char* kMiesiace[] = {"",       "styczeń",  "luty",     "marzec",      "kwiecień", "maj",     "czerwiec",
                           "lipiec", "sierpień", "wrzesień", "październik", "listopad", "grudzień"};

// A number outside 1 to 12 gives an empty text rather than reading past the table, so the
// description then shows only its label.
std::string miesiac(const Value& v) {
  const long long m = v.toInt();
  return m >= 1 && m <= 12 ? kMiesiace[m] : std::string();
}

}  // namespace

// Merges the given switches and values into the kept ones, builds both condition texts side by
// side, binds them with one parameter list and sets the result on the journal's work area. Called
// without arguments it rebuilds the condition from what is already kept. Text values are
// normalised in Filtr itself, so kryterium and the next opening of the dialog show the cleaned
// form.
void PlanDziennika::aktualizujFiltr(const std::optional<std::vector<bool>>& zaznacznik,
                                    const std::optional<std::vector<Value>>& filtr, bool odswiez) {
  // A vector shorter than 26 changes only the criteria it covers; the others keep their former
  // switch or value.
  for (int n = 1; n <= kKryteria; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    if (filtr && i < filtr->size()) Filtr[i] = (*filtr)[i];
    if (zaznacznik && i < zaznacznik->size()) Zaznacznik[i] = (*zaznacznik)[i];
  }
  std::string dbf;
  // The year opens the SQL text, so every later condition can be joined with AND. The expression
  // form gets no year test and starts empty, which is why its leading operator is cut off further
  // down.
  std::string sql = nazwa(K::ROK) + "={27}";
  // Takes both forms in one call. A criterion added to only one of them would make the server and
  // the year folders select different rows.
  const auto dodaj = [&](const std::string& d, const std::string& s) {
    dbf += ".AND." + d;
    sql += " AND " + s;
  };
  // Three cases: no register tests NR_EWID for 0, all registers adds no condition, and a
  // particular one is compared by its number. The dereference below relies on an unset
  // numerEwidencji having been caught by one of the two tests.
  if (Ewidencje::CzyBrakEwidencji(numerEwidencji)) {
    dodaj("(" + wPolu(K::NR_EWID) + "==0)", wSql(K::NR_EWID) + "=0");
  } else if (!Ewidencje::CzyWszystkieEwidencje(numerEwidencji)) {
    const std::string n = std::to_string(*numerEwidencji);
    dodaj("(" + wPolu(K::NR_EWID) + "==" + n + ")", wSql(K::NR_EWID) + "=" + n);
  }
  if (z(1)) dodaj("(" + wPolu(K::MIES_KS) + "=={1})", wSql(K::MIES_KS) + "={1}");
  if (z(2)) dodaj("(" + wPolu(K::KSIEGA) + "=={2})", wSql(K::KSIEGA) + "={2}");
  if (z(3)) {
    const int rejestr = static_cast<int>(f(3).toInt());
    // The register field supplies the whole condition, and its second argument asks for the SQL
    // form. The outer parentheses keep operators inside that text from regrouping with the
    // surrounding AND chain.
    dodaj("(" + platform::POLEREJESTRU::filtr(rejestr) + ")",
          "(" + platform::POLEREJESTRU::filtr(rejestr, true) + ")");
  }
  if (z(4)) dodaj("(" + wPolu(K::MIES_VAT) + "=={4})", wSql(K::MIES_VAT) + "={4}");
  if (z(25)) dodaj("(" + wPolu(K::ROK_VAT) + "=={25})", wSql(K::ROK_VAT) + "={25}");
  // Account 0 counts as no account chosen: the switch may be on, yet no condition is added.
  if (z(5) && f(5).toInt() != 0) dodaj("(" + wPolu(K::KONTO) + "=={5})", wSql(K::KONTO) + "={5}");
  // The mask has one character for each of three digits, and any character that is not a digit
  // leaves its place free. For "47?" the first digit gives KONTO from 400 to below 500, the second
  // gives KONTO % 100 from 70 to below 80, and the third is skipped, so accounts 470 to 479 pass.
  if (z(6)) {
    std::string maska = trim(f(6));
    // A short mask is filled with zeros on the left, so "5" becomes "005" and asks for account 5,
    // not for accounts starting with 5. The padded text is kept, so the dialog and the description
    // show it.
    if (maska.size() < 3) maska.insert(0, 3 - maska.size(), '0');
    f(6) = maska;
    const int dzielnik[] = {1000, 100, 10};
    const int krok[] = {100, 10, 1};
    for (size_t i = 0; i < 3 && i < maska.size(); ++i) {
      if (maska[i] < '0' || maska[i] > '9') continue;
      const int d = maska[i] - '0';
      // The first digit is compared with the whole account number, not a remainder, so a digit
      // there also limits the match to accounts below 1000. The later digits use the remainder by
      // 100 and by 10, which drops the places before them.
      const std::string kolumna =
          i == 0 ? nazwa(K::KONTO) : nazwa(K::KONTO) + " % " + std::to_string(dzielnik[i]);
      const std::string od = std::to_string(d * krok[i]), doN = std::to_string((d + 1) * krok[i]);
      const std::string kolumnaSql =
          i == 0 ? wSql(K::KONTO) : wSql(K::KONTO) + " % " + std::to_string(dzielnik[i]);
      std::string wyrazenie = "((";
      wyrazenie.append(kolumna)
          .append(">=")
          .append(od)
          .append(").AND.(")
          .append(kolumna)
          .append("<")
          .append(doN)
          .append("))");
      // This local text hides the outer sql of the same name. The lambda dodaj still appends to
      // the outer one, because it captured that variable before this one existed.
      std::string sql = "((";
      sql.append(kolumnaSql)
          .append(">=")
          .append(od)
          .append(") AND (")
          .append(kolumnaSql)
          .append("<")
          .append(doN)
          .append("))");
      dodaj(wyrazenie, sql);
    }
  }
  // Both sides have to be trimmed: the column may carry padding blanks, and a blank left at the
  // end of the typed text would make the equality fail.
  if (z(7)) {
    f(7) = trim(f(7));
    dodaj("(AllTrim(" + wPolu(K::NAZWA_SKR) + ")=={7})", "TRIM(" + wSql(K::NAZWA_SKR) + ")={7}");
  }
  if (z(8)) {
    f(8) = trim(f(8));
    dodaj("(Upper({8}) $ Upper(" + wPolu(K::OPIS) + "))",
          "STRPOS(UPPER(" + wSql(K::OPIS) + "),UPPER({8}))>0");
  }
  // COALESCE turns a null note into an empty text, so that the search yields true or false instead
  // of null.
  if (z(9)) {
    f(9) = trim(f(9));
    dodaj("(Upper({9}) $ Upper(" + wPolu(K::UWAGI) + "))",
          "STRPOS(UPPER(COALESCE(" + wSql(K::UWAGI) + ",'')),UPPER({9}))>0");
  }
  if (z(10)) {
    f(10) = trim(f(10));
    dodaj("(AllTrim(" + wPolu(K::FORMA_P) + ")=={10})", "TRIM(" + wSql(K::FORMA_P) + ")={10}");
  }
  // The two date bounds are independent and both inclusive. With only one switched on, the range
  // is open at the other end.
  if (z(11)) dodaj("(" + wPolu(K::DATA) + ">={11})", wSql(K::DATA) + ">={11}");
  if (z(12)) dodaj("(" + wPolu(K::DATA) + "<={12})", wSql(K::DATA) + "<={12}");
  if (z(13)) dodaj("(" + wPolu(K::TYP_FAKT) + "=={13})", wSql(K::TYP_FAKT) + "={13}");
  // The text is upper-cased before it is kept, so the conditions only need to convert the column.
  // Criteria 20 and 21 work the same way, while 8 and 9 keep the typed case and convert both sides
  // in the condition.
  if (z(14)) {
    f(14) = platform::Upper(trim(f(14)));
    dodaj("({14} $ Upper(" + wPolu(K::NUMER_DOK) + "))", "STRPOS(UPPER(" + wSql(K::NUMER_DOK) + "),{14})>0");
  }
  // The logical value is written out as a constant for each form, .T. or .F. in the expression and
  // 1 or 0 in SQL, instead of being bound as a parameter.
  if (z(15)) {
    if (f(15).toLogical()) {
      dodaj("(" + nazwa(K::ZLY_DLUG) + "==.T.)", wSql(K::ZLY_DLUG) + "=1");
    } else {
      dodaj("(" + nazwa(K::ZLY_DLUG) + "==.F.)", wSql(K::ZLY_DLUG) + "=0");
    }
  }
  // The kept value is the dialog's choice, 1 to 3, while {16} is bound one lower, so the column is
  // compared with 0 to 2.
  if (z(16)) dodaj("(" + nazwa(K::ROZL_TYP) + "=={16})", wSql(K::ROZL_TYP) + "={16}");
  if (z(17)) {
    f(17) = trim(f(17));
    dodaj("(AllTrim(" + nazwa(K::OZN_VAT) + ")=={17})", "TRIM(" + wSql(K::OZN_VAT) + ")={17}");
  }
  if (z(18)) {
    // Hyphens are removed from the typed number and from the column, so "123-456" also finds a
    // number stored as "12-34-56". The stripped form is what stays in Filtr.
    f(18) = platform::Replace(trim(f(18)), "-", "");
    // An empty number asks for documents that have none. This needs its own test for emptiness,
    // because containment of an empty text cannot express it.
    if (f(18).toText().empty()) {
      dodaj("(Empty(StrTran(" + nazwa(K::NIP) + ",'-','')))",
            "(TRIM(REPLACE(" + wSql(K::NIP) + ",'-',''))={18})");
    } else {
      dodaj("({18} $ StrTran(" + nazwa(K::NIP) + ",'-',''))",
            "(STRPOS(REPLACE(" + wSql(K::NIP) + ",'-',''),{18})>0)");
    }
  }
  if (z(19)) {
    if (f(19).toLogical()) {
      dodaj("(" + nazwa(K::N_ZDROW) + "==.T.)", wSql(K::N_ZDROW) + "=1");
    } else {
      dodaj("(" + nazwa(K::N_ZDROW) + "==.F.)", wSql(K::N_ZDROW) + "=0");
    }
  }
  if (z(20)) {
    f(20) = platform::Upper(trim(f(20)));
    dodaj("({20} $ Upper(" + nazwa(K::WST_UZYTK) + "))",
          "(STRPOS(UPPER(" + wSql(K::WST_UZYTK) + "),{20})>0)");
  }
  if (z(21)) {
    f(21) = platform::Upper(trim(f(21)));
    dodaj("({21} $ Upper(" + nazwa(K::ZMI_UZYTK) + "))",
          "(STRPOS(UPPER(" + wSql(K::ZMI_UZYTK) + "),{21})>0)");
  }
  if (z(22)) {
    // Each tag in the comma-separated list becomes its own condition, so a document must carry all
    // of them. The tag goes into the text as a column name and not as a bound literal, hence the
    // two checks: it must be a known tag and also a column of DZIENNIK. A tag failing either is
    // skipped without a message.
    for (const std::string& kawalek : platform::Split(f(22).toText(), ",")) {
      const std::string tag = platform::AllTrim(kawalek);
      const auto& tagi = platform::PRZYCISKOZNACZENDODATKOWYCHVAT::znaneTagiPola();
      if (std::find(tagi.begin(), tagi.end(), tag) == tagi.end()) continue;
      if (!platform::XdlTable("DZIENNIK").column(tag)) continue;
      dodaj(" " + tag, tag + " = 1");
    }
  }
  if (z(23)) {
    f(23) = trim(f(23));
    dodaj("(AllTrim(" + nazwa(K::KRAJ) + ")=={23})", "TRIM(" + wSql(K::KRAJ) + ")={23}");
  }
  // The opposite of criterion 17 on the same column. The two have separate switches and values, so
  // both can be active together.
  if (z(24)) {
    f(24) = trim(f(24));
    dodaj("(AllTrim(" + nazwa(K::OZN_VAT) + ")#{24})", "TRIM(" + wSql(K::OZN_VAT) + ")<>{24}");
  }
  if (z(26)) {
    f(26) = trim(f(26));
    dodaj("(AllTrim(" + nazwa(K::WALUTA) + ")=={26})", "TRIM(" + wSql(K::WALUTA) + ")={26}");
  }
  // Removes the leading ".AND.", which is five characters long. With no condition the text stays
  // empty, and binding is then skipped below.
  if (!dbf.empty()) dbf.erase(0, 5);

  // The list is copied only now, after the criteria above have normalised their values. Position i
  // holds parameter {i+1}, so the order of Filtr must match the numbers used in the condition
  // texts.
  platform::Params parametry(Filtr.begin(), Filtr.end());
  // Shifts the settlement kind from the dialog's numbering to the stored one: "Należność" is 2 in
  // the dialog and is bound as 1. Filtr keeps the 2, which kryterium and the dialog expect.
  parametry[15] = Value(f(16).toInt() - 1);
  // The year comes from a field that accepts digits as text, so it is converted to a number before
  // it is compared with ROK_VAT.
  parametry[24] = Value(f(25).toInt());
  // Becomes {27}, the accounting year in the first SQL condition. It has to come directly after
  // the 26 criteria; a new criterion would move this number.
  parametry.emplace_back(platform::host().RokKsiegowy);
  cFiltrDbf = dbf.empty() ? std::string() : platform::XqlDbfParse(dbf, parametry);
  platform::KontekstZbioru obszar;
  // UstawFiltr is given no work area, so the journal's own must be selected before it is called.
  platform::Wybierz(WorkSpace);
  // The work area's own filter on both backends: on the server the condition joins the browser's query,
  // in the year folders the expression is compiled once and tested in the process.
  const bool naSerwerze = platform::XdlIsSqlTable("DZIENNIK");
  cFiltrSqlTekst = sql;
  parametryFiltru = parametry;
  // Has to be read before the members are overwritten below. The texts compared are the bound
  // ones, so a change of value alone, such as month 3 to month 4, counts as a new filter even
  // though the same criteria are switched on.
  const std::string poprzedni = naSerwerze ? cFiltrSql : cFiltrDbfUstawiony;
  cFiltrSql = naSerwerze ? platform::XqlParse(sql, parametry) : sql;
  const std::string nowy = naSerwerze ? cFiltrSql : cFiltrDbf;
  cFiltrDbfUstawiony = cFiltrDbf;
  platform::UstawFiltr(nowy);
  // The members and the work area's filter are already updated here; only the redrawing is left
  // out when there is no browser or the caller moves it itself.
  if (!Przegladarka || !odswiez) return;
  if (nowy != poprzedni) {
    // Other rows pass now: the list starts again from its first row (the condition given resets it).
    Przegladarka->RefreshAll(naSerwerze ? nowy : std::string());
  } else {
    Przegladarka->RefreshAll();
  }
}

// Describes the switched-on criteria in order of their numbers, not in the order of the dialog. It
// reads the values as kept in Filtr, so after aktualizujFiltr the texts are trimmed and the
// account mask is padded. A criterion whose value cannot be described adds no line.
std::vector<std::string> PlanDziennika::kryterium() const {
  std::vector<std::string> opis;
  // The number of the book column is worked out for a given month. The posting month is used when
  // criterion 1 is on, and December otherwise.
  const int miesiacKolumny = z(1) ? static_cast<int>(f(1).toInt()) : 12;
  for (int n = 1; n <= kKryteria; ++n) {
    if (!z(n)) continue;
    const Value& v = f(n);
    switch (n) {
      case 1:
        opis.push_back("Miesiąc zaksięgowania - " + miesiac(v));
        break;
      case 2:
        // A value that is not a number, such as one never set, leaves the column out of the
        // description.
        if (!v.isNumber()) break;
        if (!platform::host().Ryczalt) {
          opis.push_back("Kolumna PKPiR - " + std::to_string(podstawy::FunkcjeKsiegowe::kolumnaKsiazki(
                                                  static_cast<int>(v.toInt()), miesiacKolumny)));
        } else if (v.toInt() == 0) {
          opis.push_back("Nie podlega ryczałtowi");
        } else {
          podstawy::StawkiRyczaltu stawki{};
          podstawy::POBIERZSTAWKI(stawki);
          // The stored rate code is turned into a position counted from 1, so position 3 reads
          // stawki[2]. A position outside 1 to 9 gives a zero rate instead of reading past the
          // table.
          const int poz = podstawy::STAWKARYCZALTUBAZADOCOMBO(static_cast<int>(v.toInt()));
          const platform::Decimal stawka =
              poz >= 1 && poz <= 9 ? stawki[static_cast<size_t>(poz - 1)] : platform::Decimal();
          opis.push_back("Stawka ryczałtu - " + platform::StrTrim(stawka) + " %");
        }
        break;
      case 3:
        opis.push_back("Rejestr VAT - " + platform::POLEREJESTRU::opisFiltru(static_cast<int>(v.toInt())));
        break;
      case 4:
        opis.push_back("Miesiąc zaliczenia do VAT - " + miesiac(v));
        break;
      case 5:
        opis.push_back("Konto księgowe - " + std::to_string(v.toInt()) + " " +
                       platform::AllTrim(podstawy::KontoKsiegowe::nazwa(static_cast<int>(v.toInt()))));
        break;
      case 6:
        opis.push_back("Format konta księgowego - " + trim(v));
        break;
      case 7:
        opis.push_back("Kontrahent - " + trim(v));
        break;
      case 8:
        opis.push_back("Opis zdarzenia gosp. - " + trim(v));
        break;
      case 9:
        opis.push_back("Uwagi - " + trim(v));
        break;
      case 10:
        opis.push_back("Forma płatności - " + trim(v));
        break;
      case 11:
        opis.push_back("Data dokumentu od " + platform::FormatujDate(v.toDate(), "DD.MM.RRRR"));
        break;
      case 12:
        opis.push_back("Data dokumentu do " + platform::FormatujDate(v.toDate(), "DD.MM.RRRR"));
        break;
      case 13:
        opis.push_back("Transakcja - " +
                       platform::PoleTypuTransakcji::typTransakcji(static_cast<int>(v.toInt())));
        break;
      case 14:
        opis.push_back("Numer dokumentu - " + trim(v));
        break;
      case 15:
        opis.push_back(v.toLogical() ? "Dokumenty oznaczone jako \"zły dług\""
                                     : "Dokumenty nie oznaczone jako \"zły dług\"");
        break;
      case 16: {
        // Uses the dialog's numbering, 1 to 3, and not the lowered number bound into the
        // condition. Other values add no line.
        const long long r = v.toInt();
        if (r == 1) opis.push_back("Nie podlega rozrachunkom");
        if (r == 2) opis.push_back("Należność");
        if (r == 3) opis.push_back("Zobowiązanie");
        break;
      }
      case 17:
        opis.push_back("Oznaczenie dokumentu VAT - " + v.toText());
        break;
      case 18:
        opis.push_back("NIP - " + v.toText());
        break;
      case 19:
        opis.push_back(std::string("Zdrowotne - ") + (v.toLogical() ? "nie podlega" : "podlega"));
        break;
      case 20:
        opis.push_back("Autor wpisu - " + trim(v));
        break;
      case 21:
        opis.push_back("Autor ostatniej zmiany - " + trim(v));
        break;
      case 22:
        opis.push_back("Oznaczenia dokumentu VAT - " + trim(v));
        break;
      case 23:
        opis.push_back("Kraj - " + trim(v));
        break;
      case 24:
        opis.push_back("Bez oznaczenia dokumentu VAT - " + v.toText());
        break;
      case 25:
        opis.push_back("Rok zaliczenia do VAT - " + v.toText());
        break;
      case 26:
        opis.push_back("Waluta - " + v.toText());
        break;
      default:
        break;
    }
  }
  return opis;
}

}  // namespace ksiegi

namespace ksiegi {

// Builds one row per criterion, a checkbox with a value control, fills them from the kept filter,
// and on OK reads them back and passes them to aktualizujFiltr. The arrays pola and wartosci are
// indexed by criterion number, so the order of the rows on screen is free.
void PlanDziennika::ustawFiltr() {
  using platform::Point;
  using platform::Size;
  const bool autorzy = platform::opcje().PokazAutoraZmianTabelach;
  // The number of rows placed below, including the one for the "Data dokumentu" period; the two
  // author rows appear only with the option on. Adding a row means raising both numbers.
  const int wiersze = autorzy ? 27 : 25;
  // Two columns, with the row count halved and rounded up: 25 rows give 13 per column and a height
  // of 435, 27 rows give 14 and 465.
  const int wysokosc = 45 + 30 * ((wiersze + 1) / 2);
  auto okno = std::make_shared<platform::OknoModalne>(Size{830, wysokosc}, "Wybierz filtr", this);
  okno->create();
  auto& o = okno->drawingArea();
  std::array<platform::POLEZAZNACZENIA*, kKryteria + 1> pola{};
  std::array<platform::Control*, kKryteria + 1> wartosci{};
  int x = 10, y = wysokosc - 30;
  // Moves one row down, and to the top of the second column when the next row would fall below 40,
  // where the buttons are. At height 435 the rows run from y = 405 to y = 45, which is 13 rows.
  const auto dalej = [&] {
    y -= 30;
    if (y < 40) {
      y = wysokosc - 30;
      x += 410;
    }
  };
  // The value control is constructed by the caller at the current x and y, before this body runs,
  // so it shares the row with the checkbox added here. The position advances only at the end, so
  // the order of calls decides the layout.
  const auto wiersz = [&](int n, const std::string& napis, auto* pole) {
    auto& p = o.add<platform::POLEZAZNACZENIA>(Point{x, y}, napis);
    p.create();
    pola[n] = &p;
    pole->create();
    wartosci[n] = pole;
    dalej();
  };
  const auto tekst = [&](int n, const std::string& napis, int szer, int dl) {
    wiersz(n, napis, &o.add<platform::POLETEKSTOWE>(Point{x + 140, y}, Size{szer, 20}, dl));
  };
  const auto miesiacPole = [&](int n, const std::string& napis) {
    wiersz(n, napis, &o.add<platform::POLEWYBORUMIESIACA>(Point{x + 140, y}, Size{260, 20}));
  };
  const auto zwijane = [&](int n, const std::string& napis,
                           const std::vector<std::pair<std::string, Value>>& pozycje) {
    // Coordinates grow upwards, and the 200 high control includes its drop-down list. Starting 180
    // lower puts its top edge at y + 20, level with a normal field 20 high. The register field
    // below does the same with 280 and 300.
    auto& p = o.add<platform::PoleZwijane>(Point{x + 140, y - 180}, Size{260, 200});
    wiersz(n, napis, &p);
    for (const auto& [t, v] : pozycje) p.addItem(t, v);
  };
  wiersz(7, "Kontrahent", &o.add<platform::POLEKLIENTA>(Point{x + 140, y}, Size{240, 20}));
  tekst(18, "NIP", 260, 15);
  wiersz(23, "Kraj", &o.add<platform::POLETEKSTOWE>(Point{x + 140, y}, Size{240, 20}, 2));
  miesiacPole(1, "Miesiąc zaksięgowania");
  o.add<platform::Napis>(Point{x, y}, "Data dokumentu").create();
  // The place of the period field is remembered here because the field itself can be made only
  // after the "Od" and "Do" controls it works with exist.
  const Point okres{x + 140, y};
  dalej();
  wiersz(11, "Od", &o.add<platform::POLEDATY>(Point{x + 140, y}));
  wiersz(12, "Do", &o.add<platform::POLEDATY>(Point{x + 140, y}));
  platform::POMOCNICZEPOLAFILTROW::poleOkresuDlaOdDo(o, okres, Size{110, 20}, *pola[11], *wartosci[11],
                                                     *pola[12], *wartosci[12]);
  tekst(14, "Numer dokumentu", 260, 100);
  wiersz(2, platform::POLEKSIEGI::napis(platform::host().Ryczalt),
         &o.add<platform::POLEKSIEGI>(Point{x + 140, y}, Size{260, 20}, platform::host().Ryczalt));
  {
    auto& r = o.add<platform::POLEREJESTRU>(Point{x + 140, y - 280}, Size{260, 300}, true);
    wiersz(3, "Rejestr VAT", &r);
    r.dlaFiltru();
  }
  {
    auto& t = o.add<platform::PoleTypuTransakcji>(Point{x + 140, y}, Size{260, 20});
    wiersz(13, "Transakcja", &t);
  }
  miesiacPole(4, "Miesiąc VAT");
  wiersz(25, "Rok VAT", &o.add<platform::POLEWYBIORCZE>(Point{x + 140, y}, Size{90, 20}, 4, "1234567890"));
  tekst(17, "Ozn. dokumentu", 260, 3);
  tekst(24, "Bez ozn. dokumentu", 260, 3);
  {
    auto& znaki = o.add<platform::PRZYCISKOZNACZENDODATKOWYCHVAT>(Point{x + 140, y}, Size{240, 20});
    znaki.lWszystkieOpcje = true;
    wiersz(22, "Ozn. dokumentu", &znaki);
  }
  zwijane(15, "Zły dług",
          {{"Korekta VAT związana z nieterminową płatnością", true}, {"Zwykły dokument", false}});
  zwijane(19, "Zdrowotne", {{"Nie podlega", true}, {"Podlega", false}});
  wiersz(5, "Konto księgowe", &o.add<platform::POLEKONTAKSIEGOWEGO>(Point{x + 140, y}, Size{240, 20}));
  wiersz(6, "Format konta ks",
         &o.add<platform::POLEWYBIORCZE>(Point{x + 140, y}, Size{90, 20}, 3, "1234567890?"));
  wiersz(8, "Opis zdarzenia", &o.add<platform::POLEOPISUZDARZENIA>(Point{x + 140, y}, Size{240, 20}));
  zwijane(16, "Rodzaj rozrachunku", {{"Nie podlega rozrachunkom", 1}, {"Należność", 2}, {"Zobowiązanie", 3}});
  tekst(10, "Forma płatności", 240, 30);
  wiersz(26, "Waluta", &o.add<platform::POLEWALUTY>(Point{x + 140, y}, Size{240, 20}));
  tekst(9, "Uwagi", 260, 100);
  if (autorzy) {
    tekst(20, "Autor wpisu", 260, 100);
    tekst(21, "Autor ostatniej zmiany", 260, 100);
  }
  // The row for criterion 2 is disabled but not left out: its pointers stay set, so the loops
  // below treat it like the others.
  if (platform::host().oFirma->powrotNaPkpir) {
    pola[2]->disable();
    wartosci[2]->disable();
  }
  for (int n = 1; n <= kKryteria; ++n) {
    // Criteria 20 and 21 have no controls when the author option is off, so their pointers are
    // null.
    if (!wartosci[n]) continue;
    wartosci[n]->UstawDana(f(n));
    pola[n]->UstawDana(z(n));
  }
  const int w = okno->drawingAreaCurrentSize().width;
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2, 10}, Size{100, 25}, "OK", 9);
  platform::OknoModalne* oknoP = okno.get();
  // The pointer arrays are captured by copy, as the locals end with this function. The window is
  // captured as a plain pointer, because a shared one held by its own button would keep the window
  // alive in a cycle.
  ok.activate = [this, oknoP, pola, wartosci] {
    std::vector<bool> zaznaczone(kKryteria, false);
    std::vector<Value> nowe = Filtr;
    for (int n = 1; n <= kKryteria; ++n) {
      if (!wartosci[n]) {
        // A criterion without a control is switched off and its value cleared, so an author filter
        // kept from earlier ends with the next OK once the option is off.
        nowe[static_cast<size_t>(n - 1)] = std::string();
        continue;
      }
      zaznaczone[static_cast<size_t>(n - 1)] = pola[n]->PobierzDana().toLogical();
      nowe[static_cast<size_t>(n - 1)] = wartosci[n]->PobierzDana();
    }
    // The controls belong to the window, so all values are read before it is destroyed; the filter
    // is then applied from the local copies.
    oknoP->destroy();
    aktualizujFiltr(zaznaczone, nowe);
  };
  ok.create();
  auto& anuluj = o.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2 + 110, 10}, Size{100, 25}, "Anuluj", 24);
  // Cancel needs no undoing, since the kept filter changes only through OK.
  anuluj.activate = [oknoP] { oknoP->destroy(); };
  anuluj.create();
  okno->focus(wartosci[7]);
  okno->show();
}

}  // namespace ksiegi
