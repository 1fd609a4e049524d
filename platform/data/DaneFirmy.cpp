// Reading the open company's record and settings, and switching its accounting year.
#include "platform/data/DaneFirmy.h"

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/SystemError.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/USTAW.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"

namespace platform {

namespace {

namespace F = kolumny::FIRMA;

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
  throw std::invalid_argument("Ustawienia firmy nie przechowują wartości typu " +
                              std::string(1, v.typeLetter()));
}

std::string tekst(const Value& v) {
  if (v.isNumber()) return v.asNumber().toString();
  if (v.isDate()) return v.asDate().isEmpty() ? std::string() : v.asDate().toDtos();
  if (v.isLogical()) return v.asLogical() ? "T" : "F";
  return v.asText();
}

// "TFTF": quarters 1 to 4, T where set.
std::array<bool, 4> kwartaly(const std::string& litery) {
  std::array<bool, 4> wynik{};
  for (size_t i = 0; i < wynik.size() && i < litery.size(); ++i) wynik[i] = litery[i] == 'T';
  return wynik;
}

// The months' start-number columns of the numbering, January first.
const std::array<const Column*, 12> kNumeracjaMiesiaca{
    &F::NUMER_M01, &F::NUMER_M02, &F::NUMER_M03, &F::NUMER_M04, &F::NUMER_M05, &F::NUMER_M06,
    &F::NUMER_M07, &F::NUMER_M08, &F::NUMER_M09, &F::NUMER_M10, &F::NUMER_M11, &F::NUMER_M12};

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

namespace {

// A table of the company that cannot be opened fails the reading: read as empty, the company would pass
// for one that pays no VAT and keeps no book, and its settings (the closed period among them) as unset.
void otworzDoOdczytu(KontekstZbioru& obszar, const char* tabela) {
  if (!obszar.otworz(tabela)) throw DataError("Nie można wczytać danych firmy: " + OstatniBladDanych());
}

// The owners of the year in the table's order, as the entry editor offers them and the notes name them;
// cooperating persons (an insurance title from "0511") are not owners of the company.
std::vector<Wspolnik> wspolnicy() {
  namespace W = kolumny::WSPOLNIK;
  std::vector<Wspolnik> lista;
  KontekstZbioru obszar;
  otworzDoOdczytu(obszar, "WSPOLNIK");
  for (GoTop(); !Eof(); Skip(1)) {
    if (AllTrim(FieldC(W::KOD_T_UB)).rfind("0511", 0) == 0) continue;
    lista.push_back({AllTrim(FieldC(W::PESEL)), AllTrim(FieldC(W::NAZWISKO)), AllTrim(FieldC(W::IMIE))});
  }
  obszar.zamknij();
  return lista;
}

}  // namespace

void WczytajDaneFirmy() {
  // Read whole before the host takes any of it: a failure leaves the company that was open.
  auto firma = std::make_shared<Firma>();
  auto ustawienia = std::make_shared<UstawieniaFirmy>(std::make_shared<UstawieniaWTabeli>());
  std::array<bool, 4> vatKw{};
  std::array<bool, 4> ryczaltKw{};
  bool rejestryNVat = false;
  int typNumeracji = 0;
  std::array<int, 12> numeracjaMiesiaca{};
  KontekstZbioru obszar;
  otworzDoOdczytu(obszar, "FIRMA");
  if (!Eof()) {
    firma->ryczalt = FieldL(kolumny::FIRMA::RYCZALT);
    firma->pkpir = FieldL(kolumny::FIRMA::PKPIR);
    firma->wVat = FieldL(F::WVAT);
    firma->wVatWogole = firma->wVat;
    firma->nazwa = AllTrim(FieldC(kolumny::FIRMA::NAZWAPELNA));
    if (firma->nazwa.empty()) firma->nazwa = AllTrim(FieldC(kolumny::FIRMA::NAZWA));
    firma->adres = adresFirmy();
    firma->NIP = AllTrim(FieldC(F::NIP));
    firma->telefon = RTrim(FieldC(F::TELEFON));
    firma->email = RTrim(FieldC(F::EMAIL));
    vatKw = kwartaly(FieldC(F::VAT_KW));
    ryczaltKw = kwartaly(FieldC(F::RYCZ_KW));
    rejestryNVat = FieldL(F::REJ_NVAT);
    firma->sprzedazZwolniona = AllTrim(FieldC(F::SP_ZWOL)) != "N";  // an empty mark reads as ticked
    firma->WSP_SPVAT = FieldN(F::WSP_SPVAT);
    firma->WSP_SPVATA = FieldN(F::WSP_SPVATA);
    typNumeracji = static_cast<int>(FieldN(F::TYP_NUMER).toLongLong());
    for (size_t i = 0; i < numeracjaMiesiaca.size(); ++i)
      numeracjaMiesiaca[i] = static_cast<int>(FieldN(*kNumeracjaMiesiaca[i]).toLongLong());
  }
  otworzDoOdczytu(obszar, "USTAW");
  for (GoTop(); !Eof(); Skip(1))
    ustawienia->ustawPoNazwie(AllTrim(FieldC(kolumny::USTAW::KLUCZ)), biezacaWartosc());
  obszar.zamknij();
  firma->aWspolnik = wspolnicy();
  firma->emailUS = ustawienia->pobierz(platform::ustawienia::EMAIL_US).toText();
  HostContext& h = host();
  h.Vat_KW = vatKw;
  h.Ryczalt_KW = ryczaltKw;
  h.RejestryNVat = rejestryNVat;
  h.TypNumeracji = typNumeracji;
  h.NumeracjaMiesiaca = numeracjaMiesiaca;
  h.Ryczalt = firma->ryczalt;
  h.oFirma = std::move(firma);
  h.oUstawieniaFirmy = std::move(ustawienia);
}

namespace {

// A new record of the year holds the company as it was read (a tax book or a lump sum, which a row
// without them would turn into neither; a VAT payer or not) and no mixed sales, whose share fields must
// not read as 0 %.
void nowyRekordFirmy() {
  const auto& firma = host().oFirma;
  FieldPut(F::PKPIR, firma ? firma->pkpir : true);
  FieldPut(F::RYCZALT, firma ? firma->ryczalt : false);
  FieldPut(F::WVAT, firma ? firma->wVat : false);
  FieldPut(F::SP_ZWOL, "N");
  FieldPut(F::WSP_SPVPPS, "T");
  FieldPut(F::WSP_SPVAT, 100);
  FieldPut(F::WSP_SPVATA, 100);
}

}  // namespace

bool ZapiszRekordFirmy(const std::function<void()>& write, std::string& blad) {
  KontekstZbioru obszar;
  if (OtworzZbior("FIRMA") <= 0) {
    blad = "Nie można otworzyć danych firmy: " + OstatniBladDanych();
    return false;
  }
  bool zapisano = false;
  try {
    const bool nowy = Eof();
    if (nowy ? RecAppend(true) : RecLock()) {
      if (nowy) nowyRekordFirmy();
      write();
      RecUnlock();
      zapisano = true;
    } else {
      blad = "Dane firmy roku " + std::to_string(host().RokKsiegowy) +
             " zmienia w tej chwili inny użytkownik. Spróbuj zapisać ponownie za chwilę.";
    }
  } catch (const DataError& e) {
    blad = e.what();
  }
  ZamknijZbior();
  return zapisano;
}

bool ZapiszNumeracje(std::string& blad) {
  const HostContext& h = host();
  return ZapiszRekordFirmy(
      [&h] {
        FieldPut(F::TYP_NUMER, h.TypNumeracji);
        for (size_t i = 0; i < h.NumeracjaMiesiaca.size(); ++i)
          FieldPut(*kNumeracjaMiesiaca[i], h.NumeracjaMiesiaca[i]);
      },
      blad);
}

void UstawRokKsiegowy(int rok) {
  const std::string katalog = host().KatalogKorzenia + std::to_string(rok);
  std::error_code blad;
  std::filesystem::create_directories(katalog, blad);
  if (blad)
    throw std::runtime_error("Nie można utworzyć folderu roku " + katalog + ": " +
                             SystemErrorText(blad.value()));
  HostContext& h = host();
  const int poprzedniRok = h.RokKsiegowy;
  std::string poprzedniKatalog = h.KatalogDanych;
  h.RokKsiegowy = rok;
  h.KatalogDanych = katalog + "/";
  try {
    WczytajDaneFirmy();
  } catch (...) {
    // The change failed: the program goes on in the year it was in, as the message says.
    h.RokKsiegowy = poprzedniRok;
    h.KatalogDanych = std::move(poprzedniKatalog);
    throw;
  }
}

}  // namespace platform
