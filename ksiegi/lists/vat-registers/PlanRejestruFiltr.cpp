// The VAT register filter: the 14 kept criteria turned into one condition of the register work table,
// in the expression the year folders test and the SQL condition the server applies, from the same
// parameters; the title, the rate columns, the numbering and the period bar brought in line with it;
// and the dialog "Wybierz filtr" that edits the criteria.
#include <array>

#include "ksiegi/lists/vat-registers/PlanRejestru.h"
#include "ksiegi/lists/vat-registers/WarunekRejestru.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEKONTAKSIEGOWEGO.h"
#include "platform/ui/POLEOZNACZENIADOKUMENTUVAT.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLEWYBIORCZE.h"
#include "platform/ui/POLEWYBORUMIESIACA.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace ksiegi {

using platform::Value;

namespace {

// Text criteria are compared with trimmed columns or read character by character, so blanks around
// them must go.
std::string trim(const Value& v) { return platform::AllTrim(v.toText()); }

}  // namespace

// Until a filter has been applied, a condition that lets every row through stands in, so callers
// need no null test. The reference points into the object warunek_ holds, and the next
// AktualizujFiltr replaces that object: do not keep it across a filter change.
const WarunekRejestru& PlanRejestru::warunek() const {
  static const WarunekRejestru kBrak(".T.", "1=1");
  return warunek_ ? *warunek_ : kBrak;
}

// Works in three steps: the given values are merged into Filtr and Zaznacznik, each switched-on
// criterion adds its expression and SQL form to a new condition, and then the title, columns, rows
// and bar follow it. Both forms of a criterion must select the same rows, so change them as a
// pair.
void PlanRejestru::AktualizujFiltr(const std::optional<std::vector<bool>>& zaznacznik,
                                   const std::optional<std::vector<Value>>& filtr) {
  // A vector that is absent or shorter than 14 leaves the remaining criteria at the window's own
  // values.
  for (size_t k = 0; k < static_cast<size_t>(kKryteria); ++k) {
    if (filtr && k < filtr->size()) Filtr[k] = (*filtr)[k];
    if (zaznacznik && k < zaznacznik->size()) Zaznacznik[k] = (*zaznacznik)[k];
  }
  const auto z = [this](int k) { return static_cast<bool>(Zaznacznik[static_cast<size_t>(k - 1)]); };
  Value* f = Filtr.data() - 1;  // f[k]: criterion k

  // The base condition holds whatever the user ticks. With VatJPK a row needs one of the two JPK
  // flags; otherwise it needs a register other than 0 and an invoice type outside 12 to 15.
  auto w = platform::host().oFirma && platform::host().oFirma->VatJPK
               ? std::make_shared<WarunekRejestru>("(FIELD->JPK_ZAK .OR. FIELD->JPK_SPRZ)",
                                                   "([JPK_ZAK]=1 OR [JPK_SPRZ]=1)")
               : std::make_shared<WarunekRejestru>(
                     "(FIELD->REJESTR#0 .AND. (FIELD->TYP_FAKT<12 .OR. FIELD->TYP_FAKT>=16))",
                     "([REJESTR]<>0 AND ([TYP_FAKT]<12 OR [TYP_FAKT]>=16))");
  w->dodajEwidencje(numerEwidencji);
  // {n} stands for criterion n and is filled from Filtr when the condition is applied, so the
  // value itself is not written into the text.
  if (z(1)) w->dodaj("(MIES_VAT=={1})", "[MIES_VAT]={1}");
  if (z(2)) {
    // Quarter q covers months 3q - 2 to 3q: quarter 2 gives 4 to 6. The bounds are computed
    // numbers and not a criterion's value, so they go into the text directly.
    const long long q = f[2].toInt();
    const std::string od = std::to_string(3 * q - 2), doM = std::to_string(3 * q);
    w->dodaj("(MIES_VAT>=" + od + ").AND.(MIES_VAT<=" + doM + ")",
             "[MIES_VAT]>=" + od + " AND [MIES_VAT]<=" + doM);
  }
  {
    std::string wyr, sql;
    // Criteria 3, 5 and 6 are alternatives: a row in any ticked register passes. Their joint text
    // gets outer brackets, because AND binds tighter than OR and would otherwise split the group.
    // With none ticked, nothing is added.
    for (int k : {3, 5, 6}) {
      if (!z(k)) continue;
      const int wybor = static_cast<int>(f[k].toInt());
      wyr += (wyr.empty() ? "" : ".OR.") + std::string("(") + platform::POLEREJESTRU::filtr(wybor) + ")";
      sql +=
          (sql.empty() ? "" : " OR ") + std::string("(") + platform::POLEREJESTRU::filtr(wybor, true) + ")";
    }
    if (!wyr.empty()) w->dodaj("(" + wyr + ")", "(" + sql + ")");
  }
  if (z(4)) {
    const bool tak = f[4].toLogical();
    w->dodaj(tak ? "(KOREKTA==.T.)" : "(KOREKTA==.F.)", tak ? "[KOREKTA]=1" : "[KOREKTA]=0");
  }
  if (z(9)) {
    const bool tak = f[9].toLogical();
    w->dodaj(tak ? "(ZLY_DLUG==.T.)" : "(ZLY_DLUG==.F.)", tak ? "[ZLY_DLUG]=1" : "[ZLY_DLUG]=0");
  }
  if (z(7)) {
    // The trimmed name is written back to Filtr, because {7} is filled from there and the column
    // side is trimmed too.
    f[7] = trim(f[7]);
    w->dodaj("(AllTrim(NAZWA_SKR)=={7})", "TRIM([NAZWA_SKR])={7}");
  }
  if (z(8)) w->dodaj("(TYP_FAKT=={8})", "[TYP_FAKT]={8}");
  {
    std::string wyr, sql;
    // Three alternative accounts, joined by OR and bracketed like the registers above; each keeps
    // its own parameter number.
    for (int k : {10, 13, 14}) {
      if (!z(k)) continue;
      const std::string p = "{" + std::to_string(k) + "}";
      wyr += (wyr.empty() ? "" : ".OR.") + std::string("(KONTO==") + p + ")";
      sql += (sql.empty() ? "" : " OR ") + std::string("([KONTO]=") + p + ")";
    }
    if (!wyr.empty()) w->dodaj("(" + wyr + ")", "(" + sql + ")");
  }
  // The mask is read as three digits, where a character that is not a digit leaves its position
  // free. A short mask is filled with zeros on the left, so "52" becomes "052" and matches account
  // 52 only; an empty one becomes "000".
  if (z(11)) {
    std::string maska = trim(f[11]);
    if (maska.size() < 3) maska.insert(0, 3 - maska.size(), '0');
    f[11] = maska;
    const char* kolumna[] = {"KONTO", "KONTO % 100", "KONTO % 10"};
    const char* kolumnaSql[] = {"[KONTO]", "[KONTO] % 100", "[KONTO] % 10"};
    const int krok[] = {100, 10, 1};
    // Each digit becomes a range on the account number. For "4?2" the first gives KONTO from 400
    // to below 500, the "?" is skipped, and the last gives KONTO % 10 from 2 to below 3, which
    // leaves 402, 412 and so on to 492.
    for (size_t i = 0; i < 3; ++i) {
      if (maska[i] < '0' || maska[i] > '9') continue;
      const int d = maska[i] - '0';
      const std::string od = std::to_string(d * krok[i]), doN = std::to_string((d + 1) * krok[i]);
      std::string wyr = "((";
      wyr.append(kolumna[i])
          .append(">=")
          .append(od)
          .append(").AND.(")
          .append(kolumna[i])
          .append("<")
          .append(doN)
          .append("))");
      std::string sql = "(";
      sql.append(kolumnaSql[i])
          .append(">=")
          .append(od)
          .append(" AND ")
          .append(kolumnaSql[i])
          .append("<")
          .append(doN)
          .append(")");
      w->dodaj(wyr, sql);
    }
  }
  if (z(12)) w->dodaj("(AllTrim(OZN_VAT)=={12})", "TRIM([OZN_VAT])={12}");
  // Stored before the list is touched, so that anything asking warunek() during the steps below
  // already gets the new condition.
  warunek_ = w;

  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  setTitle(zEwidencja(cTyp.empty() ? std::string("Rejestry VAT") : cTyp));
  UtworzStawkiVAT();
  if (Przegladarka) {
    // Copied in the order of Filtr, so that position n - 1 serves {n}. It has to come after the
    // criteria above, which normalise texts 7 and 11 in place.
    const platform::Params parametry(Filtr.begin(), Filtr.end());
    ponumeruj(w->zastosuj(*Przegladarka, parametry));
  }
  if (z(1)) {
    lFiltrKwartaly = false;
    pasek.oznacz(static_cast<int>(f[1].toInt()), false);
  } else {
    pasek.oznaczWszystkieMiesiace();
  }
}

// Each criterion gets a tick box and a value field, filled from the window's current filter.
// Nothing in Filtr or Zaznacznik changes while the dialog is open: OK hands everything to
// AktualizujFiltr, and Anuluj only closes it.
void PlanRejestru::UstawFiltr() {
  using platform::Point;
  using platform::Size;
  auto okno = std::make_shared<platform::OknoModalne>(Size{520, 465}, "Wybierz filtr", this);
  okno->create();
  auto& o = okno->drawingArea();
  std::array<platform::POLEZAZNACZENIA*, kKryteria + 1> pola{};
  std::array<platform::Control*, kKryteria + 1> wartosci{};
  // Rows run downwards from 435 in steps of 30, so the 14th lies at 45, just above the buttons at
  // 10. Another row would need a taller window.
  int y = 435;
  // The field arrives added but not yet created; wiersz creates it after its tick box and then
  // moves y. The caller's Point was evaluated before that, so box and field share one height.
  const auto wiersz = [&](int k, const std::string& napis, platform::Control& pole, int pomoc) {
    auto& p = o.add<platform::POLEZAZNACZENIA>(Point{10, y}, napis);
    p.create();
    pola[static_cast<size_t>(k)] = &p;
    pole.setHelpTopic(pomoc);
    pole.create();
    wartosci[static_cast<size_t>(k)] = &pole;
    y -= 30;
  };
  wiersz(7, "Kontrahent", o.add<platform::POLEKLIENTA>(Point{160, y}, Size{320, 20}), 803);
  wiersz(1, "Miesiąc zaliczenia do VAT", o.add<platform::POLEWYBORUMIESIACA>(Point{160, y}, Size{340, 20}),
         258);
  {
    // A drop-down field's height includes its list, so its lower edge is given: 195 + 200 = 395,
    // the top of a 20-high field in the row at 375. The register fields follow the same sum, for
    // example 65 + 300 = 365 for the row at 345. If rows are moved, these numbers must move too.
    auto& kw = o.add<platform::PoleZwijane>(Point{160, 195}, Size{340, 200});
    wiersz(2, "Kwartał zaliczenia do VAT", kw, 91);
    for (int q = 1; q <= 4; ++q) kw.addItem(platform::Kwartaly(q), q);
  }
  const auto rejestr = [&](int k, const char* napis, int dol, int wys) {
    auto& r = o.add<platform::POLEREJESTRU>(Point{160, dol}, Size{340, wys}, true);
    wiersz(k, napis, r, 260);
    r.dlaFiltru();
  };
  rejestr(3, "Rejestr VAT", 65, 300);
  rejestr(5, "lub", 135, 200);
  rejestr(6, "lub", 105, 200);
  wiersz(8, "Transakcja", o.add<platform::PoleTypuTransakcji>(Point{160, y}, Size{340, 20}), 1305);
  {
    auto& m = o.add<platform::POLEOZNACZENIADOKUMENTUVAT>(Point{160, y}, Size{340, 20});
    wiersz(12, "Oznaczenie dokumentu", m, 0);
    m.wszystkie();
  }
  wiersz(4, "Korekta", o.add<platform::POLEZAZNACZENIA>(Point{160, y}, "Z korektą/Bez korekty"), 262);
  wiersz(9, "Zły dług",
         o.add<platform::POLEZAZNACZENIA>(Point{160, y},
                                          "Korekta podatku VAT związaną z nieterminową płatnością"),
         0);
  wiersz(10, "Konto księgowe", o.add<platform::POLEKONTAKSIEGOWEGO>(Point{160, y}, Size{320, 20}), 177);
  wiersz(13, "lub", o.add<platform::POLEKONTAKSIEGOWEGO>(Point{160, y}, Size{320, 20}), 177);
  wiersz(14, "lub", o.add<platform::POLEKONTAKSIEGOWEGO>(Point{160, y}, Size{320, 20}), 177);
  wiersz(11, "Format konta księgowego",
         o.add<platform::POLEWYBIORCZE>(Point{160, y}, Size{90, 20}, 3, "1234567890?"), 304);
  // The month and the quarter exclude each other; unticking one leaves the other as it is.
  platform::POLEZAZNACZENIA* miesiac = pola[1];
  platform::POLEZAZNACZENIA* kwartal = pola[2];
  miesiac->selected = [miesiac, kwartal] {
    if (miesiac->checked()) kwartal->UstawDana(false);
  };
  kwartal->selected = [miesiac, kwartal] {
    if (kwartal->checked()) miesiac->UstawDana(false);
  };
  // The control arrays are indexed by criterion number and their entry 0 stays null, while Filtr
  // and Zaznacznik start at 0; hence k on one side and k - 1 on the other.
  for (size_t k = 1; k <= static_cast<size_t>(kKryteria); ++k) {
    wartosci[k]->UstawDana(Filtr[k - 1]);
    pola[k]->UstawDana(Value(static_cast<bool>(Zaznacznik[k - 1])));
  }
  const int szer = okno->drawingAreaCurrentSize().width;
  // Two buttons of 100 with a gap of 10 take 210, and the pair is centred: at a width of 520 they
  // start at 155 and 265.
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{(szer - 210) / 2, 10}, Size{100, 25}, "OK", 9);
  ok.helpLink = "263";
  platform::OknoModalne* oknoP = okno.get();
  // The pointer arrays are captured by value, because the handler must not depend on this
  // function's local variables.
  ok.activate = [this, oknoP, pola, wartosci] {
    std::vector<bool> zaznaczone(kKryteria, false);
    std::vector<Value> nowe(kKryteria);
    for (size_t k = 1; k <= static_cast<size_t>(kKryteria); ++k) {
      zaznaczone[k - 1] = pola[k]->PobierzDana().toLogical();
      // Values of unticked criteria are taken over as well, so the dialog shows them again next
      // time although they do not filter.
      nowe[k - 1] = wartosci[k]->PobierzDana();
    }
    // The controls belong to the dialog, so everything is read from them before it is destroyed;
    // the filter then works on the two copies.
    oknoP->destroy();
    AktualizujFiltr(zaznaczone, nowe);
    if (Przegladarka) Przegladarka->skoczNaPoczatek();
  };
  ok.create();
  auto& anuluj =
      o.add<platform::PrzyciskZIkona>(Point{(szer - 210) / 2 + 110, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.helpLink = "264";
  anuluj.activate = [oknoP] { oknoP->destroy(); };
  anuluj.create();
  // Typing starts in the contractor field, the top row.
  okno->focus(wartosci[7]);
  okno->show();
}

}  // namespace ksiegi
