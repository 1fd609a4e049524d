// The export's lines staged through the import window's writer: the side of the document chooses the
// options of a sale or of a cost, each rate group goes to the slot of its rate on the document's date
// (a rate without one is named in the remarks), and the marks column sets the VAT marks.
#include "ksiegi/import/text/CzytnikComarchErpKlasyka.h"

#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "ksiegi/import/Konwersje.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;

namespace {

constexpr size_t kStale = 60;
constexpr size_t kGrupy = 18;

// The Polish letters of each page; the bytes both pages use for letters tell nothing.
constexpr std::array<unsigned char, 18> kMazovia = {0x86, 0x8D, 0x91, 0x92, 0xA4, 0xA2, 0x9E, 0xA6, 0xA7,
                                                    0x8F, 0x95, 0x90, 0x9C, 0xA5, 0xA3, 0x98, 0xA0, 0xA1};
constexpr std::array<unsigned char, 18> kWindows1250 = {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF,
                                                        0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF};

template <size_t N>
bool w(const std::array<unsigned char, N>& zbior, unsigned char c) {
  for (unsigned char z : zbior)
    if (z == c) return true;
  return false;
}

std::string formaPlatnosci(int kod) {
  static constexpr std::array<const char*, 8> kFormy = {
      "gotówka", "czek", "przelew", "kredyt", "inne", "karta płatnicza", "kompensata", "gotówka"};
  return kod >= 1 && kod <= 8 ? kFormy[kod - 1] : "";
}

std::string dwieCyfry(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

PlanImportowania& plan(const std::shared_ptr<platform::Plan>& okno) {
  auto* p = dynamic_cast<PlanImportowania*>(okno.get());
  if (!p) throw BladImportu("Czytnik plików importu otrzymał okno inne niż okno importowania dokumentów.");
  return *p;
}

}  // namespace

CzytnikComarchErpKlasyka::CzytnikComarchErpKlasyka(PlanImportowania& okno, std::string plik)
    : okno_(okno), plik_(std::move(plik)), opcje_(OpcjeWpisu::wczytaj()) {}

bool CzytnikComarchErpKlasyka::prawidlowyPlik(const PodzialDsv& plik) {
  if (plik.rowCount() == 0) return false;
  const size_t n = plik.colCount();
  return n >= kStale && n <= kStale + 4 * kGrupy + 1 && (n - kStale) % 4 <= 1;
}

bool CzytnikComarchErpKlasyka::zawieraMazoviaAleNieWindows1250(std::string_view bajty) {
  bool mazovia = false;
  for (const char z : bajty) {
    const auto c = static_cast<unsigned char>(z);
    if (w(kWindows1250, c) && !w(kMazovia, c)) return false;
    if (w(kMazovia, c) && !w(kWindows1250, c)) mazovia = true;
  }
  return mazovia;
}

platform::Codepage CzytnikComarchErpKlasyka::kodowanie(std::string_view bajty) {
  // Neither page's Polish letters make valid UTF-8: a file that is (one saved again by an editor) is
  // UTF-8 whatever the setting, which only tells the two pages apart.
  if (platform::IsValidUtf8(bajty)) return platform::Codepage::Utf8;
  const auto& u = platform::host().oUstawieniaFirmy;
  const long long kod = u && u->ustawione(platform::ustawienia::ERP_KOD)
                            ? u->pobierz(platform::ustawienia::ERP_KOD).toNumber().toLongLong()
                            : 0;
  if (kod == 1) return platform::Codepage::Cp1250;
  if (kod == 2) return platform::Codepage::Mazovia;
  return zawieraMazoviaAleNieWindows1250(bajty) ? platform::Codepage::Mazovia : platform::Codepage::Cp1250;
}

Date CzytnikComarchErpKlasyka::data(std::string_view tekst) {
  const std::string t = platform::AllTrim(std::string(tekst));
  const size_t a = t.find('/');
  const size_t b = a == std::string::npos ? a : t.find('/', a + 1);
  if (b == std::string::npos) return {};
  const auto liczba = [&t](size_t od, size_t ile) {
    if (ile == 0 || ile > 4) return -1;
    int n = 0;
    for (size_t i = od; i < od + ile; ++i) {
      if (t[i] < '0' || t[i] > '9') return -1;
      n = n * 10 + (t[i] - '0');
    }
    return n;
  };
  int rok = liczba(0, a);
  const int miesiac = liczba(a + 1, b - a - 1);
  const int dzien = liczba(b + 1, t.size() - b - 1);
  if (rok < 0 || miesiac < 0 || dzien < 0 || (a != 2 && a != 4)) return {};
  if (a == 2) rok += 2000;
  return Date::tryFromYmd(rok, miesiac, dzien).value_or(Date());
}

int CzytnikComarchErpKlasyka::importuj(std::string_view bajty) {
  if (bajty.starts_with("\xEF\xBB\xBF")) bajty.remove_prefix(3);  // an editor's byte order mark
  const std::string tekst = platform::ToUtf8(bajty, kodowanie(bajty));
  PodzialDsv plik;
  bool pasuje = false;
  for (const auto tryb :
       {PodzialDsv::Tryb::Cudzyslowy, PodzialDsv::Tryb::Proste, PodzialDsv::Tryb::Wymuszone}) {
    plik = PodzialDsv::zTekstu(tekst, ',', tryb);
    if ((pasuje = prawidlowyPlik(plik))) break;
  }
  if (!pasuje) return 0;
  int ile = 0;
  std::string bledy;
  for (size_t r = 1; r <= plik.rowCount(); ++r) {
    okno_.wybierz();
    try {
      if (wiersz(plik, r)) ++ile;
    } catch (const std::exception& e) {
      // The line goes whole; the others are staged.
      okno_.porzuc();
      platform::Diagnostyka::raportujBlad(e);
      bledy += "\r\nwiersz " + std::to_string(plik.linia(r)) + ": " + e.what();
    }
  }
  if (!bledy.empty())
    platform::Niepowodzenie("Nie zaimportowano niektórych dokumentów z pliku " + plik_ + ":" + bledy);
  return ile;
}

bool CzytnikComarchErpKlasyka::wiersz(const PodzialDsv& plik, size_t r) {
  const auto kol = [&](size_t k) { return plik.getData(r, k); };
  const auto liczba = [&](size_t k) { return tekst::Valex(kol(k)); };
  const auto dataKolumny = [&](size_t k) {
    const Date d = data(kol(k));
    if (d.isEmpty() && !platform::AllTrim(kol(k)).empty())
      throw BladImportu("nieprawidłowa data \"" + platform::AllTrim(kol(k)).substr(0, 20) + "\" w kolumnie " +
                        std::to_string(k) + ".");
    return d;
  };
  const std::string strona = platform::AllTrim(kol(8));
  if (strona != "1" && strona != "2") return false;
  const bool przychod = strona == "2";
  const OpcjeWpisuTypu& typu = przychod ? opcje_.oPrzychod : opcje_.oKoszt;
  const std::string numer = kol(6);
  const std::string skrot = kol(13);
  const Date dataDokumentu = dataKolumny(3);

  PlanImportowania& o = okno_;
  o.recAppend(numer, skrot);
  o.fieldPut("TYP", Value(0));
  o.fieldPut("NUMER_DOK", Value(numer));
  o.fieldPut("NAZWA_SKR", Value(skrot));
  o.fieldPut("DATA", Value(dataDokumentu));
  o.fieldPut("OPIS", Value(kol(25)));
  int rejestr = 0;
  if (opcje_.lImportujVAT) rejestr = !przychod && liczba(10) == Decimal(3) ? 2 : typu.nRejestr;
  o.fieldPut("REJESTR", Value(rejestr));
  o.fieldPut("KOLUMNA", Value(opcje_.lImportujPKPIR && PlanImportowania::pkpir()
                                  ? podstawy::FunkcjeKsiegowe::kolumnaKsiazki(typu.nKolumna)
                                  : 0));
  o.fieldPut("KWOTA", Value(liczba(40)));
  o.fieldPut("DATA_OTRZ", Value(dataDokumentu));
  o.fieldPut("DATA_SPRZ", Value(dataKolumny(4)));
  o.fieldPut("NAZWA_PEL", Value(platform::AllTrim(kol(14) + " " + kol(15))));
  o.fieldPut("ADRES", Value(kol(16)));
  o.fieldPut("MIASTO", Value(kol(18)));
  o.fieldPut("KOD", Value(kol(17)));
  o.fieldPut("NIP", Value(kol(19)));
  const int transakcja = tekst::Liczba(kol(22));
  o.fieldPut("TYP_FAKT", Value(transakcja == 1 || transakcja == 2 ? 3 : transakcja == 3 ? 1 : 0));
  o.fieldPut("FORMA_P", PlanImportowania::formaPlatnosci(Value(formaPlatnosci(tekst::Liczba(kol(38))))));
  o.fieldPut("TERMIN_P", Value(dataKolumny(39)));
  o.fieldPut("WARTOSC_Z", Value(liczba(41)));
  o.fieldPut("KOREKTA", Value(liczba(9) == Decimal(1)));

  // The rate groups: the marks column follows the last group that holds an amount.
  const auto stawki = podstawy::ArgumentyStawek::dnia(dataDokumentu);
  size_t znaczniki = kStale;
  std::string bezPozycji;
  for (size_t g = 1; g <= kGrupy; ++g) {
    const size_t p = kStale + 4 * (g - 1);
    if (plik.colCount() < p + 4) break;
    const int flagi = tekst::Liczba(kol(p + 1));
    const Decimal procent = liczba(p + 2);
    const Decimal netto = liczba(p + 3);
    const Decimal vat = liczba(p + 4);
    if (netto.isZero() && vat.isZero()) continue;
    // The exempt bit is tested before the not-subject one.
    const std::optional<int> slot = (flagi & 1) != 0 ? std::optional<int>(-1)
                                    : (flagi & 4) != 0
                                        ? std::optional<int>(-2)
                                        : podstawy::StawkiVAT::StawkaWBazieDanych(procent, stawki);
    if (!slot) {
      // Told in the remarks, never dropped unseen.
      bezPozycji += std::string(bezPozycji.empty() ? "" : "\r\n") + "Stawka " + procent.toString() +
                    "% bez pozycji w dniu dokumentu: netto " + netto.toString(2) + ", VAT " + vat.toString(2);
    } else if (*slot == 0) {
      o.fieldPut("NETTO0", Value(netto));
    } else if (*slot == -1) {
      o.fieldPut("NETTOZWOL", Value(netto));
    } else if (*slot == -2) {
      o.fieldPut("NETTO_NP", Value(netto));
    } else {
      o.fieldPut("NETTO" + dwieCyfry(*slot), Value(netto));
      o.fieldPut("VAT" + dwieCyfry(*slot), Value(vat));
    }
    znaczniki = p + 4;
  }
  if (!bezPozycji.empty()) o.fieldPut("UWAGI", Value(bezPozycji));
  if ((plik.colCount() - kStale) % 4 == 1 && znaczniki < plik.colCount()) {
    const std::string t = kol(znaczniki + 1);
    if (t.find("FP") != std::string::npos) o.fieldPut("OZN_VAT", Value(std::string("FP")));
    if (t.find("TP") != std::string::npos) o.fieldPut("TP", Value(true));
    for (int n = 1; n <= 13; ++n)
      if (t.find("GTU_" + dwieCyfry(n)) != std::string::npos) o.fieldPut("GTU_" + dwieCyfry(n), Value(true));
  }
  o.uzupelnijBrakujaceDaty();
  o.uzupelnijBrakujaceKonto();
  o.uzupelnijLubPoprawDorv();
  o.rozbijNIP();
  return o.recUnlock(&opcje_);
}

int importujComarchErpKlasyka(const std::shared_ptr<platform::Plan>& okno, const std::string& plik) {
  PlanImportowania& p = plan(okno);
  std::ifstream we(plik, std::ios::binary);
  if (!we) throw BladImportu("Nie można odczytać pliku " + plik + ".");
  std::ostringstream tresc;
  tresc << we.rdbuf();
  const std::string nazwa = std::filesystem::path(plik).filename().string();
  p.zrodlo(nazwa, tresc.str());
  return CzytnikComarchErpKlasyka(p, nazwa).importuj(tresc.str());
}

}  // namespace ksiegi
