// The company of the journal tests, on both backends: a VAT payer keeping the tax book, March 2024 as
// the accounting period, settings kept in USTAW, a test's modal windows, a short wait for a busy network
// section, and stand-ins for the entry editor's classes that record how they were opened.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/ports/EdycjaDziennika.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/EdycjaZaksiegowanegoDokumentu.h"
#include "ksiegi/ports/KlonowanieWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DaneFirmy.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/SekcjaSieciowa.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ModalScript.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoZZalacznikami.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/tests/OknaTestowe.h"

namespace ksiegi::testy {

using platform::testing::Pola;

// The entry editor as the stand-ins make it: records the class and row it was opened on, and keeps the
// files attached to it as the editor files them.
class EdytorNagrany : public podstawy::testy::EdytorTestowy, public platform::OknoZZalacznikami {
 public:
  EdytorNagrany(std::string klasa, const std::string& tytul, int obszar, long long rekord)
      : EdytorTestowy(tytul, obszar, rekord), klasa(std::move(klasa)) {
    numer = platform::AllTrim(obszar > 0 ? platform::FieldC(kolumny::DZIENNIK::NUMER_DOK) : "");
    storno = obszar > 0 && platform::IsFieldVar(kolumny::DZIENNIK::STORNO) &&
             platform::FieldL(kolumny::DZIENNIK::STORNO);
    dodajZalaczniki(*this, {}, "Dokumenty", true, [n = numer] { return n.empty() ? "NOWY" : n; });
  }
  std::string className() const override { return klasa; }
  std::string klasa;
  std::string numer;      // the document the editor was opened on
  bool storno = false;    // and its storno mark
  std::string klonowany;  // the document a clone was filled from
};

class FirmaDziennika : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    platform::host().oUstawieniaFirmy =
        std::make_shared<platform::UstawieniaFirmy>(std::make_shared<platform::UstawieniaWTabeli>());
    firma().pkpir = true;
    firma().wVat = true;
    firma().wVatWogole = true;
    platform::host().Ryczalt = false;
    podstawy::Ewidencje::EwidencjeAktywne = false;
    podstawy::Ewidencje::PokazNumerEwidencji = std::nullopt;
    platform::SekcjaSieciowa::ustawCzasOczekiwania(std::chrono::milliseconds(100));
    // The stamp lives for the process: every test starts from the fixture's clock, whatever ran before.
    podstawy::FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
    zakres_.emplace(okna_);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      dziennik_.reset();
      zakres_.reset();
      platform::GOkno().closeAll();
    }
    FirmaTestowa::TearDown();
  }

  platform::ModalScript& okna() { return *okna_; }

  // A posted document of the accounting year (or of the year given); its record number.
  long long dokument(const std::string& numer, const platform::testing::Pola& pola, int rok = 0) {
    Pola wiersz{{kolumny::DZIENNIK::NUMER_DOK, numer}};
    for (const auto& p : pola) wiersz.push_back(p);
    return platform::testing::DopiszWiersz("DZIENNIK", wiersz, rok);
  }

  PlanDziennika& dziennik() {
    if (!dziennik_) {
      dziennik_ = std::make_shared<PlanDziennika>();
      EXPECT_TRUE(dziennik_->init());
    }
    return *dziennik_;
  }
  void zamknijDziennik() {
    if (dziennik_) dziennik_->destroy();
    dziennik_.reset();
  }
  // The numbers of the documents the journal shows, in its order.
  std::vector<std::string> numery() {
    std::vector<std::string> wynik;
    platform::KontekstZbioru obszar;
    platform::Wybierz(dziennik().WorkSpace);
    const long long biezacy = platform::RecNo();
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      wynik.push_back(platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)));
    }
    if (biezacy != 0) platform::GoTo(biezacy);
    return wynik;
  }
  // Makes the document of that number the journal's current row.
  void naWierszu(const std::string& numer) {
    platform::KontekstZbioru obszar;
    platform::Wybierz(dziennik().WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      if (platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK)) == numer) {
        ASSERT_TRUE(dziennik().Przegladarka->idzDoRekordu(platform::RecNo()));
        return;
      }
    }
    FAIL() << "brak dokumentu " << numer;
  }
  // A column of a table's rows of the year, for the rows whose NUMER_DOK is that number.
  std::vector<platform::Value> kolumna(const std::string& tabela, const std::string& numer,
                                       const std::string& pole, int rok = 2024) {
    std::vector<platform::Value> wynik;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM " + tabela + " WHERE ROK={1} AND NUMER_DOK={2}", {rok, numer})) {
      while (q.nastepny()) wynik.push_back(platform::FieldGet(pole));
    }
    return wynik;
  }
  int ile(const std::string& tabela, int rok = 2024) {
    int n = 0;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM " + tabela + " WHERE ROK={1}", {rok})) {
      while (q.nastepny()) ++n;
    }
    return n;
  }

  std::vector<EdytorNagrany*> edytory;  // every stand-in editor made, in order

 private:
  std::shared_ptr<EdytorNagrany> edytor(const std::string& klasa, const std::optional<std::string>& tytul,
                                        std::optional<int> obszar, std::optional<long long> rekord) {
    auto e =
        std::make_shared<EdytorNagrany>(klasa, tytul.value_or(""), obszar.value_or(0), rekord.value_or(0));
    edytory.push_back(e.get());
    return e;
  }
  std::shared_ptr<platform::ModalScript> okna_ = std::make_shared<platform::ModalScript>();
  std::optional<platform::FrontEndScope> zakres_;
  std::shared_ptr<PlanDziennika> dziennik_;
  platform::ClassRegistrar edycjaWpisu_{
      platform::ClassDef(ports::EdycjaWpisu::klasa)
          .creates(
              ports::EdycjaWpisu::nowy,
              [this](const std::optional<std::string>& t, std::optional<int> o, std::optional<long long> r) {
                return std::static_pointer_cast<platform::OknoEdycji>(edytor("EdycjaWpisu", t, o, r));
              })
          .classMethod(ports::EdycjaWpisu::usunZalaczniki, [] {})
          .method(ports::KlonowanieWpisu::wypelnijDoKlonowania,
                  [](EdytorNagrany& e, int obszar, long long rekord) {
                    platform::KontekstZbioru k;
                    platform::Wybierz(obszar);
                    platform::GoTo(rekord);
                    e.klonowany = platform::AllTrim(platform::FieldC(kolumny::DZIENNIK::NUMER_DOK));
                  })};
  platform::ClassRegistrar edycjaZaksiegowanego_{
      platform::ClassDef(ports::EdycjaZaksiegowanegoDokumentu::klasa)
          .creates(
              ports::EdycjaZaksiegowanegoDokumentu::nowy,
              [this](const std::optional<std::string>& t, std::optional<int> o, std::optional<long long> r) {
                return std::static_pointer_cast<platform::OknoEdycji>(
                    edytor("EdycjaZaksiegowanegoDokumentu", t, o, r));
              })};
  platform::ClassRegistrar podglad_{
      platform::ClassDef(ports::EdycjaDziennika::klasa)
          .creates(ports::EdycjaDziennika::nowy, [this](const std::optional<std::string>& t,
                                                        std::optional<int> o, std::optional<long long> r) {
            return std::static_pointer_cast<platform::OknoEdycji>(edytor("EdycjaDziennika", t, o, r));
          })};
  platform::ClassRegistrar podgladZOdksiegowaniem_{
      platform::ClassDef(ports::EdycjaDziennika::klasaZOdksiegowaniem)
          .creates(
              ports::EdycjaDziennika::nowyZOdksiegowaniem,
              [this](const std::optional<std::string>& t, std::optional<int> o, std::optional<long long> r) {
                return std::static_pointer_cast<platform::OknoEdycji>(
                    edytor("EdycjaDziennikaZMozliwosciaOdksiegowania", t, o, r));
              })};
};

}  // namespace ksiegi::testy
