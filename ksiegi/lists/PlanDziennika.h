// The journal window: the posted documents of the accounting year (DZIENNIK), with the detail panel and
// row marking. From here documents are previewed, edited, cloned into WPISY, deleted, printed, filtered
// by up to 26 criteria (an SQL condition on the server, a compiled expression in the year folders, from
// the same kept values), reversed (storno), corrected as bad debts, summarised and un-posted.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/lists/PlanDokumentu.h"
#include "platform/core/Date.h"
#include "platform/data/DataLayer.h"
#include "platform/ui/PlanZaznaczanie.h"

namespace ksiegi {

// The triple of a summary: gross, net, VAT.
struct SumaZestawienia {
  platform::Decimal brutto, netto, vat;
};

class PlanDziennika : public PlanDokumentu, public platform::PlanZaznaczanie {
 public:
  static constexpr int kKryteria = 26;
  static constexpr const char* kTytul = "Ewidencja dokumentów zaksięgowanych";
  static constexpr const char* kSekcja = "Księgowanie dokumentów";

  std::string className() const override { return "PlanDziennika"; }

  // Builds the window (columns and buttons by the company's kind), shows it and opens on the last row.
  // False when the base refused the window.
  bool init(platform::Window* parent = nullptr);
  void setInputFocus() override;
  // Title, tax-book renumbering when the books changed, the filter applied again; skocz: to the end.
  void filtruj() override { filtruj(true); }
  void filtruj(bool skocz);

  void edytuj();
  // Into WPISY, always under "Klonowanie dokumentu"; overrides the list's clone so no call reaches that.
  void klonuj(const std::string& tytul = {}) override;
  void usun();
  bool drukuj();
  bool drukujWgKontKsiegowych();
  void wyszukajDokumentMagazynowy();

  // Un-posts the document on the current row of the work area back to WPISY (see the port).
  static bool odKsieguj(int obszar, std::optional<bool> bezPytania = {});

  // The filter dialog "Wybierz filtr"; the kept filter applied from the given switches and values.
  void ustawFiltr();
  // odswiez false: the caller moves the browser itself (it reads the rows it then shows).
  void aktualizujFiltr(const std::optional<std::vector<bool>>& zaznacznik = {},
                       const std::optional<std::vector<platform::Value>>& filtr = {}, bool odswiez = true);
  std::vector<std::string> kryterium() const;
  std::vector<std::string> ustawionyFiltr() const { return kryterium(); }
  const std::string& filtrSql() const { return cFiltrSql; }
  // The totals of the summed columns (gross, net, VAT) of the rows the filter passes, by aggregate
  // queries; nothing when the filter is one only the process can test (the year folders' criteria).
  std::optional<std::array<platform::Decimal, 3>> sumyKolumn() const;
  const std::string& filtrRekordow() const { return cFiltrDbf; }

  // Storno of the current row: without logical arguments the dialog "Storno"; with them the reversing
  // document (in bad-debt mode with zlyDlug). False when nothing was written.
  void storno();
  bool storno(bool usunZRejestrowVat, bool usunZKsiegi, bool usunZRozrachunkow, std::optional<int> rok = {},
              bool zlyDlug = false, bool wyczyscGTU = false, platform::Date data = {},
              platform::Date dataZlegoDlugu = {},
              const std::string& komunikat = "Został utworzony dokument stornujący.");
  // The bad-debt correction of the current row, in its three calls (see zlyDlug's algorithm).
  void zlyDlug(std::optional<int> rok = {}, platform::Date dataKorekty = {}, platform::Date termin = {},
               bool stornoPKPiR = false);

  // Summaries of the rows the filter passes.
  void zestawienieMenu(platform::Control& przycisk);
  struct Zestawienie {
    SumaZestawienia przychody, koszty, pozaBilansowe, dochod;
  };
  Zestawienie policzZestawienie(bool zWpisami) const;
  void zestawienie();
  struct PozycjaKonta {
    int konto = 0;
    std::string nazwa;
    platform::Decimal netto, vat, brutto;
  };
  std::vector<PozycjaKonta> policzWgKont();
  void zestawienieWgKontKsiegowych();

  std::vector<bool> Zaznacznik = std::vector<bool>(kKryteria, false);  // criterion n at n - 1
  std::vector<platform::Value> Filtr = std::vector<platform::Value>(kKryteria);

 protected:
  void dodajDoInne(platform::XBPCUSTOMMENU& menu) override;

 private:
  void dodajKolumny();
  void dodajPrzyciski();
  void przenumerujPKPiR();
  platform::Value& f(int n) { return Filtr[static_cast<size_t>(n - 1)]; }
  const platform::Value& f(int n) const { return Filtr[static_cast<size_t>(n - 1)]; }
  bool z(int n) const { return Zaznacznik[static_cast<size_t>(n - 1)]; }

  static inline std::string cDataOdswiezeniaKlasy;  // one stamp for every journal window
  static inline bool klasaZainicjowana = false;
  std::string cFiltrSql;
  std::string cFiltrDbf;           // the bound record-filter expression ("" none)
  std::string cFiltrDbfUstawiony;  // the one the work area has
  std::string cFiltrSqlTekst;      // the SQL condition before binding, and its parameters
  platform::Params parametryFiltru;
  podstawy::StawkiRyczaltu aStawka{};
};

}  // namespace ksiegi
