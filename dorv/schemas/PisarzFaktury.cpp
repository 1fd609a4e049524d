// The FA(3) writer's entry: the root, the header "Naglowek", the document's values and the helpers the
// stages share. Every query a stage opens is its own guard's; the header row stays current between.
#include "dorv/schemas/PisarzFaktury.h"

#include <stdexcept>

#include "dorv/schemas/PoleTypuFaktury.h"
#include "dorv/schemas/UstawieniaFaktur.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace dorv {

using platform::AllTrim;
using platform::Decimal;
using F = podstawy::FunkcjeMagazynu;

namespace {
std::string teraz() {
  const auto czas = std::chrono::system_clock::to_time_t(platform::Clock::now());
  std::tm tm{};
  gmtime_r(&czas, &tm);
  char tekst[32];
  std::strftime(tekst, sizeof tekst, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return tekst;
}
}  // namespace

void PisarzFaktury::pisz() {
  naglowek();
  if (!czytajDokument()) return;
  const bool fa1 = s_ == Struktura::FA1;
  try {
    fa1 ? podmiot1Fa1() : podmiot1();
  } catch (const std::exception& e) {
    // An unknown transaction type refuses the invoice by its document's label.
    throw std::runtime_error(std::string(e.what()) + " (" + F::numerDokumentu() + ")");
  }
  fa1 ? podmiot2Fa1() : podmiot2();
  fa1 ? podmiot3Fa1() : podmioty3();
  kwoty();
  adnotacje();
  rodzajIKorekta();
  fa1 ? zaliczkiFa1() : opisyIZaliczki();
  fa1 ? wierszeFa1() : wiersze();
  fa1 ? platnoscFa1() : platnosc();
  if (fa1) {
    transportFa1();
  } else {
    warunkiTransakcji();
    zamowienie();
  }
  stopka();
}

void PisarzFaktury::naglowek() {
  oFaktura_ = f_.oXml->getRootElement().addChild("Faktura");
  oFaktura_.setAtribute("xmlns", f_.nameSpace);
  auto oNaglowek = oFaktura_.addChild("Naglowek");
  oNaglowek.addChild("KodFormularza", f_.kodFormularza)
      .setAtribute("kodSystemowy", f_.kodSystemowy)
      .setAtribute("wersjaSchemy", f_.wersjaSchemy);
  oNaglowek.addChild("WariantFormularza", f_.wariantFormularza);
  oNaglowek.addChild("DataWytworzeniaFa", teraz());
  oNaglowek.addChild("SystemInfo", ustawieniaFaktur().NazwaProgramu + " " + ustawieniaFaktur().NumerWersji);
}

platform::Params PisarzFaktury::klucz() const {
  return {f_.nRok, platform::Fill(f_.cSymbol, 3), f_.nMiesiac, f_.nNumer};
}

bool PisarzFaktury::czytajDokument() {
  using namespace kolumny::OBROTYD;
  cMarzaBiuraPodrozy = PoleTypuFaktury::pobierzWartosc("Procedura marży dla biur podróży");
  cMarzaDzielaSztuki = PoleTypuFaktury::pobierzWartosc("Procedura marży - dzieła sztuki");
  cMarzaKolekcjonerskie =
      PoleTypuFaktury::pobierzWartosc("Procedura marży - przedmioty kolekcjonerskie i antyki");
  cMarzaUzywane = PoleTypuFaktury::pobierzWartosc("Procedura marży - towary używane");
  if (!dokument_.zapytanie("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                           klucz()))
    return false;
  cWaluta = platform::FieldC(WALUTA);
  cNazwaSkr = platform::FieldC(NAZWA_SKR);
  cNazwaPelna = podstawy::Kontrahent::nazwaPelna();
  cUlica = podstawy::Kontrahent::ulica();
  cMiejscowosc = podstawy::Kontrahent::miejscowosc();
  cKod = podstawy::Kontrahent::kod();
  cKraj = podstawy::Kontrahent::kraj();
  dokument_.wybierz();
  cNip = platform::FieldC(NIP);
  cNipKod = platform::FieldC(NIP_KOD);
  cNumerFaktury =
      F::numerFaktury(platform::FieldC(FAKTURA), platform::FieldC(SYMBOL), platform::FieldL(FAKTURA_DN));
  dDataFaktury = platform::FieldD(DATA_FAKT);
  dDataDostawy = platform::FieldD(DATA_DOST);
  lOsobaFizyczna = platform::FieldL(W_OS_FIZ);
  nTypTransakcji = static_cast<int>(platform::FieldN(TYP_FAKT).toLongLong());
  lCenaBrutto = platform::FieldL(CENA_BRT);
  cFakturaKorygowana = platform::FieldC(FAKTURA_K);
  cNrZamowieniaK = platform::FieldC(NR_ZAM_K);
  cFakturaT = AllTrim(platform::FieldC(FAKTURAT));
  for (const std::string* marza :
       {&cMarzaBiuraPodrozy, &cMarzaDzielaSztuki, &cMarzaKolekcjonerskie, &cMarzaUzywane})
    if (!cFakturaT.empty() && cFakturaT == AllTrim(*marza)) lMarza = true;
  lSamofakturowanie = F::samofakturowanie();
  if (podstawy::Waluta::krajowa(cWaluta)) cWaluta = "PLN";
  if (AllTrim(cWaluta) == "\xE2\x82\xAC") cWaluta = "EUR";  // the euro sign as some documents keep it
  cWaluta = AllTrim(cWaluta);
  {
    platform::KontekstZbioru klient;
    if (klient.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {cNazwaSkr})) {
      using namespace kolumny::KLIENT;
      lTP = platform::FieldL(TP);
      cPesel = platform::FieldC(PESEL);
      cEori = platform::FieldC(EORI);
      cGrupaVat = AllTrim(platform::FieldC(GRUPA_VAT));
      cJst = AllTrim(platform::FieldC(JST));
      cUmowaNr = platform::FieldC(UMOWA_NR);
      dUmowaData = platform::FieldD(UMOWA_D);
    }
  }
  dokument_.wybierz();
  // The procedures of the transaction, asked of the header once for every stage.
  lOdwrotne = F::odwrotneObciazenie();
  lPozaKraj = F::pozaTerytoriumKraju();
  lArt100 = F::pozaTerytoriumKrajuArt100();
  lMpp = F::mechanizmPodzielonejPlatnosci();
  lEksport = F::eksportTowarow();
  lWdt = F::wewnatrzwspolnotowaDostawaTowarow();
  lKorekta = std::string("KWZ|KFA|KFZ").find(platform::FieldC(SYMBOL)) != std::string::npos;
  return true;
}

void PisarzFaktury::daneIdentyfikacyjne(platform::XmlNode podmiot, const Identyfikacja& id,
                                        const std::string& nazwa) {
  auto dane = podmiot.addChild("DaneIdentyfikacyjne");
  const std::string nip = AllTrim(id.nip);
  const std::string kraj = DorvFormularz::formatujPrefiks(id.kodKraju);
  if (id.zIdWew && !AllTrim(id.idWew).empty()) {
    dane.addChild("IDWew", DorvFormularz::formatujTekst(id.idWew));
  } else if (id.zPesel && nip.empty() && !AllTrim(id.pesel).empty()) {
    dane.addChild("KodKraju", DorvFormularz::formatujTekst("PL"));
    dane.addChild("NrID", DorvFormularz::formatujTekst(id.pesel));
  } else if (nip.empty()) {
    dane.addChild("BrakID", DorvFormularz::formatujWybor1(true));
  } else if (kraj.empty() || kraj == "PL") {
    dane.addChild("NIP", DorvFormularz::formatujNip(id.nip));
  } else if (podstawy::KodKraju::uniaEuropejska(kraj)) {
    dane.addChild("KodUE", DorvFormularz::formatujTekst(kraj));
    dane.addChild("NrVatUE", DorvFormularz::formatujNip(id.nip));
  } else {
    dane.addChild("KodKraju", DorvFormularz::formatujTekst(kraj));
    dane.addChild("NrID", DorvFormularz::formatujTekst(id.nip));
  }
  dane.addChild("Nazwa", DorvFormularz::formatujTekst(nazwa));
}

void PisarzFaktury::daneKontaktowe(platform::XmlNode podmiot, const std::string& email,
                                   const std::string& telefon) const {
  const auto& druk = ustawieniaFaktur();
  platform::XmlNode kontakt;
  int elementow = 0;
  if (druk.lFakturaDrukujEMailWNaglowku && !AllTrim(email).empty()) {
    kontakt = podmiot.addChild("DaneKontaktowe");
    ++elementow;
    kontakt.addChild("Email", DorvFormularz::formatujTekst(email));
  }
  if (!druk.lFakturaDrukujTelefonWNaglowku || AllTrim(telefon).empty()) return;
  int numer = 0;
  for (const std::string& wpis : platform::Split(platform::Replace(telefon, ",", ";"), ";")) {
    ++numer;
    if (AllTrim(wpis).empty()) continue;
    if (numer != 1 || !kontakt) {
      kontakt = podmiot.addChild("DaneKontaktowe");
      ++elementow;
    }
    kontakt.addChild("Telefon", DorvFormularz::formatujTekst(wpis));
    if (elementow >= 3) break;
  }
}

std::string PisarzFaktury::nazwaZHaszami(const std::string& nazwa) {
  return DorvFormularz::formatujTekst(platform::Replace(AllTrim(nazwa), "#", "\r\n"));
}

std::string PisarzFaktury::tekstStawki(const Decimal& kod) const {
  if (s_ != Struktura::FA3 && kod == Decimal(-2)) return lPozaKraj || !lOdwrotne ? "np" : "oo";
  if (kod == Decimal(-2)) {
    if (lArt100) return "np II";
    if (lPozaKraj) return "np I";
    if (lOdwrotne) return "oo";
    return "np I";
  }
  if (kod == Decimal(-1)) return "zw";
  if (kod.isZero() && s_ == Struktura::FA3) {
    if (lWdt) return "0 WDT";
    if (lEksport) return "0 EX";
    // The structure knows no bare zero rate: a zero-rated sale that is neither an intra-EU supply nor
    // an export is a domestic one.
    return "0 KR";
  }
  podstawy::ArgumentyStawek dnia = podstawy::ArgumentyStawek::dnia(dDataFaktury);
  return platform::Zaokraglij(podstawy::StawkiVAT::wartosc(static_cast<int>(kod.toLongLong()), dnia), 0)
      .toString(0);
}

}  // namespace dorv
