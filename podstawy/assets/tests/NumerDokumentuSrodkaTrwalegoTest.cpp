// Fixed-asset document numbers made and taken apart under formats, their index and search text, the
// check of a format, and the document key, the guards against assets of other years and the sale data
// of the fixed-asset functions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DOKUMENT.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "podstawy/assets/FunkcjeSrodkowTrwalych.h"
#include "podstawy/assets/NumerDokumentuSrodkaTrwalego.h"

namespace podstawy {
namespace {

using N = NumerDokumentuSrodkaTrwalego;
using platform::Date;
using platform::Value;
namespace D = kolumny::DOKUMENT;

// The built-in format is the same with or without a year argument. It has no month, which fits the
// preferred numbering of 0, since numbering 1 is refused by walidujFormat for a format without a
// month.
TEST(NumerDokumentuSrodkaTrwalegoTest, StalySchemat) {
  EXPECT_EQ(N::format(), "nnnnn/RRRR");
  EXPECT_EQ(N::format(1999), "nnnnn/RRRR");
  EXPECT_EQ(N::preferowanaNumeracja(2024), 0);
  EXPECT_FALSE(N::formatZawieraMiesiac());
}

TEST(NumerDokumentuSrodkaTrwalegoTest, ZrobIRozbierz) {
  // Upper-case letters pad with zeros and lower-case ones do not: 7 gives 00007 under NNNNN but 7
  // under nnnnn, and month 3 gives 03 under MM but 3 under mm. RR and YY keep the last two digits
  // of the year, so 2005 becomes 05. The third part is trimmed, and when it is empty its slash
  // goes too. Trailing slashes are dropped, while a trailing hyphen stays.
  const struct {
    int rok, miesiac, numer;
    const char *trzeci, *format, *wynik;
  } zrobione[] = {
      {2024, 0, 7, "", "nnnnn/RRRR", "7/2024"},
      {2024, 0, 7, "", "NNNNN/RRRR", "00007/2024"},
      {2024, 3, 7, "", "NNNNN/MM/RRRR", "00007/03/2024"},
      {2024, 0, 7, "", "nnnnn/RRRR/CCCCCCCCC", "7/2024"},
      {2024, 0, 7, " AB ", "nnnnn/RRRR/CCCCCCCCC", "7/2024/AB"},
      {2005, 3, 42, "", "ST/NNN/mm/YY", "ST/042/3/05"},
      {2024, 0, 123, "", "NNNNN/RRRR", "00123/2024"},
      {2005, 0, 7, "", "nnnnn/RR", "7/05"},
      {2024, 0, 7, "", "nnnnn/RRRR//", "7/2024"},
      {2024, 0, 7, "", "nnnnn/RRRR-", "7/2024-"},
  };
  for (const auto& z : zrobione)
    EXPECT_EQ(N::zrob(z.rok, z.miesiac, z.numer, std::string(z.trzeci), std::string(z.format)), z.wynik)
        << z.format;
  // Without a format the call falls back on the built-in nnnnn/RRRR and an empty third part.
  EXPECT_EQ(N::zrob(2024, 0, 7), "7/2024");

  // Parts are found by their separators and not by column, so 7 fits a five-letter nnnnn. A month
  // absent from the format reads as 0, a two-digit 24 as 2024, and a number with no year at all as
  // year 2000. The third part ends at the next slash, so AB/X gives AB.
  const struct {
    const char *numer, *format;
    long long nr;
    int miesiac, rok;
    const char* trzeci;
  } rozebrane[] = {
      {"7/2024", "nnnnn/RRRR", 7, 0, 2024, ""},
      {"12/3/24", "nnnnn/mm/RR", 12, 3, 2024, ""},
      {"ST/7/2024", "ST/nnnnn/RRRR", 7, 0, 2024, ""},
      {"7/2024/AB12", "nnnnn/RRRR/CCCCCCCCC", 7, 0, 2024, "AB12"},
      {"R2024-7", "RYYYY-nnn", 7, 0, 2024, ""},
      {"7/24", "nnnnn/RR", 7, 0, 2024, ""},
      {"7/1999", "nnnnn/RRRR", 7, 0, 1999, ""},
      {"7", "nnnnn/RRRR", 7, 0, 2000, ""},
      {"00012/2024", "NNNNN/RRRR", 12, 0, 2024, ""},
      {"7/2024/AB/X", "nnnnn/RRRR/CCCCCCCCC", 7, 0, 2024, "AB"},
  };
  for (const auto& r : rozebrane) {
    SCOPED_TRACE(r.numer);
    const std::string numer = r.numer;
    const std::string format = r.format;
    EXPECT_EQ(N::numer(numer, format), r.nr);
    EXPECT_EQ(N::miesiac(numer, format), r.miesiac);
    EXPECT_EQ(N::rok(numer, format), r.rok);
    EXPECT_EQ(N::trzeciCzlon(numer, format), r.trzeci);
  }
}

TEST(NumerDokumentuSrodkaTrwalegoTest, IndeksWyszukiwanieIFormat) {
  // The index is the year, two digits of month and the number padded to five: 2024, 00, 00007. The
  // 5 passed as month leaves no trace, in keeping with a built-in format that has no month.
  // Without a number only the prefix 202400 remains.
  EXPECT_EQ(N::indeks(Value(2024), 5, 7), "20240000007");
  EXPECT_EQ(N::indeks(Value(2024), 5), "202400");
  EXPECT_EQ(FunkcjeSrodkowTrwalych::kluczDokumentu(Value(2024), "AB", 5, 7), "AB20240000007");
  EXPECT_EQ(FunkcjeSrodkowTrwalych::kluczDokumentu(Value(2024), "AB", 5), "AB202400");
  // Search text is trimmed on both sides, then padded on the right to 30 characters: 6 of text and
  // 24 spaces.
  EXPECT_EQ(N::doWyszukiwania(" 7/2024 "), "7/2024" + std::string(24, ' '));
  EXPECT_TRUE(N::walidujFormat("nnnnn/RRRR", 0));
  EXPECT_TRUE(N::walidujFormat("nnnnn/MM/RRRR", 1));
  EXPECT_TRUE(N::walidujFormat("NNNNNN/RRRR", 0));
  // A lone n and the mixed pair Nn both fail to count as a number field. The month case fails with
  // a dot after MM, whereas nnnnn/MM/RRRR passes above.
  const struct {
    const char* format;
    int preferowana;
    const char* komunikat;
  } odrzucone[] = {
      {"nnnnn/RRRR", 1, "odrębna dla każdego miesiąca"}, {"nnnnn/MM.RRRR", 0, "Jeżeli użyty jest miesiąc"},
      {"nnnnn/RRRRR", 0, "nie może zawierać \"RRRRR\""}, {"n/RRRR", 0, "musi zawierać numer faktury"},
      {"Nn/RRRR", 0, "musi zawierać numer faktury"},     {"nnnnn", 0, "przynajmniej rok"},
  };
  for (const auto& o : odrzucone) {
    // The message is queued before the call because walidujFormat reports a refusal through a
    // failure dialog as well as by returning false.
    platform::ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, o.komunikat}});
    EXPECT_FALSE(N::walidujFormat(o.format, o.preferowana)) << o.format;
    dialogi.finish();
  }
}

class DokumentySrodkowTest : public platform::testing::DataTest {};

TEST_P(DokumentySrodkowTest, IndeksWierszaIDaneSprzedazy) {
  // An empty year makes indeks read the current row. With no document number there the result is
  // eleven zeros; the 2024 date is not used as a substitute.
  platform::testing::DopiszWierszBiezacy("DOKUMENT", {{D::DATA_DOK, Date::fromYmd(2024, 2, 1)}});
  EXPECT_EQ(N::indeks(Value()), "00000000000");
  platform::ZamknijZbior();
  // Number and date disagree on purpose: the year in the index comes from 7/2023, not from the
  // 2024 date.
  platform::testing::DopiszWierszBiezacy(
      "DOKUMENT", {{D::NUMER_DOK, "7/2023"}, {D::DATA_DOK, Date::fromYmd(2024, 2, 1)}});
  EXPECT_EQ(N::indeks(Value()), "20230000007");
  // With an empty year the month 3 and number 9 are ignored as well, and the key is the prefix X
  // plus the index of the current row.
  EXPECT_EQ(FunkcjeSrodkowTrwalych::kluczDokumentu(Value(), "X", 3, 9), "X20230000007");
  platform::ZamknijZbior();
  // Of three rows for one asset, the LT row added last must win: B and REF2, not A and REF1. The
  // MT row between them has type Z, which must not show up in the result.
  platform::testing::DopiszWiersz(
      "DOKUMENT", {{D::NR_INWEN, "ST/1"}, {D::DOKUMENT, "LT"}, {D::DORV_TYP, "A"}, {D::DORV_REF, "REF1"}});
  platform::testing::DopiszWiersz("DOKUMENT",
                                  {{D::NR_INWEN, "ST/1"}, {D::DOKUMENT, "MT"}, {D::DORV_TYP, "Z"}});
  platform::testing::DopiszWiersz(
      "DOKUMENT", {{D::NR_INWEN, "ST/1"}, {D::DOKUMENT, "LT"}, {D::DORV_TYP, "B"}, {D::DORV_REF, "REF2"}});
  const platform::Array dane = FunkcjeSrodkowTrwalych::informacjeODokumencieSprzedazy("ST/1");
  EXPECT_EQ(platform::AllTrim(dane[0].asText()), "B");
  EXPECT_EQ(platform::AllTrim(dane[1].asText()), "REF2");
  // An asset with no rows still gives two empty texts, so callers can read both positions without
  // checking the size.
  EXPECT_EQ(Value(FunkcjeSrodkowTrwalych::informacjeODokumencieSprzedazy("ST/2")),
            Value(platform::Array{Value(""), Value("")}));
}

KSIEGI_BOTH_BACKENDS(DokumentySrodkowTest);

TEST(FunkcjeSrodkowTrwalychTest, StrazeLatPoprzednichINastepnych) {
  using platform::DialogKind;
  using F = FunkcjeSrodkowTrwalych;
  const std::string poprzednie = "nie ma wprowadzonych środków trwałych w poprzednich latach";
  const std::string nastepne = "nie ma wprowadzonych środków trwałych w kolejnych latach";
  // The first four flags are the input, the last two the expected answers. Assets in earlier years
  // count only if those of the last year they occur in are not liquidated; the liquidated flag
  // does not affect later years. The last row shows the setting ST_IIL turning both guards off.
  const struct {
    bool wylaczone, poprzednie, zlikwidowane, nastepne;
    bool wPoprzednich, wNastepnych;
  } przypadki[] = {
      {false, false, false, false, false, false}, {false, true, false, false, true, false},
      {false, true, true, false, false, false},   {false, false, true, true, false, true},
      {true, true, false, true, false, false},
  };
  for (const auto& p : przypadki) {
    // Host, company and settings are built anew for each row, so a setting or flag from one row
    // cannot carry over to the next.
    platform::HostScope h;
    auto& host = platform::host();
    host.oFirma = std::make_shared<platform::Firma>();
    host.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    if (p.wylaczone) host.oUstawieniaFirmy->ustaw(platform::ustawienia::ST_IIL, "T");
    host.oFirma->srodkiTrwaleWPoprzednichLatach = p.poprzednie;
    host.oFirma->srodkiTrwaleWOstatnimRokuWystepowaniaZlikwidowane = p.zlikwidowane;
    host.oFirma->srodkiTrwaleWNastepnychLatach = p.nastepne;
    {
      platform::ScriptedDialogs dialogi;
      dialogi.strict();
      // Expectations are queued in the order of the two calls below, earlier years first.
      if (p.wPoprzednich) dialogi.expect({DialogKind::Niepowodzenie, poprzednie});
      if (p.wNastepnych) dialogi.expect({DialogKind::Niepowodzenie, nastepne});
      EXPECT_EQ(F::istniejaSrodkiTrwaleWPoprzednichLatach(), p.wPoprzednich);
      EXPECT_EQ(F::istniejaSrodkiTrwaleWNastepnychLatach(), p.wNastepnych);
    }
    // Passing false keeps the answer but drops the message, so no dialog is queued here even for
    // rows where the guard returns true.
    platform::ScriptedDialogs cisza;
    cisza.strict();
    EXPECT_EQ(F::istniejaSrodkiTrwaleWPoprzednichLatach(false), p.wPoprzednich);
  }
}

}  // namespace
}  // namespace podstawy
