// The reader of received invoices: one turned into the IMPORT pairs of one staged document (two when
// the amounts not subject to VAT are split off): sale or purchase by the company's NIP, the contractor,
// dates, currency, amounts by rate, transaction type, remarks, payment, book column and register.
#include "dorv/schemas/CzytnikFaktury.h"

#include <array>
#include <map>

#include "dorv/schemas/DorvFormularz.h"
#include "ksiegi/ports/OpcjeWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/contractors/NIP.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/StawkiRyczaltu.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"

namespace dorv {

using platform::AllTrim;
using platform::Decimal;

namespace {
// Transaction types (TYP_FAKT) the reader sets.
constexpr int kKrajowa = 0;
constexpr int kWewnatrzwspolnotowe = 1;
constexpr int kEksportTowarow = 3;
constexpr int kPozaTerytoriumKrajuArt100 = 6;
constexpr int kMechanizmPodzielonejPlatnosci = 20;
constexpr int kSprzedazNaOdleglosc = 21;

struct Strona {
  std::string nazwa, adres, kod, miasto, kraj, nip, prefiks;
};

// A value of the invoice: NIL when the element is missing.
platform::Value tekst(const platform::XmlNode& wezel, std::string_view sciezka) {
  const auto t = wezel.selectTextValue(sciezka);
  return t ? platform::Value(*t) : platform::Value();
}

std::string napis(const platform::XmlNode& wezel, std::string_view sciezka) {
  return wezel.selectTextValue(sciezka).value_or("");
}

// An amount of the invoice; a text that is not a number refuses the invoice by its element's name.
Decimal kwota(const platform::XmlNode& wezel, std::string_view sciezka) {
  const std::string t = AllTrim(napis(wezel, sciezka));
  if (t.empty()) return {};
  const auto liczba = Decimal::tryParse(t);
  if (!liczba)
    throw std::runtime_error("Kwota " + std::string(sciezka) +
                             " faktury nie jest liczbą: " + platform::Shortened(t, 20));
  return *liczba;
}

Strona strona(const platform::XmlNode& fa, std::string_view podmiot, bool kupujacy) {
  const std::string p(podmiot);
  Strona s;
  s.nazwa = napis(fa, p + "/DaneIdentyfikacyjne/Nazwa");
  s.adres = AllTrim(napis(fa, p + "/Adres/AdresL1") + " " + napis(fa, p + "/Adres/AdresL2"));
  s.kraj = podstawy::KodKraju::kraj(napis(fa, p + "/Adres/KodKraju"));
  std::string kraj;
  DorvFormularz::parsujAdres(s.adres, s.kod, s.miasto, kraj);
  if (kupujacy) {
    for (const char* n :
         {"/DaneIdentyfikacyjne/NIP", "/DaneIdentyfikacyjne/NrVatUE", "/DaneIdentyfikacyjne/NrID"})
      if (const auto v = fa.selectTextValue(p + n)) {
        s.nip = *v;
        break;
      }
    for (const char* n : {"/DaneIdentyfikacyjne/KodUE", "/DaneIdentyfikacyjne/KodKraju"})
      if (const auto v = fa.selectTextValue(p + n)) {
        s.prefiks = *v;
        break;
      }
  } else {
    s.nip = napis(fa, p + "/DaneIdentyfikacyjne/NIP");
    s.prefiks = napis(fa, p + "/PrefiksPodatnika");
  }
  return s;
}

void dodajStrone(PolaImportu& d, const Strona& s, const std::string& przedrostek) {
  d.dodaj(przedrostek + "NAZWA" + (przedrostek.empty() ? "_PEL" : ""), s.nazwa);
  d.dodaj(przedrostek + "NIP_KOD", s.prefiks);
  d.dodaj(przedrostek + "NIP", s.nip);
  d.dodaj(przedrostek + "ADRES", s.adres);
  d.dodaj(przedrostek + "KOD", s.kod);
  d.dodaj(przedrostek + "MIASTO", s.miasto);
  d.dodaj(przedrostek + "KRAJ", s.kraj);
}

struct Opcje {
  bool pkpir = true, vat = true;
  int niePodlega = 0, kolumnaPrzychodu = 0, kolumnaKosztu = 0;
};

Opcje opcjeImportu() {
  namespace o = ksiegi::ports::OpcjeWpisu;
  Opcje wynik;
  auto opcje = o::nowe();
  o::CzytajZINI(*opcje);
  wynik.pkpir = o::lImportujPKPIR(*opcje);
  wynik.vat = o::lImportujVAT(*opcje);
  wynik.niePodlega = o::nJPKFAtransakcjaNiePodlega(*opcje);
  wynik.kolumnaPrzychodu = o::nKolumna(*o::oPrzychod(*opcje));
  wynik.kolumnaKosztu = o::nKolumna(*o::oKoszt(*opcje));
  return wynik;
}
}  // namespace

std::vector<PolaImportu> CzytnikFaktury::importuj(const platform::XmlDocument& xml, Struktura struktura,
                                                  const std::string& numerDorv,
                                                  const std::optional<platform::Date>& data) {
  using F = DorvFormularz;
  const platform::XmlNode faktura = xml.selectSingleNode("/Faktura");
  const platform::XmlNode fa = xml.selectSingleNode("/Faktura/Fa");
  if (!faktura || !fa) throw std::runtime_error("Plik nie zawiera faktury: brak elementu \"Fa\"");
  const Opcje opcje = opcjeImportu();
  const platform::Date dzis = platform::Date::today();
  struct Pozycja {
    std::string netto, vat;
  };
  std::array<Pozycja, 5> pozycje;
  for (size_t i = 0; i < pozycje.size(); ++i) {
    static const int kStawki[] = {23, 8, 5, 0, 0};
    pozycje[i] = {podstawy::StawkiVAT::FieldNettoNazwa(Decimal(kStawki[i]), dzis),
                  podstawy::StawkiVAT::FieldVATNazwa(Decimal(kStawki[i]), dzis)};
  }
  PolaImportu d;
  if (!numerDorv.empty()) d.dodaj("DORV_REF", numerDorv);
  if (data && !data->isEmpty()) d.dodaj("DORV_DATA", *data);

  Strona sprzedawca = strona(faktura, "Podmiot1", false);
  Strona nabywca = strona(faktura, "Podmiot2", true);
  Strona dalszy = strona(faktura, "Podmiot3", true);
  const int rola = static_cast<int>(kwota(faktura, "Podmiot3/Rola").toLongLong());

  const auto dataWystawienia = F::parsujDate(napis(fa, "P_1"));
  const auto p6 = napis(fa, "P_6");
  const auto dataDostawy = AllTrim(p6).empty() ? dataWystawienia : F::parsujDate(p6);
  const auto dataOtrzymania = dataDostawy ? dataDostawy : dataWystawienia;
  const auto jakoWartosc = [](const std::optional<platform::Date>& dzien) {
    return dzien ? platform::Value(*dzien) : platform::Value();
  };

  std::string grupa;
  if (rola == 9 || rola == 7) std::swap(sprzedawca, dalszy);
  if (rola == 10 || rola == 8) std::swap(nabywca, dalszy);
  if (rola == 9 || rola == 10) grupa = "GV_";
  if (rola == 7 || rola == 8) grupa = "JS_";

  const std::string nipFirmy = platform::host().oFirma ? platform::host().oFirma->NIP : std::string();
  const bool sprzedaz = !AllTrim(sprzedawca.nip).empty() && podstawy::NIP::normalizuj(sprzedawca.nip, true) ==
                                                                podstawy::NIP::normalizuj(nipFirmy, true);
  dodajStrone(d, sprzedaz ? nabywca : sprzedawca, "");
  if (!grupa.empty()) dodajStrone(d, dalszy, grupa);

  d.dodaj("NUMER_DOK", tekst(fa, "P_2"));
  d.dodaj("DATA", jakoWartosc(dataWystawienia));
  d.dodaj("DATA_OTRZ", jakoWartosc(dataOtrzymania));
  d.dodaj("DATA_DOST", jakoWartosc(dataDostawy));
  d.dodaj("DATA_ZDAR", jakoWartosc(dataDostawy));
  d.dodaj("DATA_SPRZ", jakoWartosc(dataDostawy));
  const std::string waluta = napis(fa, "KodWaluty");
  d.dodaj("WALUTA", tekst(fa, "KodWaluty"));
  if (podstawy::Waluta::obca(waluta) && dataWystawienia) {
    // A rate that cannot be had is left to the bookkeeper, never staged as 0.
    const Decimal kurs = podstawy::Kursy::pobierz(waluta, *dataWystawienia - 1).kurs;
    if (kurs > Decimal(0)) d.dodaj("KURS", kurs);
  }

  const std::vector<platform::XmlNode> wiersze = fa.select("FaWiersz");
  const bool marza = F::parsujWybor1(napis(fa, "Adnotacje/PMarzy/P_PMarzy"));
  const bool odwrotne = F::parsujWybor2(napis(fa, "Adnotacje/P_18"));
  const bool oss = !AllTrim(napis(fa, "P_13_5")).empty() && !odwrotne;
  const Decimal zeroKrajowa = kwota(fa, "P_13_6_1");
  const Decimal zeroWdt = kwota(fa, "P_13_6_2");
  const Decimal zeroEksport = kwota(fa, "P_13_6_3");
  const Decimal razem = kwota(fa, "P_15");
  const bool krajNabywcy = !nabywca.kraj.empty();
  Decimal suma;
  std::string uwagi;
  std::optional<int> typ;
  Decimal zwolnioneWiersze;
  bool ogolny = false;
  const auto kwotaWiersza = [](const platform::XmlNode& w) {
    return AllTrim(napis(w, "P_11")).empty() ? kwota(w, "P_11A") : kwota(w, "P_11");
  };

  if (oss && krajNabywcy) {
    typ = kSprzedazNaOdleglosc;
    const Decimal netto = kwota(fa, "P_13_5");
    const Decimal vat = kwota(fa, "P_14_5");
    // The rate is compared at two places: 7.00 on 33.33 is the country's 21 %.
    const Decimal stawka = netto.isZero() ? Decimal() : platform::Zaokraglij(vat / netto * Decimal(100), 2);
    static const char* const kSloty[] = {"22", "07", "12", "03"};
    std::string slot;
    const auto stawkiKraju = podstawy::StawkiVAT::DlaKraju(nabywca.kraj, dataOtrzymania.value_or(dzis));
    for (size_t i = 0; i < stawkiKraju.size() && i < 4; ++i)
      if (platform::Zaokraglij(stawkiKraju[i], 2) == stawka) slot = kSloty[i];
    if (!slot.empty()) {
      if (!netto.isZero() || !vat.isZero()) {
        suma += netto + vat;
        d.dodaj("NETTO" + slot, netto);
        d.dodaj("VAT" + slot, vat);
      }
    } else {
      suma += netto + vat;
      d.dodaj("NETTO22", netto);
      d.dodaj("VAT22", vat);
      uwagi += "Proszę sprawdzić stawkę VAT";
    }
  } else if (zeroWdt == razem && krajNabywcy) {
    typ = kWewnatrzwspolnotowe;
  } else if (zeroEksport == razem && krajNabywcy) {
    typ = kEksportTowarow;
  } else {
    ogolny = true;
    Decimal niePodlega;
    Decimal oo;
    std::array<Decimal, 5> netto{};
    std::array<Decimal, 5> vat{};
    for (const auto& w : wiersze) {
      const std::string kod = napis(w, "P_12");
      const Decimal kw = kwotaWiersza(w);
      const bool cyfry = !kod.empty() && kod.find_first_not_of("0123456789") == std::string::npos;
      if (kod.empty() || kod == "np" || kod == "np I" || kod == "np II") {
        niePodlega += kw;
      } else if (kod == "oo") {
        oo += kw;
      } else if (kod == "zw") {
        zwolnioneWiersze += kw;
      } else if (cyfry || kod == "0 WDT" || kod == "0 EX" || kod == "0 KR") {
        // Zero-rate rows are in the zero-rate totals, which are added once below.
        const long long procent = cyfry ? std::stoll(kod) : 0;
        const int pozycja = procent == 23 ? 0 : procent == 8 ? 1 : procent == 5 ? 2 : -1;
        if (pozycja >= 0) {
          netto[static_cast<size_t>(pozycja)] += kwota(w, "P_11");
          vat[static_cast<size_t>(pozycja)] += kwota(w, "P_11Vat");
        }
      }
      if (kod == "np II") typ = kPozaTerytoriumKrajuArt100;
      if (kod == "0 WDT") typ = kWewnatrzwspolnotowe;
      if (kod == "0 EX") typ = kEksportTowarow;
      if (kod == "0 KR") typ = kKrajowa;
    }
    for (size_t i = 0; i < 5; ++i) {
      const std::string n = std::to_string(i + 1);
      if (fa.selectTextValue("P_13_" + n)) {
        netto[i] = kwota(fa, "P_13_" + n);
        vat[i] = kwota(fa, "P_14_" + n);
      }
    }
    // So do its sums of the amounts not subject to the tax: an advance invoice has no rows to add up.
    if (fa.selectTextValue("P_13_8") || fa.selectTextValue("P_13_9"))
      niePodlega = kwota(fa, "P_13_8") + kwota(fa, "P_13_9");
    if (fa.selectTextValue("P_13_10")) oo = kwota(fa, "P_13_10");
    if (!niePodlega.isZero()) {
      suma += niePodlega;
      d.dodaj("NETTO_NP", niePodlega);
    }
    if (!oo.isZero()) {
      suma += oo;
      d.dodaj("NETTO_NP", oo);
    }
    for (size_t i = 0; i < 5; ++i)
      if (!netto[i].isZero() || !vat[i].isZero()) {
        suma += netto[i] + vat[i];
        d.dodaj(pozycje[i].netto, netto[i]);
        d.dodaj(pozycje[i].vat, vat[i]);
      }
  }
  if (odwrotne && krajNabywcy) typ = kPozaTerytoriumKrajuArt100;
  for (const auto& w : wiersze) {
    const std::string gtu = napis(w, "GTU");
    for (int i = 1; i <= 12; ++i)
      if (gtu == "GTU_" + platform::StrZero(i, 2)) d.dodaj(gtu, true);
  }
  if (platform::host().oFirma && platform::host().oFirma->ryczalt) {
    std::optional<podstawy::StawkiRyczaltu> stawki;
    std::map<std::string, Decimal> stawkiTowarow;  // each name asked once
    for (const auto& w : wiersze) {
      const std::string nazwa = napis(w, "P_7");
      if (nazwa.empty()) continue;
      const auto [znana, nowa] = stawkiTowarow.try_emplace(nazwa);
      if (nowa) {
        platform::KontekstZbioru towar;
        if (towar.zapytanie("FROM TOWAR WHERE NAZWA={1}", {platform::Fill(nazwa, 200)}))
          znana->second = platform::FieldN(kolumny::TOWAR::STAWKAR);
      }
      const Decimal stawka = znana->second;
      if (stawka.isZero()) continue;
      if (!stawki) {
        stawki.emplace();
        podstawy::POBIERZSTAWKI(*stawki);
      }
      for (size_t k = 0; k < stawki->size(); ++k)
        if ((*stawki)[k] == stawka) d.dodajKwote("K_" + std::to_string(7 + k), kwotaWiersza(w));
    }
  }
  const Decimal zerowe = zeroWdt + zeroEksport + zeroKrajowa;
  suma += zerowe;
  d.dodaj(pozycje[3].netto, zerowe);
  const Decimal zwolnione = kwota(fa, "P_13_7");
  suma += zwolnione;
  if (!zwolnione.isZero()) {
    d.dodaj("NETTOZWOL", zwolnione);
  } else if (!ogolny) {
    d.dodaj("NETTOZWOL", platform::Value());
  } else if (F::parsujWybor1(napis(fa, "Adnotacje/Zwolnienie/P_19")) && zwolnioneWiersze.isZero()) {
    d.dodaj("NETTOZWOL", suma.isZero() ? razem : suma);
  } else {
    d.dodaj("NETTOZWOL", zwolnioneWiersze);
  }
  if (F::parsujWybor1(napis(fa, "Adnotacje/PMarzy/P_PMarzy_2"))) d.dodaj("MR_T", true);
  if (F::parsujWybor1(napis(fa, "Adnotacje/PMarzy/P_PMarzy_3_1")) ||
      F::parsujWybor1(napis(fa, "Adnotacje/PMarzy/P_PMarzy_3_2")) ||
      F::parsujWybor1(napis(fa, "Adnotacje/PMarzy/P_PMarzy_3_3")))
    d.dodaj("MR_UZ", true);
  if (marza) {
    d.dodaj("NETTO_NP", razem - suma);
    suma = razem;
  }
  d.dodaj("KWOTA", suma.isZero() ? razem : suma);
  static const std::pair<const char*, const char*> kUwagi[] = {
      {"Adnotacje/P_16", "Metoda kasowa"},
      {"Adnotacje/P_17", "Samofakturowanie"},
      {"Adnotacje/P_18", "Odwrotne obciążenie"},
      {"Adnotacje/P_18A", "Mechanizm Podzielonej Płatności"}};
  for (const auto& [sciezka, uwaga] : kUwagi)
    if (F::parsujWybor2(napis(fa, sciezka))) uwagi += uwaga;
  if (F::parsujWybor2(napis(fa, "Adnotacje/P_18A"))) typ = kMechanizmPodzielonejPlatnosci;
  if (typ) d.dodaj("TYP_FAKT", *typ);
  if (!uwagi.empty()) d.dodaj("UWAGI", uwagi);
  if (const auto termin = F::parsujDate(napis(fa, "Platnosc/TerminPlatnosci/Termin")))
    d.dodaj("TERMIN_P", *termin);
  static const char* const kFormy[] = {"gotówka", "karta", "bon", "czek", "kredyt", "przelew", "mobilna"};
  const std::string forma = AllTrim(napis(fa, "Platnosc/FormaPlatnosci"));
  const bool inna = F::parsujWybor1(napis(fa, "Platnosc/PlatnoscInna"));
  const bool fa2 = struktura == Struktura::FA2;
  if (!forma.empty()) {
    const long long kod = Decimal::tryParse(forma).value_or(Decimal()).toLongLong();
    if (kod >= 1 && kod <= 7) {
      d.dodaj("FORMA_P", kFormy[kod - 1]);
    } else if (fa2 && inna) {
      d.dodaj("FORMA_P", napis(fa, "Platnosc/OpisPlatnosci"));
    }
  } else if (inna) {
    d.dodaj("FORMA_P", napis(fa, "Platnosc/OpisPlatnosci"));
  } else if (const std::string opisTerminu = AllTrim(napis(fa, "Platnosc/TerminPlatnosci/TerminOpis"));
             fa2 && !opisTerminu.empty()) {
    // FA(2)'s term description is a text ("14 dni"); FA(3)'s is a count, a unit and an event.
    d.dodaj("FORMA_P", opisTerminu);
  }
  const int kolumna = !opcje.pkpir || platform::host().Ryczalt
                          ? 0
                          : podstawy::FunkcjeKsiegowe::kolumnaKsiazki(sprzedaz ? opcje.kolumnaPrzychodu
                                                                               : opcje.kolumnaKosztu);
  d.dodaj("KOLUMNA", kolumna);
  const bool wVat = platform::host().oFirma && platform::host().oFirma->wVat;
  d.dodaj("REJESTR", !opcje.vat || !wVat ? 0 : sprzedaz ? 1 : 5);

  std::vector<PolaImportu> wynik;
  const Decimal kwotaNp = d.suma("NETTO_NP");
  if (opcje.niePodlega != 0 && !kwotaNp.isZero()) {
    // The not-subject amounts go to a document of their own, taken out of the main one's total.
    PolaImportu kopia = d;
    const Decimal kwotaGlowna = d.wartosc("KWOTA").isNumber() ? d.wartosc("KWOTA").asNumber() : Decimal();
    d.ustaw("NETTO_NP", Decimal());
    d.ustaw("KWOTA", kwotaGlowna - kwotaNp);
    kopia.ustaw("NETTO_NP", kwotaNp);
    kopia.ustaw("KWOTA", kwotaNp);
    for (const char* pole :
         {"NETTO22", "VAT22",     "NETTO12", "VAT12",      "NETTO07", "VAT07",   "NETTO03", "VAT03",
          "NETTO0",  "NETTOZWOL", "BEZODL",  "VAT_BEZODL", "BRUTTO",  "NETTO81", "VAT81",   "NETTO82",
          "VAT82",   "NETTO83",   "VAT83",   "NETTO84",    "VAT84",   "BEZODL_P"})
      kopia.ustaw(pole, Decimal());
    kopia.dodaj("TYP_FAKT", opcje.niePodlega);
    wynik.push_back(std::move(kopia));
    if (kwotaNp == kwotaGlowna) return wynik;
  }
  wynik.push_back(std::move(d));
  return wynik;
}

}  // namespace dorv
