// The OCR intake: every document the recognition service finds in a PDF or image becomes one staged
// row, with the file (or the part of it holding that document) stored as its attachment.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ksiegi/import/KonwersjaHeic.h"
#include "ksiegi/import/Konwersje.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/ZalacznikiDokumentow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/services/UslugaOCR.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"

namespace ksiegi {

namespace fs = std::filesystem;
using platform::Decimal;
using platform::RozpoznanyDokument;
using platform::Value;

namespace {

constexpr const char* kOznaczenia[] = {"GTU_01", "GTU_02",     "GTU_03",     "GTU_04",   "GTU_05", "GTU_06",
                                       "GTU_07", "GTU_08",     "GTU_09",     "GTU_10",   "GTU_11", "GTU_12",
                                       "GTU_13", "WSTO_EE",    "IED",        "SW",       "EE",     "TP",
                                       "TT_WNT", "TT_D",       "MR_T",       "MR_UZ",    "I_42",   "I_63",
                                       "B_SPV",  "B_SPV_DOST", "B_MPV_PROW", "ZLY_DLUG", "KAS_VAT"};

std::string tekstPola(const RozpoznanyDokument& r, const char* nazwa) {
  return platform::AllTrim(r.pobierz(nazwa).toText());
}

// An amount the service read off the scan as text ("1.234,56", "283,95 zł") is read as the import's
// files are: the form printed on the document, not 0.
Decimal kwota(const RozpoznanyDokument& r, const char* nazwa) {
  const Value v = r.pobierz(nazwa);
  if (v.isNumber()) return v.asNumber();
  return tekst::Valex(v.toText());
}

std::string zawartosc(const std::string& plik) {
  std::ifstream in(plik, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int PlanImportowania::importujOcr(const std::string& plik, const std::string& uid, int uidSync,
                                  const std::string& rodzaj) {
  const auto usluga = platform::UslugaOCR::biezaca();
  if (!usluga || !usluga->jestZainicjalizowany()) return 0;
  const OpcjeWpisu opcje = OpcjeWpisu::wczytaj();
  platform::OknoOczekiwania czekaj("Trwa procesowanie dokumentów");
  std::vector<RozpoznanyDokument> wyniki = usluga->recognize(plik, rodzaj, uid);
  if (wyniki.empty()) wyniki.emplace_back();
  // A document without a UID of its own takes one from the file's content and its place in it, so the
  // same file recognised again stages nothing.
  zrodlo(fs::path(plik).filename().string(), zawartosc(plik));
  const size_t szerokosc = static_cast<size_t>(platform::XdlLength("WPISY", "NUMER_DOK"));
  std::string uidPierwszego = platform::AllTrim(uid);
  int staged = 0;
  for (size_t i = 0; i < wyniki.size(); ++i) {
    RozpoznanyDokument& r = wyniki[i];
    std::string numer = tekstPola(r, "NUMER_DOK");
    if (numer.empty()) numer = fs::path(plik).filename().string();
    numer = platform::Utf8Substr(numer, 0, szerokosc);
    r.pola["NUMER_DOK"] = Value(numer);
    if (tekstPola(r, "DORV_REF").empty() && tekstPola(r, "DORV_TYP").empty())
      r.pola["DORV_TYP"] = Value("BFK");
    std::string id = tekstPola(r, "UID");
    if (id.empty()) id = uidPierwszego;
    uidPierwszego.clear();
    if (id.empty()) {
      miejsce_ = static_cast<int>(i) + 1;
      id = uidZeZrodla();
    }
    r.pola["UID"] = Value(id);
    r.pola["UID_SYNC"] = Value(uidSync);
    const std::string czesc = tekstPola(r, "TEMPFILE");
    const bool zapisany = ZalacznikiDokumentow::dolaczZalacznik(
        czesc.empty() ? plik : czesc, numer, id, tekstPola(r, "FILENAME"), static_cast<int>(wyniki.size()),
        !czesc.empty());
    std::error_code ec;
    if (!czesc.empty()) fs::remove(czesc, ec);
    if (importujOcrLedgerEntry(r, opcje, zapisany)) ++staged;
  }
  return staged;
}

int PlanImportowania::importujHeic(const std::string& plik, const std::string& uid, int uidSync,
                                   const std::string& rodzaj) {
  // The picture keeps its name, so a document without a recognised number is numbered after it.
  std::string katalog = (fs::temp_directory_path() / "ksiegi-heic.XXXXXX").string();
  if (mkdtemp(katalog.data()) == nullptr) {
    platform::Niepowodzenie("Nie można utworzyć katalogu tymczasowego dla obrazu:\r\n\r\n" + plik);
    return 0;
  }
  const std::string jpg = (fs::path(katalog) / fs::path(plik).stem()).string() + ".jpg";
  int ile = 0;
  try {
    if (KonwersjaHeic::convert(plik, jpg)) {
      ile = importujOcr(jpg, uid, uidSync, rodzaj);
    } else {
      platform::Niepowodzenie("Obraz HEIC nie może zostać odczytany:\r\n\r\n" + plik);
    }
  } catch (...) {
    std::error_code ec;
    fs::remove_all(katalog, ec);
    throw;
  }
  std::error_code ec;
  fs::remove_all(katalog, ec);
  return ile;
}

bool PlanImportowania::importujOcrLedgerEntry(const RozpoznanyDokument& r, const OpcjeWpisu& opcje,
                                              bool zalacznik) {
  const std::string sprzedaz = tekstPola(r, "SPRZEDAZ");
  const bool czySprzedaz = !sprzedaz.empty() && !Decimal::tryParse(sprzedaz).value_or(Decimal()).isZero();
  const OpcjeWpisuTypu& typu = czySprzedaz ? opcje.oPrzychod : opcje.oKoszt;
  int kolumna = 0;
  if (pkpir() && opcje.lImportujPKPIR) kolumna = podstawy::FunkcjeKsiegowe::kolumnaKsiazki(typu.nKolumna);
  int rejestr = opcje.lImportujVAT ? typu.nRejestr : 0;
  const std::string kontrahent = znajdzKontrahenta(oOpcjeWpisu, tekstPola(r, "NIP"),
                                                   tekstPola(r, "NAZWA_SKR"), tekstPola(r, "NAZWA_PEL"));
  const std::string numer = tekstPola(r, "NUMER_DOK");
  recAppend(numer, kontrahent);
  if (opcje.lImportujVAT && r.isFieldDefined("REJESTR"))
    rejestr = static_cast<int>(kwota(r, "REJESTR").toLongLong());
  const auto przepisz = [&](const char* nazwa) { fieldPut(nazwa, r.pobierz(nazwa)); };
  fieldPut("TYP", Value(0));
  fieldPut("NUMER_DOK", Value(numer));
  fieldPut("NAZWA_SKR", Value(kontrahent));
  for (const char* n : {"DORV_REF", "DORV_TYP", "DATA", "DATA_ZDAR"}) przepisz(n);
  if (czySprzedaz) {
    fieldPut("DATA_SPRZ", r.pobierz("DATA_ZDAR"));
    fieldPut("DATA_DOST", r.pobierz("DATA_ZDAR"));
  }
  przepisz("DATA_OTRZ");
  for (const char* n : {"NAZWA_PEL", "ADRES", "MIASTO", "KOD", "KRAJ", "NIP", "NIP_KOD"}) przepisz(n);
  Decimal suma;
  for (const char* n :
       {"NETTO22", "VAT22", "NETTO12", "VAT12", "NETTO07", "VAT07", "NETTO0", "NETTOZWOL", "NETTO_NP"})
    suma += kwota(r, n);
  fieldPut("KWOTA", Value(suma));
  przepisz("FORMA_P");
  if (!tekstPola(r, "OPIS").empty()) przepisz("OPIS");
  przepisz("TERMIN_P");
  fieldPut("REJESTR", Value(rejestr));
  fieldPut("KOLUMNA", Value(kolumna));
  przepisz("OZN_VAT");
  if (r.isFieldDefined("TYP_FAKT")) fieldPut("TYP_FAKT", Value(kwota(r, "TYP_FAKT")));
  przepisz("UID");
  if (!r.pobierz("UID_SYNC").isEmpty()) przepisz("UID_SYNC");
  if (!tekstPola(r, "NOTATKI").empty()) przepisz("NOTATKI");
  for (const char* n : kOznaczenia) {
    if (!r.getNoIVar(n).isEmpty()) fieldPut(n, Value(true));
  }
  if (podstawy::Waluta::obca(tekstPola(r, "WALUTA"))) {
    przepisz("WALUTA");
    if (!kwota(r, "KURS").isZero()) fieldPut("KURS", Value(kwota(r, "KURS")));
  }
  // The service's three rate positions stand for 23 %, 5 % and 8 % whatever the slots of the date.
  const platform::Date data = r.pobierz("DATA").isDate() ? r.pobierz("DATA").asDate() : platform::Date();
  const std::pair<const char*, const char*> pozycje[] = {
      {"NETTO22", "VAT22"}, {"NETTO12", "VAT12"}, {"NETTO07", "VAT07"}};
  const int stawki[] = {23, 5, 8};
  for (size_t i = 0; i < 3; ++i) {
    fieldPut(podstawy::StawkiVAT::FieldNettoNazwa(Decimal(stawki[i]), data),
             Value(kwota(r, pozycje[i].first)));
    fieldPut(podstawy::StawkiVAT::FieldVATNazwa(Decimal(stawki[i]), data),
             Value(kwota(r, pozycje[i].second)));
  }
  for (const char* n : {"NETTO0", "NETTOZWOL", "NETTO_NP"}) fieldPut(n, Value(kwota(r, n)));
  fieldPut("WARTOSC_Z", Value(kwota(r, "WARTOSC_Z")));
  fieldPut("OCR", Value(true));
  // The mark says a file is stored, so a row whose attachment failed does not claim one.
  fieldPut("ZALACZNIK", Value(zalacznik));
  uzupelnijBrakujaceDaty();
  uzupelnijBrakujaceKonto();
  uzupelnijLubPoprawDorv();
  rozbijNIP();
  return recUnlock(&opcje);
}

}  // namespace ksiegi
