// The recalculation of one asset for one month: its documents settled into its values, the month's
// write-off by method, one-off rules, season and frequency, kept within the de-minimis limit and the
// value left; and whether the company was suspended in a month.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DaneFirmy.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/AMORTYZ.h"
#include "platform/data/dictionary/DOKUMENT.h"
#include "platform/data/dictionary/SRODKI.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/assets/FunkcjeAmortyzacji.h"
#include "podstawy/assets/MiesiacAmortyzacji.h"
#include "podstawy/common/DaneRoczne.h"

namespace podstawy {

using platform::Date;
using platform::Decimal;
using platform::Value;
namespace S = kolumny::SRODKI;
namespace A = kolumny::AMORTYZ;
namespace D = kolumny::DOKUMENT;

namespace {

bool bezBilansowania() {
  const auto& u = platform::host().oUstawieniaFirmy;
  return !u || u->pobierz(platform::ustawienia::ST_AMNBAL).isEmpty();
}

Decimal r2(const Decimal& kwota) { return platform::Zaokraglij(kwota, 2); }

bool wRoku(const Date& data, int rok) { return !data.isEmpty() && data.year() == rok; }

// The one-off write-offs of the year so far under PIECDZIES, over every asset of the year.
Decimal sumaJednorazowychRoku(int rok) {
  Decimal suma;
  platform::KontekstZbioru t;
  if (!FunkcjeAmortyzacji::rokZDanymi(rok) || !t.otworz("SRODKI")) return suma;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    if (!platform::FieldL(S::PIECDZIES) || !wRoku(platform::FieldD(S::DATA_PRZ), rok)) continue;
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}",
                     {Value(rok), Value(platform::RTrim(platform::FieldC(S::NR_INWEN)))}))
      continue;
    while (q.nastepny()) suma += platform::FieldN(A::WARTOSC);
  }
  return suma;
}

// What the documents a recalculation settles bring to it.
struct Rozliczenie {
  Decimal ulepszeniaPiecdziesiat;  // "MT" of the year of taking into use, within the limit
  Decimal ulepszeniaSto;           // "MT" of the year of taking into use under STO
  Decimal zmianyUmorzenia;         // "PK"
  Decimal zmianyOdpisu;            // "PK"
};

// The asset's fields its documents' settlement asks.
struct SrodekDokumentow {
  std::string nrInwen;
  bool piecdziesiat = false;
  bool sto = false;
  Date dataPrz;
};

// The asset's unsettled documents up to the month and what they bring; with oznacz each is marked
// settled. Asked first without marking, so that a recalculation that writes nothing settles nothing
// and leaves no unfinished write behind in the caller's transaction.
Rozliczenie rozliczDokumenty(const SrodekDokumentow& srodek, int rok, int miesiac, const Decimal& suma,
                             const Decimal& limit, bool oznacz) {
  Rozliczenie wynik;
  const int tenMiesiac = rok * 100 + miesiac;
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}", {Value(rok), Value(srodek.nrInwen)}))
    return wynik;
  while (q.nastepny()) {
    const Date dataDok = platform::FieldD(D::DATA_DOK);
    if (platform::FieldL(D::ROZLICZ) || dataDok.year() * 100 + dataDok.month() > tenMiesiac) continue;
    bool rozliczyc = true;
    const std::string rodzaj = platform::FieldC(D::DOKUMENT);
    if (rodzaj == "MT") {
      const Decimal wartosc = platform::FieldN(D::WARTOSC);
      if (srodek.piecdziesiat && wRoku(srodek.dataPrz, dataDok.year())) {
        if (suma + wartosc <= limit)
          wynik.ulepszeniaPiecdziesiat += wartosc;
        else
          rozliczyc = false;
      } else if (srodek.sto && wRoku(srodek.dataPrz, dataDok.year())) {
        wynik.ulepszeniaSto += wartosc;
      } else if (dataDok.year() * 100 + dataDok.month() == tenMiesiac) {
        rozliczyc = false;  // an improvement counts from the month after it
      }
    } else if (rodzaj == "PK") {
      wynik.zmianyUmorzenia += platform::FieldN(D::ZM_WUMORZ);
      wynik.zmianyOdpisu += platform::FieldN(D::ZM_WAMORT);
    }
    if (!rozliczyc || !oznacz) continue;
    // A document another user holds fails the recalculation, its transaction taking back what it wrote:
    // waiting for it would stop the recalculation until they let it go.
    if (!platform::RecLock()) {
      throw platform::DataError("Nie można rozliczyć dokumentu " + platform::AllTrim(rodzaj) +
                                " środka trwałego " + srodek.nrInwen + ": " + platform::OpisOdmowy());
    }
    platform::FieldPut(D::ROZLICZ, Value(true));
    platform::RecUnlock();
  }
  return wynik;
}

// The rule of the monthly path that decides the month's write-off: the first that holds.
enum class Regula {
  BrakAmortyzacji,
  Zawieszona,
  Trzy,
  Piecdziesiat,
  UlepszeniaPiecdziesiat,
  Sto,
  UlepszeniaSto,
  Proporcja,
  BezZapisu,  // not started yet, or no method: nothing written off and the row left as it is
  Jednorazowa,
  Miesieczna
};

// The nested recalculations of a quarter or year write inside the outermost call's transaction, which
// commits with the asset's row.
int gGlebokosc = 0;

struct Poziom {
  Poziom() { ++gGlebokosc; }
  ~Poziom() { --gGlebokosc; }
  Poziom(const Poziom&) = delete;
  Poziom& operator=(const Poziom&) = delete;
};

}  // namespace

platform::Array FunkcjeAmortyzacji::przelicz(std::optional<int> rok, std::optional<int> miesiac,
                                             std::optional<bool> zapisz,
                                             const std::optional<Decimal>& pozostala,
                                             const std::optional<Decimal>& sumaJednorazowych,
                                             std::optional<bool> wedlugCzestotliwosci) {
  const auto& h = platform::host();
  const int r = rok.value_or(h.RokKsiegowy);
  const int m = miesiac.value_or(h.MiesiacKsiegowy);
  bool zapis = zapisz.value_or(false);
  const int obszar = platform::Wybrany();

  const std::string nrInwen = platform::RTrim(platform::FieldC(S::NR_INWEN));
  int metoda = static_cast<int>(platform::FieldN(S::AMORTYZ).toLongLong());
  const bool piecdziesiat = platform::FieldL(S::PIECDZIES);
  const bool sto = platform::FieldL(S::STO);
  const std::string czestotliwosc = platform::FieldC(S::CZEST_O);
  Decimal miesieczna = platform::FieldN(S::MIES_OA);
  const Date dataPrz = platform::FieldD(S::DATA_PRZ);
  const Decimal umorzenie = platform::FieldN(S::UMORZENIE);

  Decimal odpis;
  Decimal roczna;
  bool zawieszona = false;
  const Date koniecMiesiaca = platform::OstatniDzienMiesiaca(r, m);
  const Decimal limit = limitDeMinimis(r);
  std::optional<Decimal> suma = sumaJednorazowych;
  if (piecdziesiat && !suma) suma = sumaJednorazowychRoku(r);
  platform::Wybierz(obszar);

  if (zapis && r != h.RokKsiegowy) {
    platform::Niepowodzenie("Nie można dokonać przeliczenia dla innego roku księgowego.");
    return {Value(Decimal(0)), Value(umorzenie), Value(Decimal(metoda)), suma ? Value(*suma) : Value(),
            Value(false)};
  }

  const SrodekDokumentow srodekDokumentow{nrInwen, piecdziesiat, sto, dataPrz};
  Rozliczenie dokumenty;
  if (zapis) dokumenty = rozliczDokumenty(srodekDokumentow, r, m, suma.value_or(Decimal(0)), limit, false);

  const std::string miesiacNamor = platform::FieldC(S::MIES_NAMOR);
  const std::string tekstMiesiaca = MiesiacAmortyzacji{r, m}.tekst();
  const bool terazPrzyjety = wRoku(dataPrz, r) && dataPrz.month() == m;
  const bool miesiecznie = !wedlugCzestotliwosci.value_or(true) || czestotliwosc == "M" ||
                           czestotliwosc == " " || czestotliwosc.empty();
  const bool okresowo = !miesiecznie && (czestotliwosc == "K" || czestotliwosc == "R");
  const auto regulaMiesiaca = [&] {
    if (platform::FieldL(S::BRAK_AMO)) return Regula::BrakAmortyzacji;
    if (CzyFirmaZawieszona(r, m)) return Regula::Zawieszona;
    if (platform::FieldL(S::TRZY) && terazPrzyjety) return Regula::Trzy;
    if (piecdziesiat && terazPrzyjety) return Regula::Piecdziesiat;
    if (piecdziesiat && !dokumenty.ulepszeniaPiecdziesiat.isZero()) return Regula::UlepszeniaPiecdziesiat;
    if (sto && terazPrzyjety) return Regula::Sto;
    if (sto && !dokumenty.ulepszeniaSto.isZero()) return Regula::UlepszeniaSto;
    if (platform::FieldL(S::PROPORCJA) && terazPrzyjety) return Regula::Proporcja;
    if (miesiacNamor > tekstMiesiaca || metoda < 1 || metoda > 3) return Regula::BezZapisu;
    return metoda == 3 ? Regula::Jednorazowa : Regula::Miesieczna;
  };
  const Regula regula = miesiecznie ? regulaMiesiaca() : Regula::Miesieczna;
  platform::Wybierz(obszar);
  if ((miesiecznie && regula == Regula::BezZapisu) || (!miesiecznie && !okresowo)) {
    // Its documents stay unsettled for the month that writes: answered now, they would be answered twice.
    zapis = false;
    dokumenty = Rozliczenie{};
  }

  const Poziom poziom;
  std::optional<platform::Transakcja> transakcja;
  if (zapis && gGlebokosc == 1) transakcja.emplace();
  if (zapis) rozliczDokumenty(srodekDokumentow, r, m, suma.value_or(Decimal(0)), limit, true);

  const Date dataZak = platform::FieldD(S::DATA_ZAK);
  const Decimal wartoscPocz = platform::FieldN(S::WART_POCZ);
  const Decimal rozliczona = WartoscPoczatkowaRozliczona(nrInwen, wartoscPocz, dataZak);
  Decimal reszta =
      pozostala ? *pozostala : WartoscInwentarzowaRozliczona(nrInwen, wartoscPocz, umorzenie, dataZak);
  const Decimal umorzeniePrzed = umorzenie + dokumenty.zmianyUmorzenia;
  const int miesiace = liczbaMiesiecy();
  const std::string sezon = platform::FieldC(S::SEZON);
  const bool sezonowy = sezon.find('T') != std::string::npos;
  const Decimal stawka = platform::FieldN(S::ST_AMORT);
  const Decimal wskaznik = platform::FieldN(S::WSKAZNIK);
  if (metoda == 1) {
    miesieczna = r2(rozliczona * stawka * wskaznik / Decimal(100) / Decimal(miesiace));
    roczna = r2(rozliczona * stawka * wskaznik / Decimal(100));
  }

  if (miesiecznie) {
    switch (regula) {
      case Regula::BrakAmortyzacji:
      case Regula::BezZapisu:
        break;
      case Regula::Zawieszona:
        zawieszona = true;
        break;
      case Regula::Trzy:
        odpis = r2(rozliczona * Decimal::parse("0.3"));
        metoda = 3;
        break;
      case Regula::Piecdziesiat:
        odpis = platform::FieldN(S::WART_50) + dokumenty.ulepszeniaPiecdziesiat;
        metoda = 3;
        break;
      case Regula::UlepszeniaPiecdziesiat:
        odpis = dokumenty.ulepszeniaPiecdziesiat;
        metoda = 3;
        break;
      case Regula::Sto:
        odpis = platform::FieldN(S::WART_100) + dokumenty.ulepszeniaSto;
        metoda = 3;
        break;
      case Regula::UlepszeniaSto:
        odpis = dokumenty.ulepszeniaSto;
        metoda = 3;
        break;
      case Regula::Proporcja: {
        const int n = dataPrz.day() == 1 ? 13 : 12;
        odpis =
            r2(rozliczona * stawka / Decimal(100) * Decimal(3) * Decimal(n - dataPrz.month()) / Decimal(12));
        metoda = 3;
        break;
      }
      case Regula::Jednorazowa:
        odpis = terazPrzyjety ? rozliczona : (reszta > Decimal(0) ? reszta : Decimal(0));
        break;
      case Regula::Miesieczna: {
        const bool jednorazowy =
            piecdziesiat || sto || platform::FieldL(S::TRZY) || platform::FieldL(S::PROPORCJA);
        const bool bezOdpisu = (jednorazowy && wRoku(dataPrz, r) && dataPrz.month() >= m) || terazPrzyjety ||
                               (sezonowy && (sezon.size() < static_cast<size_t>(m) || sezon[m - 1] != 'T'));
        if (!bezOdpisu) odpis = reszta < miesieczna ? reszta : miesieczna;
        break;
      }
    }
  } else if (okresowo) {
    const int od = czestotliwosc == "K" ? m - 2 : 1;
    const bool koniecOkresu = czestotliwosc == "K" ? m % 3 == 0 : m == 12;
    if (koniecOkresu) {
      for (int mm = od; mm <= m; ++mm) {
        platform::Wybierz(obszar);
        odpis += przelicz(r, mm, zapis, std::nullopt, std::nullopt, false)[0].toNumber();
      }
      platform::Wybierz(obszar);
    }
  } else {
    platform::Diagnostyka::asercja(false, "Nieprawidłowa częstotliwość odpisu dla " + nrInwen);
  }

  // An asset marked as not depreciated takes no rounding balance either.
  if (miesiecznie && regula != Regula::BrakAmortyzacji && bezBilansowania() && m == 12 && metoda == 1 &&
      odpis >= Decimal(0)) {
    const MiesiacAmortyzacji namor = MiesiacAmortyzacji::zTekstu(miesiacNamor);
    if (platform::AllTrim(miesiacNamor).empty() || namor.rok < h.RokKsiegowy ||
        (namor.rok == h.RokKsiegowy && namor.miesiac <= m))
      odpis += roczna - miesieczna * Decimal(miesiace);
  }
  if (odpis < Decimal(0)) odpis = Decimal(0);
  if (odpis > reszta) odpis = reszta > Decimal(0) ? reszta : Decimal(0);
  if (piecdziesiat && wRoku(dataPrz, r)) {
    const Decimal dotad = suma.value_or(Decimal(0));
    if (dotad + odpis > limit) odpis = std::max(limit - dotad, Decimal(0));
    suma = dotad + odpis;
  }
  reszta -= odpis;
  if (bezBilansowania() && odpis > Decimal(0) && reszta > Decimal(0) && reszta < Decimal(1)) {
    odpis += reszta;
    reszta = Decimal(0);
  }
  if (zapis) {
    platform::Wybierz(obszar);
    // The asset's row another user holds fails the recalculation, its transaction taking back the
    // documents settled: the row cannot be written without its lock, and the user is told why.
    if (!platform::RecLock()) {
      throw platform::DataError("Nie można zapisać przeliczenia środka trwałego " + nrInwen + ": " +
                                platform::OpisOdmowy());
    }
    platform::FieldPut(S::WART_INWEN, Value(reszta));
    platform::FieldPut(S::UMORZENIE, Value(umorzeniePrzed + odpis));
    platform::FieldPut(S::DATA_OAM, Value(koniecMiesiaca));
    platform::RecUnlock();
    if (transakcja) transakcja->commit();
  }
  platform::Wybierz(obszar);
  odpis += dokumenty.zmianyOdpisu;
  return {Value(odpis), Value(umorzeniePrzed), Value(Decimal(metoda)), suma ? Value(*suma) : Value(),
          Value(zawieszona)};
}

namespace {

// Puts back the accounting year, data folder and, when another year's was read, the company.
class RokFirmy {
 public:
  RokFirmy() : rok_(platform::host().RokKsiegowy), katalog_(platform::host().KatalogDanych) {}
  ~RokFirmy() {
    platform::host().RokKsiegowy = rok_;
    platform::host().KatalogDanych = katalog_;
    if (!wczytana_) return;
    try {
      platform::WczytajDaneFirmy();
    } catch (const std::exception& e) {
      platform::Diagnostyka::raportujBlad(e);
    }
  }
  RokFirmy(const RokFirmy&) = delete;
  RokFirmy& operator=(const RokFirmy&) = delete;
  int rok() const { return rok_; }
  void wczytaj(int rok, const std::string& katalog) {
    platform::host().RokKsiegowy = rok;
    platform::host().KatalogDanych = katalog;
    wczytana_ = true;
    platform::WczytajDaneFirmy();
  }

 private:
  int rok_;
  std::string katalog_;
  bool wczytana_ = false;
};

bool zawieszonaW(int miesiac) {
  const auto& firma = platform::host().oFirma;
  return firma && miesiac >= 1 && miesiac <= 12 && firma->zawieszona[miesiac - 1];
}

}  // namespace

bool FunkcjeAmortyzacji::CzyFirmaZawieszona(int rok, int miesiac) {
  while (miesiac < 1) {
    --rok;
    miesiac += 12;
  }
  if (rok == platform::host().RokKsiegowy) return zawieszonaW(miesiac);
  RokFirmy zapamietany;
  const bool pozniejszy = rok > zapamietany.rok();
  while (pozniejszy ? rok >= zapamietany.rok() : rok <= zapamietany.rok()) {
    if (rok == zapamietany.rok()) return zawieszonaW(miesiac);
    if (DaneRoczne::istnieje(rok)) {
      zapamietany.wczytaj(rok, platform::host().KatalogKorzenia + std::to_string(rok) + "/");
      return zawieszonaW(miesiac);
    }
    miesiac = pozniejszy ? 12 : 1;
    rok += pozniejszy ? -1 : 1;
  }
  return false;
}

}  // namespace podstawy
