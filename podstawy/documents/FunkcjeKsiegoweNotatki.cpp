// The memos of a document row (remarks, notes, R&D description), read from the row or, for a row of the
// table on the SQL server, by the row's ID; the remarks decorated as lists show them.
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"

namespace podstawy {

namespace w = wiersz;

namespace {

// Only a row of that table itself is read again by its ID: a work table's row (a register built from
// the journal) has IDs of its own and carries its memos.
bool zSerwera(std::string_view tabela) {
  return platform::XdlIsSqlTable(tabela) && w::ma(kolumny::DZIENNIK::ID) &&
         platform::Upper(platform::Alias()) == platform::Upper(tabela);
}

// The memo of the current row as the server keeps it; a failing read is reported and reads as "".
std::string czytajZSerwera(const platform::Column& kolumna, std::string_view tabela) {
  platform::KontekstZbioru obszar;
  try {
    platform::KontekstZbioru q;
    q.zapytanie("#SELECT " + std::string(kolumna.name()) + " FROM " + std::string(tabela) + " WHERE ID={1}",
                {platform::FieldGet(kolumny::DZIENNIK::ID)});
    return q.otwarty() ? platform::FieldC(kolumna) : std::string();
  } catch (const std::exception& blad) {
    platform::Diagnostyka::raportujBlad(blad);
    return {};
  }
}

std::string memo(const platform::Column& kolumna, const std::optional<std::string>& tekst,
                 std::string_view tabela) {
  if (tekst) {
    try {
      platform::FieldPut(kolumna, *tekst);
    } catch (const platform::DataError& blad) {
      if (!zSerwera(tabela)) throw;
      platform::Diagnostyka::raportujBlad(blad);  // the memo stays as it was
    }
    return *tekst;
  }
  return zSerwera(tabela) ? czytajZSerwera(kolumna, tabela) : platform::FieldC(kolumna);
}

}  // namespace

std::string FunkcjeKsiegowe::NOTATKI(const std::optional<std::string>& tekst, std::string_view tabela) {
  return memo(kolumny::DZIENNIK::NOTATKI, tekst, tabela);
}

std::string FunkcjeKsiegowe::OPIS_KDBR(const std::optional<std::string>& tekst, std::string_view tabela) {
  return memo(kolumny::DZIENNIK::OPIS_KDBR, tekst, tabela);
}

std::string FunkcjeKsiegowe::UWAGI(const std::optional<std::string>& uwagi,
                                   const std::optional<std::string>& waluta,
                                   const std::optional<platform::Decimal>& kurs,
                                   const std::optional<std::string>& tabelaKursow,
                                   const std::optional<platform::Date>& dataTabeli, std::string_view tabela) {
  std::string tekst;
  if (uwagi) {
    tekst = *uwagi;
  } else if (platform::IsSql() && zSerwera(tabela)) {
    tekst = czytajZSerwera(kolumny::DZIENNIK::UWAGI, tabela);
  } else {
    tekst = platform::FieldC(kolumny::DZIENNIK::UWAGI);
  }

  if (ustawieniaFirmy().pobierz(platform::ustawienia::PKPIR_UKW).isEmpty() &&
      w::ma(kolumny::DZIENNIK::WALUTA) && w::ma(kolumny::DZIENNIK::KURS) &&
      w::ma(kolumny::DZIENNIK::TABELA) && w::ma(kolumny::DZIENNIK::TABELA_D)) {
    // The row's own currency decides whether a rate was applied; the arguments only fill the text.
    if (Waluta::obca(platform::FieldC(kolumny::DZIENNIK::WALUTA))) {
      const std::string kursTekst =
          Kursy::zastosowanoKurs(kurs.value_or(w::kwota(kolumny::DZIENNIK::KURS)),
                                 waluta.value_or(platform::FieldC(kolumny::DZIENNIK::WALUTA)),
                                 tabelaKursow.value_or(platform::FieldC(kolumny::DZIENNIK::TABELA)),
                                 dataTabeli.value_or(w::data(kolumny::DZIENNIK::TABELA_D)));
      if (tekst.find(kursTekst) == std::string::npos) {
        tekst = tekst.empty() ? kursTekst : platform::AllTrim(tekst) + " " + kursTekst;
      }
    }
  }

  if (w::ma(kolumny::DZIENNIK::PESEL)) {
    const std::string pesel = w::tekst(kolumny::DZIENNIK::PESEL);
    if (!pesel.empty()) {
      for (const auto& wspolnik : firma().aWspolnik) {
        if (platform::AllTrim(wspolnik.pesel) != pesel) continue;
        if (!tekst.empty()) tekst += " ";
        tekst += platform::AllTrim(wspolnik.nazwisko) + " " + platform::AllTrim(wspolnik.imie);
        break;
      }
    }
  }
  return tekst;
}

}  // namespace podstawy
