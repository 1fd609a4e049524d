// The fill from the company, the employee record and the payroll.
#include "dektar/current/AktualizacjaDektaru.h"

#include <array>

#include "dektar/current/SumyDektaru.h"
#include "dektar/current/WidocznoscDektaru.h"
#include "dektar/current/ZapisanyDektar.h"
#include "platform/core/DataUrodzenia.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/ZmianyFormularza.h"
#include "platform/payroll/ENUMERATORPRACOWNIKA.h"
#include "platform/payroll/PLACA.h"
#include "platform/payroll/Platnik.h"
#include "platform/payroll/Pracownik.h"
#include "platform/payroll/UstawieniaPlac.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"

namespace dektar {

using namespace platform;

namespace {

std::string dataTekst(const Date& d) { return FormatujDate(d, "DDMMRRRR"); }

void ordZu(int pole, const std::string& tekst) {
  if (FORMULARZ* o = formHost().FOrdZu) o->Pole[pole]->ustawTresc(tekst);
}

// The symbol of an income kind: the first table entry whose text holds the whole kind.
int symbol(const std::string& rodzaj) {
  const auto w = [&](std::string_view t) { return t.find(rodzaj) != std::string_view::npos; };
  if (w(" DZ")) return 99;
  if (w("B")) return 14;
  if (w("K")) return 16;
  if (w("L")) return 17;
  return 21;
}

std::string kodNumeru(int rodzaj) {
  static const char* kody[] = {"", "1", "2", "3", "4", "8", "9"};
  return rodzaj >= 1 && rodzaj <= 6 ? kody[rodzaj] : std::string();
}

}  // namespace

void AktualizacjaDektaru::wierszePrzychodow(const WersjaDektaru& w, const UstawieniaAktualizacji& u,
                                            long long idPracownika, const std::string& nip,
                                            const std::string& pesel, const std::string& imie,
                                            const std::string& nazwisko, bool zatrudnionyNaKoniecRoku) {
  FORMMAPA& m = *formHost().FMapa;
  struct Suma {
    Decimal stawka, bezStawki, zeStawka, podatek;
  };
  std::array<Suma, 100> sumy{};
  for (const SekcjaDochodu& s : SekcjeDochodu())
    for (int wiersz : {s.wiersz1, s.wiersz2})
      for (int sub = 1; sub <= s.podpola; ++sub) m.PSub(wiersz, sub, Decimal());

  const int rok = host().RokKsiegowy;
  ENUMERATORPRACOWNIKA e;
  e.lWszyscy = u.wszyscy;
  e.nPracownikID = idPracownika;
  e.cNIP = nip;
  e.cPESEL = pesel;
  e.cImie = imie;
  e.cNazwisko = nazwisko;
  e.nWyplataWNastepnymMiesiacu = u.wyplataWNastepnymMiesiacu;
  e.lWszystkieDzialalnosci = u.wszystkieDzialalnosci;
  e.Otworz();
  const int naprzod = UstawieniaPlac::nLiczbaMiesiecyZaliczaniaPlacWprzod();
  while (e.Nastepny()) {
    for (int miesiac = 1; miesiac <= 12; ++miesiac) {
      if (miesiac == 12 && zatrudnionyNaKoniecRoku && !u.uwzgledniajGrudzien) continue;
      std::vector<Wyplata> wyplaty;
      if (u.wyplataWNastepnymMiesiacu > 1) {
        if (e.Rok == rok) wyplaty = PLACA::dlaPracownika(FieldN("ID").toLongLong(), miesiac, rok, "DEKTAR");
      } else {
        const Date doDnia = OstatniDzienMiesiaca(rok, miesiac);
        for (int przesuniecie = std::min(-1, -naprzod); przesuniecie <= 0; ++przesuniecie) {
          int r = rok, mc = miesiac;
          PLACA::MiesiacWstecz(r, mc, -przesuniecie);
          if (e.Rok != r) continue;
          for (Wyplata& wyplata : PLACA::dlaPracownika(FieldN("ID").toLongLong(), mc, r, "DEKTAR", doDnia))
            wyplaty.push_back(std::move(wyplata));
        }
      }
      for (const Wyplata& wyplata : wyplaty) {
        const Decimal stawka = wyplata.stawkaPodatku();
        if (!(stawka == Decimal(20) || (w.wyplatyBezStawki && stawka.isZero()))) continue;
        Suma& suma = sumy[static_cast<size_t>(symbol(wyplata.cRodzajPrzychodu))];
        // A payout without a rate keeps the rate its kind's payouts had.
        if (!stawka.isZero()) suma.stawka = stawka;
        (stawka.isZero() ? suma.bezStawki : suma.zeStawka) += wyplata.nKwotaDoOpodatkowania;
        suma.podatek += wyplata.nZaliczkaNaPodatek;
      }
    }
  }
  e.zamknij();
  for (int s = 1; s < 100; ++s) {
    const Suma& suma = sumy[static_cast<size_t>(s)];
    if (suma.stawka.isZero() && suma.bezStawki.isZero() && suma.zeStawka.isZero() && suma.podatek.isZero()) continue;
    const int wiersz = 1000 + 10 * s + 1;
    m.PSub(wiersz, 1, suma.stawka);
    m.PSub(wiersz, 2, suma.bezStawki);
    m.PSub(wiersz, 3, suma.zeStawka);
    m.PSub(wiersz, 4, suma.podatek);
  }
}

void AktualizacjaDektaru::aktualizuj(const WersjaDektaru& w, const UstawieniaAktualizacji& u) {
  FormHost& f = formHost();
  f.DektarPracownik = u.rekordPracownika;
  UstawieniaPlac::PitPlaceWyplataWNastepnymMiesiacu = u.wyplataWNastepnymMiesiacu;
  UstawieniaPlac::PitPlaceUwzgledniajGrudzien = u.uwzgledniajGrudzien;
  f.FormDektarAktualizujWszystkieDzialalnosci = u.wszystkieDzialalnosci;
  ZapisanyDektar::czytaj(w, u.rekordPracownika);
  FORMMAPA& m = *f.FMapa;
  const int rok = host().RokKsiegowy;
  m.P(w.pozycjaFlagi, Date::today().year() > rok ? "1" : "0");

  // The payer.
  std::string imieWlasciciela, nazwiskoWlasciciela;
  const std::optional<Platnik> platnik = u.platnikiemFirma ? Platnik::zFirmy() : Platnik::zWspolnika(u.rekordWspolnika);
  Platnik p;
  if (platnik)
    p = *platnik;
  else
    p.firma = false;
  m.P(1, AllTrim(p.nip));
  if (u.platnikiemFirma) {
    m.P(8, "1");
    m.PSub(9, 1, AllTrim(Replace(p.nazwaPelna, "#", " ")));
    ordZu(1, AllTrim(p.nip));
    ordZu(3, AllTrim(p.nazwaPelna));
    ordZu(4, AllTrim(p.nazwaPelna));
    ordZu(5, "");
    ordZu(6, AllTrim(p.regon));
  } else {
    imieWlasciciela = p.imie;
    nazwiskoWlasciciela = p.nazwisko;
    m.P(8, "2");
    m.PSub(9, 2, AllTrim(p.nazwisko) + " " + AllTrim(p.imie));
    m.PSub(9, 3, p.dataUrodzenia);
    ordZu(1, AllTrim(p.nip));
    ordZu(3, AllTrim(p.nazwisko));
    ordZu(4, AllTrim(p.imie));
    ordZu(5, dataTekst(p.dataUrodzenia));
    ordZu(6, "");
  }
  const std::string adres[] = {p.kraj, p.wojewodztwo, p.powiat, p.gmina, p.ulica, p.nrDomu, p.nrLokalu,
                               p.miejscowosc, p.kod};
  for (int i = 0; i < 9; ++i) m.P(11 + i, AllTrim(adres[i]));

  // The recipient.
  const Pracownik r = Pracownik::wczytaj(f.DektarPracownik).value_or(Pracownik{});
  const Date urodzony = PobierzDateUrodzenia(r.dataUrodzenia, r.pesel);
  Date od = PierwszyDzienRoku(rok), doDnia = OstatniDzienRoku(rok);
  bool naKoniecRoku = true;
  if (r.dataZatrudnienia > od) od = r.dataZatrudnienia;
  // An end of employment after the year ends the period with the year: employed at its end.
  if (!r.dataZwolnienia.isEmpty() && r.dataZwolnienia <= doDnia) {
    naKoniecRoku = false;
    doDnia = r.dataZwolnienia;
  }
  m.P(4, dataTekst(od));
  m.P(5, dataTekst(doDnia));
  m.P(6, AllTrim(r.urzadSkarbowy));
  m.P(7, "1");
  m.P(10, "2");
  m.P(20, AllTrim(r.nazwisko));
  m.P(21, AllTrim(r.imie));
  m.P(22, AllTrim(r.imieOjca));
  m.P(23, AllTrim(r.imieMatki));
  m.P(24, urodzony);
  m.P(25, AllTrim(r.miejsceUrodzenia));
  m.P(26, AllTrim(r.numerZagraniczny));
  if (const std::string kod = kodNumeru(r.rodzajNumeru); !kod.empty()) m.P(27, kod);
  m.P(28, AllTrim(r.krajWydania));
  const std::string zagranica[] = {r.kraj, r.miejscowosc, r.kodPocztowy, r.ulica, r.nrDomu, r.nrLokalu};
  for (int i = 0; i < 6; ++i) m.P(29 + i, AllTrim(zagranica[i]));
  ordZu(2, AllTrim(r.nip));
  ordZu(7, AllTrim(r.nazwisko));
  ordZu(8, AllTrim(r.imie));
  ordZu(9, dataTekst(urodzony));
  ordZu(10, AllTrim(r.pesel));

  WidocznoscDektaru::ustaw(w);
  if (f.FOrdZu != nullptr) ZMIANAFORMULARZNIPPESEL_2PODMIOTY(*f.FOrdZu, 0);
  wierszePrzychodow(w, u, r.rekord, r.nip, r.pesel, r.imie, r.nazwisko, naKoniecRoku);

  // The signer and the contact.
  const std::string imie = UstawieniaPlac::Pit11ImiePodatnika();
  const std::string nazwisko = UstawieniaPlac::Pit11NazwiskoPodatnika();
  const bool zUstawien = !AllTrim(imie).empty() || !AllTrim(nazwisko).empty();
  m.P(74, Date::today());
  m.P(75, AllTrim(zUstawien ? imie : imieWlasciciela));
  m.P(76, AllTrim(zUstawien ? nazwisko : nazwiskoWlasciciela));
  m.P(77, Date::today());
  const Firma* firma = host().oFirma.get();
  const std::string telefon = UstawieniaPlac::Pit11TelefonKontaktowy();
  const std::string email = UstawieniaPlac::Pit11Email();
  const std::string emailFirmy =
      firma == nullptr ? std::string() : (!AllTrim(firma->emailUS).empty() ? AllTrim(firma->emailUS) : AllTrim(firma->email));
  m.P(80, !telefon.empty() ? telefon : (firma ? AllTrim(firma->telefon) : std::string()));
  m.P(81, !email.empty() ? email : emailFirmy);

  SumyDektaru::oblicz(w);
  ZapisanyDektar::doFormData(w);
  ZapisanyDektar::zapisz(w);
}

}  // namespace dektar
