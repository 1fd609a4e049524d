#include "ksiegi/lists/KolumnyDokumentow.h"

#include <memory>
#include <utility>

#include "ksiegi/lists/PlanDokumentu.h"
#include "ksiegi/lists/PolaWiersza.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

namespace K = kolumny::DZIENNIK;
using platform::Value;
using podstawy::Ewidencje;
using podstawy::FunkcjeKsiegowe;
using podstawy::StawkiVAT;

void KolumnyDokumentow::sumyJednymZapytaniem(std::function<Sumy()> policz) {
  auto sumy = std::make_shared<Sumy>();
  sumaBrutto = [sumy, policz = std::move(policz)]() -> std::optional<platform::Decimal> {
    *sumy = policz();
    if (!*sumy) return std::nullopt;
    return (**sumy)[0];
  };
  sumaNetto = [sumy] { return *sumy ? std::optional((**sumy)[1]) : std::nullopt; };
  sumaVat = [sumy] { return *sumy ? std::optional((**sumy)[2]) : std::nullopt; };
}

void KolumnyDokumentow::dodaj(PlanDokumentu& plan, platform::PROSTAPRZEGLADARKA& p,
                              podstawy::StawkiRyczaltu& stawki) const {
  const auto& h = platform::host();
  const platform::Firma& fi = *h.oFirma;
  const bool ksiazka = fi.pkpir || fi.powrotNaPkpir;
  const bool wVat = fi.CzyWVAT();
  const auto eof = [] { return platform::Eof(); };
  p.addColumn(
      [] {
        const std::string ikona = FunkcjeKsiegowe::ikonaSlownie();
        return ikona.empty() ? Value() : Value(ikona);
      },
      1, "", "U", Value(), Value(), true, 1);
  p.addColumn([eof] { return eof() ? Value() : Value(FunkcjeKsiegowe::dataKsiegowania()); }, 10,
              naglowek({"Data", "księgowania"}), "D", Value(), 10);
  if (Ewidencje::EwidencjeAktywne) {
    p.addColumn([] { return pole(K::NR_EWID); }, 5, naglowek({"Numer", "ewidencji"}), "N");
  }
  // Sorting goes by the documents' own keys: 10 the booking date, 11 the contractor, 2 the number, 4 the
  // date; the tables have no key of the account or of the sub-register (their 1 is the identity).
  p.addColumn([] { return pole(K::KONTO); }, 8, naglowek({"Konto", "księgowe"}), "N");
  if (ksiazka) {
    p.addColumn([&plan] { return Value(plan.kolumnaKsiazki()); }, 6, naglowek({"Kolumna", "PKPiR"}), "N",
                Value(), 21);
    if (pozycjaPkpir) {
      p.addColumn([] { return pole(K::PKPIR); }, 5, naglowek({"Pozycja", "PKPiR"}), "N", Value(), 17);
    }
    if (fi.aWspolnik.size() >= 2) p.addColumn([&plan] { return Value(plan.wspolnik()); }, 8, "Wspólnik", "C");
  }
  if (fi.ryczalt) {
    podstawy::POBIERZSTAWKI(stawki);
    p.addColumn([&plan, &stawki] { return Value(plan.stawkaRyczaltu(stawki)); }, 7,
                naglowek({"Stawka", "ryczałtu"}), "N");
  }
  const auto nip = [&] {
    if (nipZPrzycietychCzesci) {
      p.addColumn([] { return Value(platform::AllTrim(tekst(K::NIP_KOD) + tekst(K::NIP))); }, 15, "NIP", "C",
                  Value(), 16);
    } else {
      p.addColumn(
          [] { return Value(platform::AllTrim(platform::FieldC(K::NIP_KOD) + platform::FieldC(K::NIP))); },
          15, "NIP", "C", Value(), 16);
    }
    p.hideLastColumn();
  };
  if (nipPrzedKontrahentem) nip();
  p.addColumn([] { return Value(tekst(K::NAZWA_SKR)); }, szerokoscKontrahenta, "Kontrahent", "C", Value(),
              11);
  if (!nipPrzedKontrahentem) nip();
  p.addColumn([] { return Value(tekst(K::KRAJ)); }, 10, "Kraj", "C");
  p.hideLastColumn();
  p.addColumn([] { return Value(tekst(K::NUMER_DOK)); }, 25, naglowek({"Numer", "dokumentu"}), "C", Value(),
              2);
  if (kolumnyDorv) {
    p.addColumn([] { return Value(tekst(K::DORV_TYP)); }, 3, naglowek({"Typ", "Dorv"}), "C");
    p.addColumn([] { return Value(tekst(K::DORV_REF)); }, 36, naglowek({"Numer", "Dorv"}), "C", Value(), 19);
  }
  p.addColumn([] { return pole(K::DATA); }, 10, naglowek({"Data", "dokumentu"}), "D", Value(), 4);
  p.addColumn([] { return Value(StawkiVAT::FieldTotalBrutto()); }, 13, "Brutto", "Z", Value(), 6)
      .kolumnaSumowana()
      .sumaZapytaniem(sumaBrutto);
  if (wVat) {
    p.addColumn([] { return liczba(K::REJESTR) != 0 ? Value(StawkiVAT::FieldTotalNetto()) : Value(); }, 13,
                "Netto", "Z")
        .kolumnaSumowana()
        .sumaZapytaniem(sumaNetto);
    p.addColumn([] { return liczba(K::REJESTR) != 0 ? Value(StawkiVAT::FieldTotalVat()) : Value(); }, 13,
                "VAT", "Z")
        .kolumnaSumowana()
        .sumaZapytaniem(sumaVat);
  }
  p.addColumn([] { return Value(tekst(K::WALUTA)); }, 3, "Waluta", "C");
  p.hideLastColumn();
  const Value pusta = pustaWartosc;
  if (wVat) {
    p.addColumn([pusta] { return liczba(K::REJESTR) != 0 ? pole(K::MIES_VAT) : pusta; }, 3, "MV", "N",
                Value(), 9);
    p.addColumn(
        [] { return liczba(K::REJESTR) != 0 ? Value(FunkcjeKsiegowe::dataObowiazkuPodatkowego()) : Value(); },
        3, naglowek({"Data ob.", "podatkowego"}), "D");
    p.addColumn([] { return pole(K::REJESTR); }, 5, naglowek({"Rejestr", "VAT"}), "N", Value(), 12);
    p.addColumn(
        [eof] {
          return eof() ? Value()
                       : Value(platform::PoleTypuTransakcji::typTransakcji(liczba(K::TYP_FAKT),
                                                                           liczba(K::REJESTR)));
        },
        10, "Transakcja", "C");
    p.addColumn([] { return liczba(K::REJESTR) != 0 ? Value(FunkcjeKsiegowe::ov()) : Value(""); }, 5,
                naglowek({"Oznaczenie", "dokumentu", "VAT"}), "C");
    p.addColumn(
        [] {
          if (liczba(K::REJESTR) <= 1) return Value();
          return Value(platform::StrTrim(platform::Decimal(100) - platform::FieldN(K::BEZODL_P), 0, 0) + "%");
        },
        7, naglowek({"Odliczenie", "VAT"}), "N");
  }
  if (!h.Ryczalt) {
    p.addColumn(
        [] {
          if (liczba(K::KSIEGA) <= 8) return Value();
          return Value(platform::StrTrim(platform::Decimal(100) - platform::FieldN(K::BEZKUP_P), 0, 2) + "%");
        },
        9, "KUP", "N");
  }
  p.addColumn([pusta] { return liczba(K::ROZL_TYP) != 0 ? Value(platform::FieldD(K::TERMIN_P)) : pusta; }, 10,
              naglowek({"Termin", "płatności"}), "D");
  p.addColumn([] { return liczba(K::ROZL_TYP) != 0 ? Value(tekst(K::FORMA_P)) : Value(""); }, 20,
              naglowek({"Forma", "płatności"}), "C");
  p.addColumn([pusta] { return liczba(K::ROZL_TYP) != 0 ? pole(K::WARTOSC_Z) : pusta; }, szerokoscZaplacono,
              naglowek({"Zapłacono", "dotychczas"}), "Z");
  p.addColumn([] { return Value(tekst(K::OPIS)); }, 40, naglowek({"Opis", "zdarzenia gospodarczego"}), "C",
              Value(), 7);
  p.addColumn(
      [eof] {
        if (eof()) return Value();
        const int najem = liczba(K::NAJEM_TYP);
        return Value(najem == 1 ? "Przychód" : najem == 2 ? "Koszt" : "Brak");
      },
      13, naglowek({"Najem", "podnajem,", "dzierżawa"}), "");
  if (!platform::XdlIsSqlTable(tabela)) {
    p.addColumn(
        [t = tabela] {
          return Value(FunkcjeKsiegowe::UWAGI(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                              std::nullopt, t));
        },
        40, "Uwagi", "C", Value(), 5);
  } else {
    p.addColumn([] { return pole(K::UWAGI); }, 40, "Uwagi", "C", Value(), 5);
    p.hideLastColumn();
  }
  if (notatki) p.addColumn([] { return pole(K::NOTATKI); }, 20, "Notatki", "");
}

}  // namespace ksiegi
