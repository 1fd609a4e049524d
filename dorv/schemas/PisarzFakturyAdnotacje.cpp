// The annotations, invoice kind and correction data of an FA(3) invoice, its additional descriptions
// and the advance invoices a final invoice settles.
#include <filesystem>

#include "dorv/schemas/FA_VAT_3.h"
#include "dorv/schemas/NotatkiKorekty.h"
#include "dorv/schemas/PisarzFaktury.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace dorv {

using platform::AllTrim;
using platform::FieldC;
using F = podstawy::FunkcjeMagazynu;

void PisarzFaktury::adnotacje() {
  using namespace kolumny::OBROTYD;
  auto a = oFa_.addChild("Adnotacje");
  dokument_.wybierz();
  a.addChild("P_16", DorvFormularz::formatujWybor2(platform::FieldL(FAKTURA_MP)));
  a.addChild("P_17", DorvFormularz::formatujWybor2(lSamofakturowanie));
  a.addChild("P_18", DorvFormularz::formatujWybor2(lOdwrotne));
  a.addChild("P_18A", DorvFormularz::formatujWybor2(lMpp));
  // FA(1) wrote the exemption, the new means of transport and the margin flat, each a choice of 1 or 2.
  const bool fa1 = s_ == Struktura::FA1;
  auto zwolnienie = fa1 ? a : a.addChild("Zwolnienie");
  const std::string podstawa = FieldC(PODZWO_F);
  if (!AllTrim(podstawa).empty()) {
    zwolnienie.addChild("P_19", DorvFormularz::formatujWybor1(true));
    static const char* const kRodzaje[] = {"P_19A", "P_19B", "P_19C"};
    const long long rodzaj = platform::FieldN(PODZWO_T).toLongLong();
    if (rodzaj >= 0 && rodzaj <= 2)
      zwolnienie.addChild(kRodzaje[rodzaj], DorvFormularz::formatujTekst(podstawa));
  } else if (fa1) {
    zwolnienie.addChild("P_19", DorvFormularz::formatujWybor2(false));
  } else {
    zwolnienie.addChild("P_19N", DorvFormularz::formatujWybor1(true));
  }
  if (fa1)
    a.addChild("P_22", DorvFormularz::formatujWybor2(false));
  else
    a.addChild("NoweSrodkiTransportu").addChild("P_22N", DorvFormularz::formatujWybor1(true));
  a.addChild("P_23", DorvFormularz::formatujWybor2(false));
  auto pMarzy = fa1 ? a : a.addChild("PMarzy");
  if (lMarza || fa1) pMarzy.addChild("P_PMarzy", DorvFormularz::formatujWybor2(lMarza));
  if (lMarza) {
    const std::pair<const std::string*, const char*> kRodzaje[] = {{&cMarzaBiuraPodrozy, "P_PMarzy_2"},
                                                                   {&cMarzaUzywane, "P_PMarzy_3_1"},
                                                                   {&cMarzaDzielaSztuki, "P_PMarzy_3_2"},
                                                                   {&cMarzaKolekcjonerskie, "P_PMarzy_3_3"}};
    for (const auto& [kod, element] : kRodzaje)
      if (cFakturaT == AllTrim(*kod)) {
        pMarzy.addChild(element, DorvFormularz::formatujWybor1(true));
        break;
      }
  } else if (!fa1) {
    pMarzy.addChild("P_PMarzyN", DorvFormularz::formatujWybor1(true));
  }
}

namespace {
struct Skorygowana {
  platform::Date data, dataDostawy;
  std::string numer, numerDorv, skrot, nazwa, nip, pesel, nipKod, ulica, miasto, kod, kraj;
};

// The seller's and buyer's values a correction compares with the corrected invoice's.
const char* const kSprzedawca[] = {"PrefiksPodatnika", "DaneIdentyfikacyjne/NIP", "DaneIdentyfikacyjne/Nazwa",
                                   "Adres/KodKraju",   "Adres/AdresL1",           "Adres/AdresL2"};
}  // namespace

void PisarzFaktury::rodzajIKorekta() {
  using namespace kolumny::OBROTYD;
  dokument_.wybierz();
  const std::string symbol = FieldC(SYMBOL);
  const bool koncowa = F::fakturaKoncowa();
  dokument_.wybierz();
  std::string rodzaj = "VAT";
  if ((symbol == "KWZ" || symbol == "KFA") && koncowa)
    rodzaj = "KOR_ROZ";
  else if (symbol == "KWZ" || symbol == "KFA")
    rodzaj = "KOR";
  else if (symbol == "KFZ")
    rodzaj = "KOR_ZAL";
  else if (symbol == "FZ ")
    rodzaj = "ZAL";
  else if (koncowa)
    rodzaj = "ROZ";
  oFa_.addChild("RodzajFaktury", rodzaj);
  if (lKorekta) {
    Skorygowana k;
    std::shared_ptr<platform::XmlDocument> zapisana;
    const platform::Params kluczK{platform::FieldN(KROK), FieldC(KSYMBOL), platform::FieldN(KMIESIAC),
                                  platform::FieldN(KNUMER)};
    const std::string rokK = std::to_string(platform::FieldN(KROK).toLongLong());
    {
      platform::KontekstZbioru korygowana;
      if (korygowana.zapytanie("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                               kluczK)) {
        k.data = platform::FieldD(DATA_FAKT);
        k.dataDostawy = platform::FieldD(DATA_DOST);
        k.numer = F::numerFaktury(FieldC(FAKTURA), FieldC(SYMBOL), platform::FieldL(FAKTURA_DN));
        k.numerDorv = AllTrim(FieldC(DORV_REF));
        k.skrot = FieldC(NAZWA_SKR);
        k.nip = FieldC(NIP);
        k.nipKod = FieldC(NIP_KOD);
        k.nazwa = podstawy::Kontrahent::nazwaPelna();
        k.ulica = podstawy::Kontrahent::ulica();
        k.miasto = podstawy::Kontrahent::miejscowosc();
        k.kod = podstawy::Kontrahent::kod();
        k.kraj = podstawy::Kontrahent::kraj();
      }
    }
    // FA(1) names the corrected invoice by its dates and number only.
    const bool fa1 = s_ == Struktura::FA1;
    if (fa1) k.numerDorv.clear();  // nor seeks its kept file
    if (!fa1 && !k.skrot.empty()) {
      platform::KontekstZbioru klient;
      if (klient.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {k.skrot}))
        k.pesel = FieldC(kolumny::KLIENT::PESEL);
    }
    if (!k.numerDorv.empty()) {
      const std::string plik =
          DorvFormularz::plikNumeru(platform::host().KatalogKorzenia + rokK + "/", k.numerDorv);
      std::error_code blad;
      if (std::filesystem::is_regular_file(plik, blad)) {
        zapisana = std::make_shared<platform::XmlDocument>();
        if (!zapisana->loadFile(plik) || !zapisana->selectSingleNode("/Faktura/Podmiot1")) zapisana.reset();
      }
    }
    dokument_.wybierz();
    const std::string powod = AllTrim(F::POWOD_K());
    oFa_.addChild("PrzyczynaKorekty", DorvFormularz::formatujTekst(powod.empty() ? "brak" : powod));
    dokument_.wybierz();
    const platform::Date dostawa = platform::FieldD(DATA_DOST);
    oFa_.addChild("TypKorekty", dostawa == k.dataDostawy ? "1" : dostawa == dDataFaktury ? "2" : "3");
    if (!k.data.isEmpty()) {
      auto dane = oFa_.addChild("DaneFaKorygowanej");
      dane.addChild("DataWystFaKorygowanej", DorvFormularz::formatujDate(k.data));
      dane.addChild("NrFaKorygowanej", DorvFormularz::formatujTekst(k.numer));
      if (!k.numerDorv.empty()) {
        dane.addChild("NrKSeF", DorvFormularz::formatujWybor1(true));
        dane.addChild("NrKSeFFaKorygowanej", DorvFormularz::formatujTekst(k.numerDorv));
      } else if (!fa1) {
        dane.addChild("NrKSeFN", DorvFormularz::formatujWybor1(true));
      }
    }
    if (!fa1 && !AllTrim(cFakturaKorygowana).empty())
      oFa_.addChild("NrFaKorygowany", DorvFormularz::formatujTekst(cFakturaKorygowana));
    if (zapisana) {
      for (const char* sciezka : kSprzedawca) {
        if (oPodmiot1_.selectValue(sciezka) ==
            zapisana->selectValue(std::string("/Faktura/Podmiot1/") + sciezka))
          continue;
        auto p = zapisana->selectSingleNode("/Faktura/Podmiot1");
        // The seller before the correction takes only its prefix, identification and address: the
        // contacts, the tax status and the rest of the kept seller would make the correction invalid.
        for (const auto& dziecko : p.getChildList()) {
          const std::string nazwa = dziecko.getName();
          if (nazwa != "PrefiksPodatnika" && nazwa != "DaneIdentyfikacyjne" && nazwa != "Adres")
            p.removeChild(dziecko);
        }
        oFa_.addChild(p).setName("Podmiot1K");
        break;
      }
    }
    // Without a corrected document there is nothing to compare the buyer with.
    if (!fa1 && !k.data.isEmpty()) {
      const bool rozny = cKod != k.kod || cKraj != k.kraj || cMiejscowosc != k.miasto ||
                         cNazwaPelna != k.nazwa || cNip != k.nip || cPesel != k.pesel ||
                         cNipKod != k.nipKod || cUlica != k.ulica;
      if (rozny) {
        auto p = oFa_.addChild("Podmiot2K");
        daneIdentyfikacyjne(p, {.nip = k.nip, .kodKraju = k.nipKod, .pesel = k.pesel, .zPesel = true},
                            k.nazwa);
        // No correspondence address: the buyer before the correction has no place for one, and the
        // correction would fail its schema.
        FA_VAT_3::dodajAdres(p.addChild("Adres"), k.kraj, k.ulica, "", "", k.miasto, k.kod);
      }
    }
  }
  dokument_.wybierz();
  if (!AllTrim(FieldC(PARAGON)).empty()) oFa_.addChild("FP", DorvFormularz::formatujWybor1(true));
  if (lTP) oFa_.addChild("TP", DorvFormularz::formatujWybor1(true));
}

namespace {
// The date of an advance invoice as its line names it: "05.03.2024" or "2024-03-05".
std::optional<platform::Date> dataZaliczki(std::string_view tekst) {
  const std::string t = AllTrim(tekst);
  if (auto iso = DorvFormularz::parsujDate(t)) return iso;
  if (t.size() < 10 || t[2] != '.' || t[5] != '.') return std::nullopt;
  return DorvFormularz::parsujDate(t.substr(6, 4) + "-" + t.substr(3, 2) + "-" + t.substr(0, 2));
}
}  // namespace

void PisarzFaktury::opisyIZaliczki() {
  using namespace kolumny::OBROTYD;
  dokument_.wybierz();
  std::string opis = F::OPIS();
  if (platform::StartsWith(FieldC(SYMBOL), "K")) {
    const auto notatki = NotatkiKorekty::dekoduj(opis);
    opis.clear();
    if (!notatki[0].empty() || !notatki[1].empty()) {
      FA_VAT_3::dodatkowyOpis(oFa_, "Było", notatki[0]);
      FA_VAT_3::dodatkowyOpis(oFa_, "Winno być", notatki[1]);
    }
  }
  FA_VAT_3::dodatkowyOpis(oFa_, "Uwagi", opis);
  dokument_.wybierz();
  for (const auto& wpis : F::PobierzDodatkowyOpisZDorvEx(FieldC(DORV_EX)))
    FA_VAT_3::dodatkowyOpis(oFa_, wpis[0], wpis[1], wpis[2]);

  platform::KontekstZbioru linie;
  if (!linie.zapytanie("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", klucz()))
    return;
  static constexpr std::string_view kZaliczka = "Faktura zaliczkowa";
  while (linie.nastepny()) {
    const std::string nazwa = FieldC(kolumny::OBROTYT::NAZWA);
    if (!platform::StartsWith(nazwa, kZaliczka)) continue;
    std::string numer = AllTrim(nazwa.substr(kZaliczka.size()));
    // The advance invoice is sought in its own year: its date's after "z dnia", else this invoice's.
    int rok = f_.nRok;
    if (const size_t z = numer.find("z dnia"); z != std::string::npos) {
      if (const auto data = dataZaliczki(numer.substr(z + 6))) rok = data->year();
      numer = AllTrim(numer.substr(0, z));
    }
    // A line naming no number names no advance invoice: an empty number would make the invoice fail
    // its schema.
    if (numer.empty()) continue;
    std::string numerDorv;
    {
      platform::KontekstZbioru zaliczka;
      if (zaliczka.zapytanie("FROM OBROTYD WHERE FAKTURA={1} AND ROK={2}",
                             {platform::Fill(numer, 40), rok})) {
        while (zaliczka.nastepny()) {
          const std::string s = FieldC(SYMBOL);
          if (s == "FZ " || s == "KFZ") {
            numerDorv = AllTrim(FieldC(DORV_REF));
            break;
          }
        }
      }
    }
    linie.wybierz();
    auto element = oFa_.addChild("FakturaZaliczkowa");
    if (numerDorv.empty()) {
      element.addChild("NrKSeFZN", DorvFormularz::formatujWybor1(true));
      element.addChild("NrFaZaliczkowej", DorvFormularz::formatujTekst(numer));
    } else {
      element.addChild("NrKSeFFaZaliczkowej", DorvFormularz::formatujTekst(numerDorv));
    }
  }
}

}  // namespace dorv
