// The base of every register builder: the work table of one build, the copy of one document row into
// it with the row's non-deductible VAT, the walk over the journal and the documents being entered, and
// the renumbering of a finished register.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "platform/data/KopiaRekordu.h"
#include "platform/services/KluczeUstawienFirmy.h"

namespace platform {
class EnumeratorRekordow;
class Firma;
}  // namespace platform

namespace ksiegi {

class EwidencjaKsiegowa : public platform::Object {
 public:
  // The builder works on that work area, or on the selected one when none is given.
  explicit EwidencjaKsiegowa(std::optional<int> obszar = {});
  std::string className() const override { return "EwidencjaKsiegowa"; }

  // Appends a copy of the selected area's current row to the work table with NR = numer; then, unless
  // oblicz is false, works out its non-deductible VAT; then runs blok with the new row current. The
  // source area is selected again afterwards. False when no row was added.
  virtual bool kopiuj(int numer, std::optional<bool> oblicz = {}, const std::function<void()>& blok = {});
  // ROK_KS of the work table's current row, when the table has it.
  void uzupelnijRokKsiegowy(const platform::EnumeratorRekordow& enumerator);
  void uzupelnijRokKsiegowy(int rok);
  // The walk of DZIENNIK, then of WPISY when the documents being entered are included.
  virtual void przygotuj();
  virtual void przegladajDokumenty(const std::string& tabela) = 0;
  // Renumbers the selected work table in that order from that number, carrying the numbers into the
  // journal rows the work rows came from while the company keeps the tax-book numbers (PKPIR_NR). A
  // row's journal year is `rokZrodla` by its number in the build when it is there, else its ROK_KS.
  static void przenumeruj(int porzadek, int numer, const std::map<int, int>& rokZrodla = {});

  // What a build reads: the period (the booking year when not given), the sub-register, whether the
  // documents being entered count (the options' choice when not given) and the data folder.
  void ustawZakres(std::optional<platform::Date> od, std::optional<platform::Date> doDnia,
                   std::optional<int> numerEwidencji, std::optional<bool> niezaksiegowane,
                   const std::optional<std::string>& katalog);

  // The query of a walk of the table over years odRoku..doRoku in that index order, narrowed to the rows
  // of a condition (EnumeratorRekordow::sql): the rows the walk would pass over unread stay in the engine.
  static std::string zapytanieLat(const std::string& tabela, int porzadek, int odRoku, int doRoku,
                                  const std::string& warunek);

  // A company setting (UstawieniaFirmy) that is on.
  static bool ustawione(const platform::ustawienia::Flaga& ustawienie);
  // The company's data; an empty one when none is loaded.
  static const platform::Firma& daneFirmy();

  // The first numbers of the months a register remembers while its context is open.
  struct NumeryMiesiecy {
    bool otwarty = false;
    std::array<int, 12> numery{};
  };
  // The first number of a month's rows: by the company's numbering, else the month before's first
  // number plus its row count; `otworz` builds a month (its month, its first number) in a work area
  // selected on return, closed here (0 or less: none was built).
  static int numerPoczatkowyMiesiaca(int rok, int miesiac, NumeryMiesiecy& pamiec,
                                     const std::function<int(int miesiac, int numer)>& otworz);

  std::string katalogDanych;  // the root data folder read; "" the current company
  bool uwzgledniajNiezaksiegowaneDokumenty = false;
  platform::Date dataOd;
  platform::Date dataDo;
  std::optional<int> numerEwidencji;          // none: every sub-register
  std::optional<platform::Decimal> wspSpVAT;  // replaces the deduction proportion of FIRMA

  int obszarRoboczy() const { return nWorkSpace; }

 protected:
  // The non-deductible VAT of the current row of the selected area (its rate slots, BEZODL,
  // VAT_BEZODL, VAT_NIEODL and book columns); the row must be locked or being appended. False when the
  // row has none to move: nothing was written.
  bool obliczBezOdliczen();
  // Whether obliczBezOdliczen would move nothing in a copy of the selected area's current row, told
  // from the row's register and percent alone (false: the copy's own row must say).
  bool bezOdliczenWiersza() const;
  platform::Decimal okreslWspSpVAT(int rokVat);
  platform::Decimal okreslWspSpVATA(int rokVat);
  // The same for a row of that register where the answer does not depend on the VAT year (none: the
  // company's proportion of the year decides).
  std::optional<platform::Decimal> wspSpVATRejestru(int rejestr) const;
  std::optional<platform::Decimal> wspSpVATARejestru(int rejestr) const;

  // The walk of a register whose rows are the documents as they are: each document of the period's
  // years that the SQL condition ("" every one) and `wybrany` take, of the sub-register, booked within
  // the period's months, copied with its booking year and numbered from 1.
  void kopiujDokumentyOkresu(const std::string& tabela, const std::string& warunek,
                             const std::function<bool()>& wybrany);

  // Whether the current row belongs to the sub-register asked (every row when none is).
  bool wEwidencji() const;

  std::vector<std::string> pominiete_;  // work-table columns never copied from the source row
  // The last copy's amounts are its source row's: no non-deductible VAT was moved in it.
  bool kwotyJakZrodla_ = false;
  int nWorkSpace = 0;
  std::optional<int> nNumerPoczatkowy;

 private:
  // FIRMA's WSP_SPVAT and WSP_SPVATA of a year (none: the year has no row), read once per build.
  struct Wspolczynniki {
    platform::Decimal spvat;
    platform::Decimal spvata;
  };
  std::optional<Wspolczynniki> wspolczynnikiRoku(int rok);
  std::map<int, std::optional<Wspolczynniki>> firma_;
  std::optional<platform::KopiaRekordu> kopia_;  // made at the first copy, when pominiete_ is complete
};

}  // namespace ksiegi
