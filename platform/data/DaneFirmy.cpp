// Reading the open company's record and settings, and switching its accounting year.
#include "platform/data/DaneFirmy.h"

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/USTAW.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"

namespace platform {

namespace {

constexpr std::string_view kUstawienie = "FROM USTAW WHERE KLUCZ={1}";

Value zTekstu(const std::string& typ, const std::string& tekst) {
  if (typ == "N") return Decimal::tryParse(tekst).value_or(Decimal());
  if (typ == "D") return Date::fromDtos(tekst);
  if (typ == "L") return tekst == "T";
  return tekst;
}

std::string typ(const Value& v) {
  if (v.isNumber()) return "N";
  if (v.isDate()) return "D";
  if (v.isLogical()) return "L";
  if (v.isText()) return "C";
  throw std::invalid_argument("Ustawienia firmy nie przechowują wartości typu " + std::string(1, v.typeLetter()));
}

std::string tekst(const Value& v) {
  if (v.isNumber()) return v.asNumber().toString();
  if (v.isDate()) return v.asDate().isEmpty() ? std::string() : v.asDate().toDtos();
  if (v.isLogical()) return v.asLogical() ? "T" : "F";
  return v.asText();
}

Value biezacaWartosc() {
  return zTekstu(AllTrim(FieldC(kolumny::USTAW::TYP)), RTrim(FieldC(kolumny::USTAW::WARTOSC)));
}

void zapiszPola(const std::string& klucz, const Value& wartosc) {
  FieldPut(kolumny::USTAW::KLUCZ, klucz);
  FieldPut(kolumny::USTAW::TYP, typ(wartosc));
  FieldPut(kolumny::USTAW::WARTOSC, tekst(wartosc));
}

// "ul. Długa 5/3, 00-950 Warszawa"; a village without streets: "Wólka 12, 21-100 Lubartów".
std::string adresFirmy() {
  std::string numer = AllTrim(FieldC(kolumny::FIRMA::NRDOMU));
  const std::string lokal = AllTrim(FieldC(kolumny::FIRMA::NRLOKALU));
  if (!lokal.empty()) numer += "/" + lokal;
  const std::string miejscowosc = AllTrim(FieldC(kolumny::FIRMA::MIEJSCOWOS));
  std::string ulica = AllTrim(FieldC(kolumny::FIRMA::ULICA));
  if (ulica.empty()) ulica = miejscowosc;
  std::string poczta = AllTrim(FieldC(kolumny::FIRMA::POCZTA));
  if (poczta.empty()) poczta = miejscowosc;
  const std::string pierwsza = AllTrim(ulica + " " + numer);
  const std::string druga = AllTrim(AllTrim(FieldC(kolumny::FIRMA::KOD)) + " " + poczta);
  return pierwsza.empty() || druga.empty() ? pierwsza + druga : pierwsza + ", " + druga;
}

}  // namespace

std::optional<Value> UstawieniaWTabeli::odczytaj(std::string_view nazwa) {
  KontekstZbioru obszar;
  if (!obszar.zapytanie(kUstawienie, {Upper(nazwa)})) return std::nullopt;
  return biezacaWartosc();
}

void UstawieniaWTabeli::zapisz(std::string_view nazwa, const Value& wartosc) {
  const std::string klucz = Upper(nazwa);
  if (!wartosc.isNil()) typ(wartosc);  // refuse what cannot be stored before touching the table
  KontekstZbioru obszar;
  Transakcja transakcja;
  {
    KontekstZbioru q;
    if (q.zapytanie(kUstawienie, {klucz})) {
      if (wartosc.isNil()) {
        if (!XqlDeleteRecord("USTAW")) throw DataError("Nie można usunąć ustawienia " + klucz + " z USTAW");
      } else {
        ForceRecLock();
        zapiszPola(klucz, wartosc);
        RecUnlock();
      }
      transakcja.commit();
      return;
    }
  }
  if (wartosc.isNil()) return;
  if (OtworzZbior("USTAW") <= 0) throw DataError(OstatniBladDanych());
  const bool dopisano = RecAppend(true);
  if (dopisano) {
    zapiszPola(klucz, wartosc);
    RecUnlock();
  }
  ZamknijZbior();
  if (!dopisano) throw DataError("Nie można dopisać ustawienia " + klucz + " do USTAW");
  transakcja.commit();
}

void WczytajDaneFirmy() {
  auto firma = std::make_shared<Firma>();
  auto ustawienia = std::make_shared<UstawieniaFirmy>(std::make_shared<UstawieniaWTabeli>());
  std::array<bool, 4> kwartalnie{};
  KontekstZbioru obszar;
  if (OtworzZbior("FIRMA") > 0) {
    if (!Eof()) {
      firma->ryczalt = FieldL(kolumny::FIRMA::RYCZALT);
      firma->pkpir = FieldL(kolumny::FIRMA::PKPIR);
      firma->nazwa = AllTrim(FieldC(kolumny::FIRMA::NAZWAPELNA));
      if (firma->nazwa.empty()) firma->nazwa = AllTrim(FieldC(kolumny::FIRMA::NAZWA));
      firma->adres = adresFirmy();
      firma->NIP = AllTrim(FieldC(kolumny::FIRMA::NIP));
      firma->telefon = RTrim(FieldC(kolumny::FIRMA::TELEFON));
      firma->email = RTrim(FieldC(kolumny::FIRMA::EMAIL));
      const std::string kw = FieldC(kolumny::FIRMA::VAT_KW);
      for (size_t i = 0; i < kwartalnie.size() && i < kw.size(); ++i) kwartalnie[i] = kw[i] == 'T';
    }
    ZamknijZbior();
  }
  if (OtworzZbior("USTAW") > 0) {
    for (GoTop(); !Eof(); Skip(1))
      ustawienia->ustaw(AllTrim(FieldC(kolumny::USTAW::KLUCZ)), biezacaWartosc());
    ZamknijZbior();
  }
  firma->emailUS = ustawienia->pobierz("EMAIL_US").toText();
  host().Ryczalt = firma->ryczalt;
  host().Vat_KW = kwartalnie;
  host().oFirma = std::move(firma);
  host().oUstawieniaFirmy = std::move(ustawienia);
}

void UstawRokKsiegowy(int rok) {
  const std::string katalog = host().KatalogKorzenia + std::to_string(rok);
  std::error_code blad;
  std::filesystem::create_directories(katalog, blad);
  if (blad) throw std::runtime_error("Nie można utworzyć folderu roku " + katalog + ": " + blad.message());
  host().RokKsiegowy = rok;
  host().KatalogDanych = katalog + "/";
  WczytajDaneFirmy();
}

}  // namespace platform
