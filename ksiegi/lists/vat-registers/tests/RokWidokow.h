// The company of the VAT register views' tests, on both backends: the register builders' fixture year
// (ksiegi/registers/tests/testdata/rok-2024.txt) and this folder's documents written in, a VAT payer keeping
// the tax book in March 2024, the modal windows of a test, helpers that read what a list shows, and the
// same company with the rates' test server.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/lists/vat-registers/PlanRejestru.h"
#include "ksiegi/registers/tests/RokKsiegi.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/ModalScript.h"
#include "platform/ui/Kolumna.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/rates/KursyEBC.h"
#include "podstawy/rates/tests/SerwerKursow.h"

namespace ksiegi::testy {

class RokWidokow : public RokKsiegiZOknami {
 protected:
  void SetUp() override {
    RokKsiegiZOknami::SetUp();
    if (IsSkipped()) return;
    std::vector<Linia> linie;
    // The builders' year, then this folder's documents of the views (testdata/widoki-2024.txt).
    wczytaj("../../../../registers/tests/testdata/rok-2024.txt", linie);
    wczytaj("widoki-2024.txt", linie);
    for (const Linia& l : linie)
      if (l.rodzaj != "firma" || l.slowa.at(1) == "2024") wpisz(l);
    firma().pkpir = true;
    firma().wVat = true;
    firma().wVatWogole = true;
    platform::host().Ryczalt = false;
    platform::host().Vat_KW = {false, false, false, false};
    podstawy::Ewidencje::EwidencjeAktywne = false;
    podstawy::Ewidencje::PokazNumerEwidencji = std::nullopt;
    podstawy::FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  }
  void TearDown() override {
    if (!IsSkipped()) platform::GOkno().closeAll();
    RokKsiegiZOknami::TearDown();
  }

  // A change of the books a minute later than the last (the clock is fixed): lists refresh on focus.
  void zmianaKsiag() {
    static long long minuty = 0;
    const long long teraz = platform::testing::kTeraz + 60 * ++minuty;
    platform::Clock::set(
        [teraz] { return std::chrono::system_clock::time_point(std::chrono::seconds(teraz)); });
    podstawy::FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  }
  // A posted document of 2024 with the columns given.
  void dokument(const Kolumny& kolumny) { dopisz("DZIENNIK", kolumny, 2024); }

  // The numbers of the documents the list shows, in its order.
  static std::vector<std::string> numery(const PlanRejestru& okno) {
    std::vector<std::string> wynik;
    platform::KontekstZbioru obszar;
    platform::Wybierz(okno.WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
      wynik.push_back(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)));
    return wynik;
  }
  // The footer total of the list's column of that heading; Nil when there is none.
  static platform::Value suma(platform::PROSTAPRZEGLADARKA& p, const std::string& naglowek) {
    const auto& stopka = p.stopka();
    for (size_t i = 0; i < p.columns().size(); ++i)
      if (p.columns()[i]->heading() == naglowek) return stopka[i];
    return {};
  }
  // The cells of each summed column added up row by row over the rows the list shows (by its area's own
  // filter), as the footer once walked them; Nil for the columns not summed.
  static std::vector<platform::Value> sumyKomorek(platform::PROSTAPRZEGLADARKA& p) {
    std::vector<platform::Decimal> sumy(p.columns().size());
    platform::KontekstZbioru obszar;
    platform::Wybierz(p.workArea());
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      for (size_t i = 0; i < sumy.size(); ++i) {
        if (p.columns()[i]->summed()) sumy[i] += p.columns()[i]->evaluate().toNumber();
        platform::Wybierz(p.workArea());
      }
    }
    std::vector<platform::Value> wynik(sumy.size());
    for (size_t i = 0; i < sumy.size(); ++i)
      if (p.columns()[i]->summed()) wynik[i] = platform::Value(sumy[i]);
    return wynik;
  }
  // The footer read anew equals the cells added up, and no row was walked for it.
  static void stopkaToSumaKomorek(platform::PROSTAPRZEGLADARKA& p) {
    const long long przedtem = p.rowsSummed();
    p.refreshFooter();
    const std::vector<platform::Value> stopka = p.stopka();
    EXPECT_EQ(p.rowsSummed(), przedtem) << "the footer walked the rows";
    const std::vector<platform::Value> komorki = sumyKomorek(p);
    for (size_t i = 0; i < komorki.size(); ++i) {
      if (komorki[i].isNil()) continue;
      SCOPED_TRACE(p.columns()[i]->heading());
      EXPECT_EQ(stopka[i].toNumber(), komorki[i].toNumber());
    }
  }
  static std::vector<std::string> naglowki(const platform::PROSTAPRZEGLADARKA& p, size_t od = 0) {
    std::vector<std::string> wynik;
    for (size_t i = od; i < p.columns().size(); ++i) wynik.push_back(p.columns()[i]->heading());
    return wynik;
  }
};

// The views' company asking its euro rates of the rates' test server, none remembered from before.
class RokWidokowZKursami : public RokWidokow {
 protected:
  void SetUp() override {
    RokWidokow::SetUp();
    if (IsSkipped()) return;
    serwer_.ustawienia(serwer_.api());
    podstawy::KursyEBC::wyczyscPamiec();
  }
  podstawy::testy::SerwerKursow serwer_;
};

}  // namespace ksiegi::testy
