// The owners' rows: the record and the social-insurance and tax-form data of a row, the partner found
// by identifier, the change lists and shares, the December stocktaking switch, the exemption periods and
// the cooperating persons, on both backends where a table is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/TestCompany.h"
#include "podstawy/owners/OsobaWspolpracujaca.h"
#include "podstawy/owners/Wspolnik.h"

namespace podstawy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::Value;
using platform::testing::n;
namespace W = kolumny::WSPOLNIK;

// The pairs as "first=second" joined by ";", dates as DD.MM.
std::string tekst(const platform::Array& pary) {
  // Whole numbers lose their trailing zeros in toString, so a parsed "1200.00" is compared as
  // "1200". A date is shown without its year, so the expected strings below say nothing about the
  // year. An empty array gives an empty string, which is how "nothing parsed" is expected.
  std::string t;
  for (const Value& p : pary) {
    const platform::Array& para = p.asArray();
    if (!t.empty()) t += ";";
    t += para[0].isDate() ? platform::FormatujDate(para[0].toDate(), "DD.MM") : para[0].toNumber().toString();
    t += "=" + para[1].toNumber().toString();
  }
  return t;
}

// The mode decides what the day before "=" becomes: with "D" it is a date in the given month, so
// "05=1200.00" in month 5 reads as 05.05=1200; with "N" it stays a number and the month plays no
// part. Another mode such as "X" yields no pairs. A lone "=" has exactly one equals sign, so it is
// kept, and both of its blank sides read as 0.
TEST(WspolnikZmiany, KazdyKawalekListyZmianAlboPominiety) {
  platform::HostScope h;
  platform::host().RokKsiegowy = 2024;
  const struct {
    const char* lista;
    const char* tryb;
    int miesiac;
    const char* pary;
  } przypadki[] = {
      {"05=1200.00;20=950.50", "D", 5, "05.05=1200;20.05=950.5"},
      {"5=50;20=100", "N", 0, "5=50;20=100"},
      {" 15 = 7 ", "D", 3, "15.03=7"},
      {"5;7=1=2;;=;8=abc", "N", 0, "0=0;8=0"},  // no "=", two "=", empty: skipped; a bad value is 0
      {"30=1;31=2", "D", 4, "30.04=1"},         // no 31 April
      {"5=50", "X", 0, ""},
      {"", "N", 0, ""},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(tekst(Wspolnik::ParsujZmiany(p.lista, p.tryb, p.miesiac)), p.pary) << p.lista << " " << p.tryb;
}

// The share passed in is the starting value, and each entry whose day has come replaces it, in
// list order and not in day order. For "20=100;5=50" on the 25th, entry 20 gives 100 and entry 5
// then gives 50, so the answer is 50; on the 10th the walk ends at entry 20 and the starting 0
// stays. Of two entries for the same day the later one in the list wins, as in "5=40;5=60".
TEST(WspolnikZmiany, UdzialNaDzienIMaksymalnyUdzial) {
  platform::HostScope h;
  platform::host().RokKsiegowy = 2024;
  const struct {
    const char* lista;
    const char* udzial;
    Date dzien;
    const char* wynik;
  } przypadki[] = {
      {"5=50;20=100", "0", Date::fromYmd(2024, 3, 4), "0"},
      {"5=50;20=100", "0", Date::fromYmd(2024, 3, 5), "50"},
      {"5=50;20=100", "0", Date::fromYmd(2024, 3, 19), "50"},
      {"5=50;20=100", "0", Date::fromYmd(2024, 3, 20), "100"},
      {"20=100;5=50", "0", Date::fromYmd(2024, 3, 10), "0"},  // the walk stops at the first later entry
      {"20=100;5=50", "0", Date::fromYmd(2024, 3, 25), "50"},
      {"5=40;5=60", "10", Date::fromYmd(2024, 3, 5), "60"},
      {"", "30", Date::fromYmd(2024, 3, 5), "30"},
      {"31=70", "30", Date::fromYmd(2024, 4, 30), "30"},  // no 31 April: never reached
      // A day of another year than the accounting year dates the changes in its own year.
      {"5=50;20=100", "0", Date::fromYmd(2023, 3, 10), "50"},
      {"29=50", "0", Date::fromYmd(2024, 2, 29), "50"},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(Wspolnik::udzialNaDzien(p.dzien, p.lista, n(p.udzial)), n(p.wynik))
        << p.lista << " " << p.dzien;
  // The maximum takes no day: it is the greatest of the starting share and the listed ones.
  // "20=10" with a start of 30 stays 30, because a lower change does not pull it down.
  EXPECT_EQ(Wspolnik::maksymalnyUdzial("5=50;20=100", Decimal(0)), Decimal(100));
  EXPECT_EQ(Wspolnik::maksymalnyUdzial("20=10", Decimal(30)), Decimal(30));
  EXPECT_EQ(Wspolnik::maksymalnyUdzial("", Decimal(30)), Decimal(30));
}

TEST(WspolnikZwolnienia, OkresyTamIZPowrotem) {
  // No periods and no text stand for each other in both directions, so an unfilled field needs no
  // XML skeleton.
  EXPECT_TRUE(Wspolnik::okresyZwolnieniaZXML("").empty());
  EXPECT_EQ(Wspolnik::okresyZwolnieniaDoXML({}), "");
  // A period is an array of four values in fixed order: reason, first day, last day, numeric code.
  // The comparisons below are of whole arrays, so a change of the order or of a value's type fails
  // them.
  const platform::Array okresy{Value(platform::Array{Value("L4"), Value(Date::fromYmd(2024, 1, 3)),
                                                     Value(Date::fromYmd(2024, 1, 17)), Value(Decimal(7))}),
                               Value(platform::Array{Value("Inny"), Value(Date::fromYmd(2024, 5, 1)),
                                                     Value(Date::fromYmd(2024, 5, 31)), Value(Decimal(0))})};
  const std::string xml = Wspolnik::okresyZwolnieniaDoXML(okresy);
  EXPECT_NE(xml.find(R"(kod="7")"), std::string::npos) << xml;
  // A code of 0 is written by leaving the attribute out. The search starts at "Inny" because the
  // first period does carry kod="7" and would be found otherwise.
  EXPECT_EQ(xml.find("kod=", xml.find("Inny")), std::string::npos) << xml;
  EXPECT_NE(xml.find(R"(od="2024-01-03")"), std::string::npos) << xml;
  // The round trip also covers the omitted code: the second period has no kod attribute in the
  // text, yet it must come back as 0 to equal the original.
  EXPECT_EQ(Value(Wspolnik::okresyZwolnieniaZXML(xml)), Value(okresy));
  // Another element beside the periods is skipped; a text in the date setting's form reads too.
  const platform::Array czytane = Wspolnik::okresyZwolnieniaZXML(
      R"(<?xml version="1.0"?><r><inny powod="L4"/><okresZwolnienia od="02.02.2024" do="09.02.2024"/></r>)");
  ASSERT_EQ(czytane.size(), 1U);
  // Missing attributes take defaults, not an error: without powod the reason is an empty text, and
  // without kod the code is 0.
  EXPECT_EQ(Value(czytane[0].asArray()),
            Value(platform::Array{Value(""), Value(Date::fromYmd(2024, 2, 2)),
                                  Value(Date::fromYmd(2024, 2, 9)), Value(Decimal(0))}));
  // "L4" is kept as it stands, while "Inny" and the unknown "X" both end in the same general
  // wording.
  EXPECT_EQ(Wspolnik::powodOkresuZwolnieniaPelen("L4"), "L4");
  EXPECT_EQ(Wspolnik::powodOkresuZwolnieniaPelen("Inny"), "Inny powód");
  EXPECT_EQ(Wspolnik::powodOkresuZwolnieniaPelen("X"), "Inny powód");
}

// The first four characters decide, and they must be exactly "0511": the longer "051100" still
// counts, while a leading space or another first digit does not.
TEST(OsobaWspolpracujacaTest, KodIPrzynaleznosc) {
  const struct {
    const char* kod;
    bool jest;
  } kody[] = {{"0511", true},  {"051100", true}, {"051200", false},
              {"1511", false}, {" 0511", false}, {"", false}};
  for (const auto& k : kody) EXPECT_EQ(OsobaWspolpracujaca::toOsobaWspolpracujaca(k.kod), k.jest) << k.kod;
  // A person with no PESEL is counted with whatever owner is asked about. Otherwise the two
  // numbers must be equal once the padding spaces are trimmed, so an owner without a number does
  // not match a person who has one.
  const struct {
    const char *wlasciciel, *osoby;
    bool dolicza;
  } pesele[] = {{"80010112345", "", true},
                {"", "", true},
                {"80010112345 ", "80010112345", true},
                {"80010112345", "80010112346", false},
                {"", "80010112345", false}};
  for (const auto& p : pesele)
    EXPECT_EQ(OsobaWspolpracujaca::doliczDo(p.wlasciciel, std::string(p.osoby)), p.dolicza) << p.wlasciciel;
}

class WspolnikTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // A skip raised in the base SetUp only leaves that base method, and this one goes on running.
    // Without the check the company record would be created for a test that is not going to run.
    if (!IsSkipped()) company().createCompanyRecord();
  }
  // Sets the table rows and the company's in-memory owner list together, one row and one list
  // entry for each flag. The tests need both, because the switch's availability follows the list
  // while the switch itself is kept in the rows. An ASSERT failing here ends only this helper, not
  // the test that called it.
  void wlasciciele(const std::vector<bool>& przelaczniki) {
    {
      // The inner block ends this table context before the new rows are appended below.
      platform::KontekstZbioru keep;
      ASSERT_TRUE(keep.otworz("WSPOLNIK"));
      // Going back to the top after each deletion avoids stepping on from a row that no longer
      // exists; the loop ends when no visible row is left.
      for (platform::GoTop(); !platform::Eof(); platform::GoTop()) ASSERT_TRUE(platform::UsunRekord());
    }
    host().oFirma->aWspolnik.clear();
    for (const bool p : przelaczniki) {
      platform::testing::DopiszWiersz(
          "WSPOLNIK", {{kolumny::WSPOLNIK::NAZWISKO, "Nowak"}, {kolumny::WSPOLNIK::INWENT12, p}});
      // An empty entry is enough, since the list serves here only for its length.
      host().oFirma->aWspolnik.push_back({});
    }
  }
  static platform::HostContext& host() { return platform::host(); }
};

// One owner sets the switch in the owner's row; with none or several nothing is written and the
// switch reads true when any owner has it.
TEST_P(WspolnikTest, PrzelacznikGrudniaTylkoJedynegoWlasciciela) {
  // For {true, false} the write of true is ignored, yet the answer is true because the first row
  // has the switch; the write of false is ignored too, so it is still true. For {false} both
  // writes take effect and the answer follows them.
  const struct {
    std::vector<bool> wlasciciele;
    bool dostepny, zapisany, poZapisieFalsz;
  } przypadki[] = {
      {{}, false, false, false},
      {{false}, true, true, false},
      {{true, false}, false, true, true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.wlasciciele.size());
    wlasciciele(p.wlasciciele);
    EXPECT_EQ(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne(), p.dostepny);
    // The order matters, as each call builds on the one before: write true, read without an
    // argument, write false. A call with an argument returns the state after the attempt, not
    // whether the write was made.
    EXPECT_EQ(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(true), p.zapisany);
    EXPECT_EQ(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(), p.zapisany);
    EXPECT_EQ(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(false), p.poZapisieFalsz);
  }
}

// One owner beside a cooperating person keeps the switch in the owner's row, whichever row comes first:
// it was once written into the first row, a cooperating person's, and the owner's was left as it was.
TEST_P(WspolnikTest, PrzelacznikGrudniaWWierszuWlasciciela) {
  const struct {
    bool osobaPierwsza;
    const char *poZapisie, *poZapisieFalsz;
  } przypadki[] = {
      {true, "Nowakowa=N;Nowak=T;", "Nowakowa=N;Nowak=N;"},
      {false, "Nowak=T;Nowakowa=N;", "Nowak=N;Nowakowa=N;"},
  };
  // Reads the rows in table order through a context of its own, so the result shows both which row
  // holds the switch and which row comes first.
  auto przelaczniki = [] {
    std::string wynik;
    platform::KontekstZbioru t;
    EXPECT_TRUE(t.otworz("WSPOLNIK"));
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
      wynik +=
          platform::AllTrim(platform::FieldC(W::NAZWISKO)) + (platform::FieldL(W::INWENT12) ? "=T;" : "=N;");
    return wynik;
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.osobaPierwsza);
    wlasciciele({});
    // "051100" makes Nowakowa a cooperating person, as it begins with "0511"; "051000" does not,
    // so Nowak is the owner.
    const std::vector<platform::testing::Pola> wiersze = {
        {{W::NAZWISKO, "Nowakowa"}, {W::KOD_T_UB, "051100"}},
        {{W::NAZWISKO, "Nowak"}, {W::KOD_T_UB, "051000"}}};
    // When the cooperating person is not to come first, the index runs backwards: with two rows, i
    // = 0 takes row 1 and i = 1 takes row 0.
    for (size_t i = 0; i < wiersze.size(); ++i)
      platform::testing::DopiszWiersz("WSPOLNIK", wiersze[p.osobaPierwsza ? i : wiersze.size() - 1 - i]);
    // Two rows but one list entry: a cooperating person is not counted among the owners here, so
    // the switch stays available.
    host().oFirma->aWspolnik.push_back({});
    EXPECT_TRUE(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(true));
    EXPECT_EQ(przelaczniki(), p.poZapisie);
    EXPECT_TRUE(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia());
    EXPECT_FALSE(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(false));
    EXPECT_EQ(przelaczniki(), p.poZapisieFalsz);
  }
}

// An empty table with one owner counted writes nothing and answers false.
TEST_P(WspolnikTest, PrzelacznikGrudniaPustejTabeli) {
  wlasciciele({});
  host().oFirma->aWspolnik.push_back({});
  // Availability is answered from the company's list, which has one entry, though the table has no
  // row to write to. The count below is 0 because it is taken from the table.
  EXPECT_TRUE(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne());
  EXPECT_FALSE(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(true));
  EXPECT_EQ(Wspolnik::liczbaWspolnikow(), 0);
}

TEST_P(WspolnikTest, DaneZusIFormaPodatku) {
  // With neither Z_NAZWISKO nor Z_IMIE filled, the plain name and PESEL are used and even a filled
  // Z_PESEL is passed over. One of the two is enough to switch to the insurance fields, and then
  // PESEL no longer fills a gap. The document type is kept only when it is 1 or 2 and a document
  // number is present; otherwise the type falls to "P" and the identifier is the PESEL, which may
  // be empty.
  const struct {
    platform::testing::Pola pola;
    const char *nazwisko, *pesel, *typ, *dokument;
  } przypadki[] = {
      {{{W::NAZWISKO, "Nowak"}, {W::PESEL, "80010112345"}, {W::Z_PESEL, "99999999999"}},
       "Nowak",
       "80010112345",
       "P",
       "80010112345"},
      {{{W::Z_IMIE, "Anna"}, {W::Z_RDOK, 2}, {W::Z_DOKUMENT, "PASZ123"}, {W::PESEL, "80010112345"}},
       "",
       "",
       "2",
       "PASZ123"},
      {{{W::Z_IMIE, "Anna"}, {W::Z_RDOK, 2}, {W::PESEL, "80010112345"}}, "", "", "P", ""},
      {{{W::Z_NAZWISKO, "Kos"}, {W::Z_RDOK, 1}, {W::Z_DOKUMENT, "ABC1"}}, "Kos", "", "1", "ABC1"},
      {{{W::Z_NAZWISKO, "Kos"}, {W::Z_RDOK, 3}, {W::Z_DOKUMENT, "ABC1"}}, "Kos", "", "P", ""},
  };
  for (const auto& p : przypadki) {
    // The static getters read the current row of the open table, so the appended row must stay
    // selected until the checks are done; closing it afterwards keeps one case from reading
    // another's row.
    platform::testing::DopiszWierszBiezacy("WSPOLNIK", p.pola);
    EXPECT_EQ(platform::AllTrim(Wspolnik::Z_NAZWISKO()), p.nazwisko);
    EXPECT_EQ(platform::AllTrim(Wspolnik::Z_PESEL()), p.pesel);
    EXPECT_EQ(Wspolnik::Z_RDOK(), p.typ) << p.nazwisko;
    EXPECT_EQ(platform::AllTrim(Wspolnik::Z_DOKUMENT()), p.dokument) << p.nazwisko;
    platform::ZamknijZbior();
  }
  // The record keeps Z_PESEL as stored: no fallback on PESEL.
  platform::testing::DopiszWierszBiezacy("WSPOLNIK", {{W::PESEL, "80010112345"}});
  Wspolnik w;
  w.wczytaj();
  EXPECT_EQ(platform::AllTrim(Wspolnik::Z_DOKUMENT()), "80010112345");
  EXPECT_EQ(w.ZusTypIdentyfikatora(), "P");
  EXPECT_EQ(platform::AllTrim(w.ZusIdentyfikator()), "");
  platform::ZamknijZbior();

  // The company's flags come first for D1FORMA: karta wins over ryczalt, and only with neither set
  // does PIT5L choose between PIT5 (1) and PIT5L (2). D2FORMA returns the stored form when there
  // is one and otherwise the same answer as D1FORMA. So a stored "PIT36" with karta set gives
  // KARTA from the first and PIT36 from the second.
  const struct {
    const char* zapisana;
    bool karta, ryczalt;
    int pit5l;
    const char* forma;
  } formy[] = {{"", false, false, 1, "PIT5"},     {"", false, false, 2, "PIT5L"},
               {"", false, true, 2, "RYCZALT"},   {"PIT36", false, true, 2, "RYCZALT"},
               {"", true, true, 2, "KARTA"},      {"", true, false, 2, "KARTA"},
               {"PIT36", true, false, 1, "KARTA"}};
  for (const auto& f : formy) {
    // The company object is shared by the whole loop, so each case sets all three flags and
    // nothing carries over from the case before.
    host().oFirma->kartaPodatkowa = f.karta;
    host().oFirma->ryczalt = f.ryczalt;
    host().oFirma->pkpir = !f.ryczalt;
    platform::testing::DopiszWierszBiezacy("WSPOLNIK", {{W::D2FORMA, f.zapisana}, {W::PIT5L, f.pit5l}});
    EXPECT_EQ(platform::AllTrim(Wspolnik::D1FORMA()), f.forma);
    EXPECT_EQ(platform::AllTrim(Wspolnik::D2FORMA()), f.zapisana[0] ? f.zapisana : f.forma);
    platform::ZamknijZbior();
  }
}

TEST_P(WspolnikTest, RekordIIdentyfikator) {
  platform::testing::DopiszWierszBiezacy("WSPOLNIK", {{W::NAZWISKO, "Żółć"},
                                                      {W::IMIE, "Łukasz "},
                                                      {W::NIP, "526-000-12 46"},
                                                      {W::PESEL, "80010112345"},
                                                      {W::ULGA_R4P, true},
                                                      {W::POD_OKRES, 3}});
  Wspolnik w;
  w.wczytaj();
  EXPECT_EQ(platform::AllTrim(w.nazwisko), "Żółć");
  EXPECT_TRUE(w.lUlgaDlaRodzin4plus);
  EXPECT_EQ(w.podOkres, 3);
  EXPECT_FALSE(w.mikroRachunek.empty());
  EXPECT_FALSE(w.numerRachunkuSkladkowego.empty());
  // The identifier is normalised for comparison: the NIP loses its dashes and spaces, and the name
  // is surname then first name, in capitals, without Polish diacritics and trimmed. "Żółć" and
  // "Łukasz " therefore become "ZOLC LUKASZ".
  EXPECT_EQ(Value(Wspolnik::IdentyfikatorWspolnika()),
            Value(platform::Array{Value("5260001246"), Value("80010112345"), Value("ZOLC LUKASZ")}));
  EXPECT_EQ(w.init().nazwisko, "");
  platform::ZamknijZbior();
  // A NIP of nine digits gives no account.
  platform::testing::DopiszWierszBiezacy("WSPOLNIK", {{W::NIP, "526000124"}});
  // The same object is read into again, so accounts from the earlier ten-digit NIP must not
  // survive this read.
  EXPECT_EQ(w.wczytaj().mikroRachunek, "");
  EXPECT_EQ(w.numerRachunkuSkladkowego, "");
  platform::ZamknijZbior();
}

TEST_P(WspolnikTest, WspolnikPoIdentyfikatorze) {
  wlasciciele({});
  // The row number returned by the append is what the lookup is expected to answer.
  const long long nowak = platform::testing::DopiszWiersz(
      "WSPOLNIK",
      {{W::NAZWISKO, "Nowak"}, {W::IMIE, "Jan"}, {W::NIP, "5260001246"}, {W::PESEL, "8001011234"}});
  company().createYear(2023);
  const long long kos2023 = platform::testing::DopiszWiersz(
      "WSPOLNIK", {{W::NAZWISKO, "Kos"}, {W::IMIE, "Ewa"}, {W::PESEL, "80010112345"}}, 2023);
  const platform::Array jan{Value("5260001246"), Value(""), Value("NOWAK JAN")};
  const platform::Array ewa{Value(""), Value("80010112345"), Value("KOS EWA")};
  const platform::Array nikt{Value(""), Value(""), Value("NIKT")};
  // The caller has another table open and selected; a lookup must leave that selection as it found
  // it, whether or not it finds the partner.
  platform::KontekstZbioru wolajacy;
  ASSERT_TRUE(wolajacy.otworz("KLIENT"));
  const int obszar = platform::Wybrany();
  // A sought PESEL of ten characters counts as none and matches a row whose PESEL is not eleven long.
  const platform::Array jan10{Value("5260001246"), Value("8001011234"), Value("NOWAK JAN")};
  // Ewa has a row only in 2023, so the same identifier finds nothing in 2024. With the only-row
  // flag, "nikt" still gets Kos's row in 2023, because that table has a single row at this point;
  // without the flag the answer is an empty value.
  const struct {
    std::optional<int> rok;
    const platform::Array& kto;
    bool jedyny;
    Value numer;
  } przypadki[] = {
      {std::nullopt, jan, false, Value(nowak)}, {2024, jan10, false, Value(nowak)},
      {2023, ewa, false, Value(kos2023)},       {2024, ewa, false, Value()},
      {2023, nikt, true, Value(kos2023)},       {2023, nikt, false, Value()},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.kto[2].asText());
    EXPECT_EQ(Wspolnik::znajdzNumerWspolnikaPoIdentyfikatorze({}, p.rok, p.kto, {}, p.jedyny), p.numer);
    EXPECT_EQ(platform::Wybrany(), obszar);
  }
  // The fourth argument is the answer for "not found", in place of the default empty value.
  EXPECT_EQ(Wspolnik::znajdzNumerWspolnikaPoIdentyfikatorze({}, 2024, nikt, Value(-1)), Value(-1));
  // On success the table stays open and selected on the found row, so reading its fields and
  // closing it are left to the caller.
  ASSERT_TRUE(Wspolnik::otworzZbiorWspolnikaPoIdentyfikatorze({}, 2023, ewa));
  EXPECT_NE(platform::Wybrany(), obszar);
  EXPECT_EQ(platform::AllTrim(platform::FieldC(W::IMIE)), "Ewa");
  platform::ZamknijZbior();
  // Two rows, none matching: not found even with the only-row flag, the table closed.
  platform::testing::DopiszWiersz("WSPOLNIK", {{W::NAZWISKO, "Kos"}}, 2023);
  // Selected again so that the check after the failed lookup compares with a known area.
  platform::Wybierz(obszar);
  EXPECT_FALSE(Wspolnik::otworzZbiorWspolnikaPoIdentyfikatorze({}, 2023, nikt, true));
  EXPECT_EQ(platform::Wybrany(), obszar);
}

// Looking a partner up in a year the company has no data of finds no one and makes no such year: the
// years the company offers stay as they were, under its own root folder or one given.
TEST_P(WspolnikTest, SzukanieWRokuBezDanychNieZakladaRoku) {
  wlasciciele({});
  company().createYear(2023);
  platform::testing::DopiszWiersz("WSPOLNIK", {{W::NAZWISKO, "Kos"}, {W::IMIE, "Ewa"}}, 2023);
  const platform::Array ewa{Value(""), Value(""), Value("KOS EWA")};
  std::string korzen = platform::host().KatalogKorzenia;
  // The root folder's path ends with a separator. Dropping it makes "-inny" name a sibling folder
  // instead of one inside the root, and also tests a folder given without the separator.
  korzen.pop_back();
  const std::string inny = korzen + "-inny";
  const struct {
    std::optional<std::string> katalog;
    int rok;
    Value numer;
    std::string folder;  // the year's folder, there before only when found
  } przypadki[] = {
      {std::nullopt, 2030, Value(-1), platform::host().KatalogKorzenia + "2030"},
      {korzen, 2031, Value(-1), platform::host().KatalogKorzenia + "2031"},
      {inny, 2023, Value(-1), inny + "/2023"},
      {korzen, 2023, Value(1), platform::host().KatalogKorzenia + "2023"},
  };
  platform::KontekstZbioru wolajacy;
  ASSERT_TRUE(wolajacy.otworz("KLIENT"));
  const int obszar = platform::Wybrany();
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.folder);
    // The only-row flag is on, the most lenient form of the search, so -1 can come only from the
    // year having no data.
    EXPECT_EQ(Wspolnik::znajdzNumerWspolnikaPoIdentyfikatorze(p.katalog, p.rok, ewa, Value(-1), true),
              p.numer);
    EXPECT_EQ(platform::Wybrany(), obszar);
    // A lookup that created the year while opening its table would leave the folder behind, and
    // this check would show it.
    EXPECT_EQ(std::filesystem::exists(p.folder), p.numer != Value(-1));
  }
}

TEST_P(WspolnikTest, ZmianyWierszaILiczbaWspolnikow) {
  wlasciciele({false, false});
  // Only the third month's list is filled, which must come out at index 2 of the twelve, since
  // January is at index 0.
  platform::testing::DopiszWierszBiezacy("WSPOLNIK", {{W::ZMIANA03, "5=50"}, {W::KOD_T_UB, "051100"}});
  const platform::Array zmiany = Wspolnik::przeczytajZmianyZDBDoTablicy();
  ASSERT_EQ(zmiany.size(), 12U);
  EXPECT_EQ(platform::AllTrim(zmiany[2].asText()), "5=50");
  EXPECT_EQ(platform::AllTrim(zmiany[0].asText()), "");
  // Without the code or the person's number given, both calls take them from the current row. Its
  // PESEL was not filled, so the person is counted with this owner.
  EXPECT_TRUE(OsobaWspolpracujaca::toOsobaWspolpracujaca());
  EXPECT_TRUE(OsobaWspolpracujaca::doliczDo("80010112345"));
  // Rows are counted, the cooperating person's included: two owners and one such person make 3,
  // though the company's list has two entries.
  EXPECT_EQ(Wspolnik::liczbaWspolnikow(), 3);
  platform::ZamknijZbior();
}

// The TEST_P bodies above run only through this instantiation, so it has to name the fixture they
// use.
KSIEGI_BOTH_BACKENDS(WspolnikTest);

}  // namespace
}  // namespace podstawy
