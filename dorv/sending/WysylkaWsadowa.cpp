// One batch session for the marked invoices, its headers written as the session goes.
#include "dorv/sending/WysylkaWsadowa.h"

#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "dorv/client/Dorv.h"
#include "dorv/client/Dorv2Response.h"
#include "dorv/schemas/DorvFormularz.h"
#include "dorv/sending/DuplikatDorv.h"
#include "dorv/sending/NaglowekDorv.h"
#include "dorv/sending/WysylkaDorv.h"
#include "dorv/sending/ZapisPlikuWysylki.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/services/OdczytPliku.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace dorv {

namespace fs = std::filesystem;
namespace k = kolumny::OBROTYD;
using Pozycja = WysylkaZaznaczonych::Pozycja;

namespace {

constexpr std::chrono::seconds kOdstep{5};  // between two questions to the system
constexpr int kPytaniaDoPytania = 6;        // requests before the user is asked whether to wait on

// The archive, gone on every way out.
struct Archiwum {
  fs::path sciezka;
  Archiwum() {
    static int licznik = 0;
    sciezka = fs::temp_directory_path() /
              ("batch-" + std::to_string(::getpid()) + "-" + std::to_string(++licznik) + ".zip");
  }
  ~Archiwum() {
    std::error_code blad;
    fs::remove(sciezka, blad);
  }
  Archiwum(const Archiwum&) = delete;
  Archiwum& operator=(const Archiwum&) = delete;
};

NaglowekDorv naglowek(const Pozycja& p) { return {p.rok, p.symbol, p.miesiac, p.numer}; }

long kodLiczby(const std::string& kod) {
  try {
    return kod.empty() ? 0 : std::stol(kod);
  } catch (const std::exception&) {
    return 0;
  }
}

// The writes of several headers as one: all of them land, or none (the failure told).
bool razem(const std::function<void()>& zapisy) {
  try {
    platform::Transakcja transakcja;
    zapisy();
    transakcja.commit();
    return true;
  } catch (const platform::DataError& e) {
    platform::Niepowodzenie(std::string("Stan wysyłanych faktur w Dorv nie został zapisany.\r\n") + e.what());
    return false;
  }
}

// The session's status, written into every header that went, in one transaction; false when it did not
// answer.
bool zapiszStatus(std::vector<Pozycja>& tabela, Dorv2Api& api, const std::string& sesja, long& kod,
                  std::string& opis) {
  const auto status = api.GetSessionStatus(sesja);
  if (!status) {
    kod = 0;
    opis.clear();
    return false;
  }
  kod = status->nStatusCode;
  opis = status->cStatusDescription;
  for (Pozycja& p : tabela) {
    p.kod = kod;
    p.opis = opis;
  }
  razem([&] {
    for (const Pozycja& p : tabela) {
      if (p.plik.empty()) continue;
      naglowek(p).zapiszGdySesja(sesja, {{&k::DORV_KOD, NaglowekDorv::kod(kod)},
                                         {&k::DORV_OPIS, platform::Utf8Substr(opis, 0, 254)}});
    }
  });
  return true;
}

// A document handed over before (a sending cut short, or its answer lost) is asked of the system, never
// sent again unasked: by its reference, or by its file's hash in the session's list. True when the
// system holds it (the row then has what the system said) or could not tell (it waits for a later run).
bool wznow(Pozycja& p, Dorv2Api& api) {
  const NaglowekDorv n = naglowek(p);
  const NaglowekDorv::Stan stan = n.czytaj();
  if (stan.sesRef.empty() || stan.zarejestrowana()) return false;
  std::string referencja = stan.refNum;
  if (referencja.empty()) {
    if (stan.dorvHash.empty()) return false;
    const auto lista = api.GetSessionInvoices(stan.sesRef);
    if (!lista) {
      // Not known whether the system took it: never sent again unasked.
      platform::Niepowodzenie("Nie można sprawdzić, czy Dorv przyjął fakturę " +
                              platform::AllTrim(p.faktura) + " w sesji " + stan.sesRef +
                              ". Faktura nie została wysłana ponownie; spróbuj później.");
      return true;
    }
    for (const auto& f : *lista) {
      if (f && f->cInvoiceHash == stan.dorvHash) referencja = platform::AllTrim(f->cReferenceNumber);
    }
    if (referencja.empty()) return false;  // not there: the invoice goes in this batch
    n.zapiszGdySesja(stan.sesRef, {{&k::REF_NUM, referencja}});
  } else if (NaglowekDorv::odrzucony(kodLiczby(stan.dorvKod))) {
    return false;
  }
  const auto wynik =
      WysylkaDorv::potwierdz(p.rok, p.symbol, p.miesiac, p.numer, p.plik, stan.sesRef, referencja);
  if (!wynik) return true;                                // asked, not answered: not sent again now
  if (NaglowekDorv::odrzucony(wynik->kod)) return false;  // refused: it may go again
  const NaglowekDorv::Stan po = n.czytaj();
  p.sesja = po.sesRef;
  p.referencja = po.refNum;
  p.numerDorv = wynik->numer;
  p.kod = wynik->kod;
  p.opis = wynik->opis;
  if (!p.numerDorv.empty()) WysylkaDorv::zachowajUpo(p.rok, p.sesja, p.referencja);
  return true;
}

}  // namespace

bool WysylkaWsadowa::spakuj(const std::string& folder, const std::string& archiwum) {
  int blad = 0;
  zip_t* zip = zip_open(archiwum.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
  if (zip == nullptr) return false;
  bool wszystkie = true;
  std::error_code bladListy;
  for (const auto& wpis : fs::directory_iterator(folder, bladListy)) {
    if (!wpis.is_regular_file() || wpis.path().extension() != ".xml") continue;
    zip_source_t* zrodlo = zip_source_file(zip, wpis.path().c_str(), 0, -1);
    if (zrodlo == nullptr ||
        zip_file_add(zip, wpis.path().filename().c_str(), zrodlo, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      if (zrodlo != nullptr) zip_source_free(zrodlo);
      wszystkie = false;
    }
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    return false;
  }
  return wszystkie && !bladListy;
}

void WysylkaWsadowa::wyslij(std::vector<Pozycja>& tabela, const std::string& folder) {
  const auto& api = Dorv::oDorv2Api();
  if (!api || !*api) return;
  for (Pozycja& p : tabela) {
    if (!p.plik.empty() && wznow(p, **api)) {
      std::error_code blad;
      fs::remove(p.plik, blad);
      p.plik.clear();
    }
  }
  const Pozycja* pierwsza = nullptr;
  for (const Pozycja& p : tabela) {
    if (!p.plik.empty()) {
      pierwsza = &p;
      break;
    }
  }
  if (pierwsza == nullptr) return;
  const Archiwum archiwum;
  if (!spakuj(folder, archiwum.sciezka.string())) {
    std::error_code blad;
    platform::Niepowodzenie(fs::exists(archiwum.sciezka, blad)
                                ? "Nie spakowano wszystkich plików. Wysyłka została przerwana."
                                : "Nie mogę utworzyć pliku ZIP. Wysyłka została przerwana.");
    return;
  }
  const auto otwarta =
      (*api)->OpenBatchSession(pierwsza->kodSystemowy, pierwsza->wersjaSchemy, archiwum.sciezka.string());
  if (!otwarta || otwarta->empty()) return;
  const std::string& sesja = *otwarta;
  const std::string srodowisko = Dorv::environmentShort();

  // Before the package goes: each header names this session and the hash of its file, kept under that
  // hash, so that a sending cut short is found in this session's list and never sent again unasked. All
  // the headers at once: a sending cut short here leaves none of them named.
  for (const Pozycja& p : tabela) {
    if (p.plik.empty()) continue;
    if (auto tresc = platform::CzytajPlikWCalosci(p.plik))
      zapiszPlikWysylki(Dorv::plikHash(p.hash, naglowek(p).katalogRoku()), *tresc);
  }
  const bool nazwane = razem([&] {
    for (const Pozycja& p : tabela) {
      if (p.plik.empty()) continue;
      naglowek(p).zapisz({{&k::SES_REF, sesja},
                          {&k::DORV_ENV, srodowisko},
                          {&k::DORV_HASH, p.hash},
                          {&k::DORV_DATA, platform::Date::today()},
                          {&k::REF_NUM, std::string()},
                          {&k::DORV_KOD, std::string()},
                          {&k::DORV_OPIS, std::string()}});
    }
  });
  if (!nazwane) return;  // nothing goes that its header would not find again
  if ((*api)->UploadBatchSession() != true) {
    // A package not handed over whole is never processed (the session is not closed): unless the system
    // says otherwise, its invoices count as not sent.
    long kod = 0;
    std::string opis;
    const bool odpowiedzial = zapiszStatus(tabela, **api, sesja, kod, opis);
    if (odpowiedzial && kod >= 100 && kod < 200) {
      razem([&] {
        for (const Pozycja& p : tabela) {
          if (p.plik.empty()) continue;
          naglowek(p).zapiszGdySesja(sesja, {{&k::SES_REF, std::string()},
                                             {&k::DORV_HASH, std::string()},
                                             {&k::DORV_KOD, std::string()},
                                             {&k::DORV_OPIS, std::string()}});
        }
      });
    }
    return;
  }
  for (Pozycja& p : tabela) p.sesja = sesja;
  (*api)->CloseBatchSession(sesja);
  platform::Clock::wait(kOdstep);

  long kod = 0;
  std::string opis;
  for (int licznik = 1; licznik <= kPytaniaDoPytania; ++licznik) {
    zapiszStatus(tabela, **api, sesja, kod, opis);
    if (NaglowekDorv::koncowy(kod)) break;
    if (licznik == kPytaniaDoPytania &&
        platform::Pytanie("Partia faktura nie została jeszcze przetworzona.\r\n\r\nOstatni stan:\r\n[" +
                          std::to_string(kod) + "] " + opis + "\r\n\r\nCzy chcesz czekać dalej?")) {
      licznik = 1;
    }
    platform::Clock::wait(kOdstep);
  }

  const auto lista = (*api)->GetSessionInvoices(sesja);
  if (!lista) return;
  for (Pozycja& p : tabela) {
    if (p.plik.empty()) continue;
    const Dorv2SessionInvoice* znaleziona = nullptr;
    for (const auto& f : *lista) {
      if (f && f->cInvoiceHash == p.hash) znaleziona = f.get();  // a later one of the same hash wins
    }
    if (znaleziona == nullptr) continue;
    p.referencja = znaleziona->cReferenceNumber;
    p.numerDorv = platform::AllTrim(znaleziona->cDorvNumber);
    p.kod = znaleziona->nStatusCode;
    p.opis = znaleziona->cStatusDescription;
    const NaglowekDorv n = naglowek(p);
    NaglowekDorv::Pola pola;
    if (p.numerDorv.empty() && p.kod == DuplikatDorv::kKod) {
      // The original holds the same file: the document is that invoice, under its session and reference.
      if (const auto o = DuplikatDorv::oryginal(**api, p.opis, p.hash, n.etykieta())) {
        p.sesja = o->sesja;
        p.referencja = o->referencja;
        p.numerDorv = o->numer;
        p.kod = o->kod;
        p.opis = o->opis;
        pola.emplace_back(&k::SES_REF, p.sesja);
      }
    }
    pola.insert(pola.end(), {{&k::DORV_REF, p.numerDorv},
                             {&k::DORV_KOD, NaglowekDorv::kod(p.kod)},
                             {&k::DORV_OPIS, platform::Utf8Substr(p.opis, 0, 254)},
                             {&k::REF_NUM, p.referencja}});
    if (!p.numerDorv.empty()) {
      // The copy under the number is of the file that went, where the correction writer reads it.
      if (auto tresc = platform::CzytajPlikWCalosci(p.plik))
        zapiszPlikWysylki(DorvFormularz::plikNumeru(n.katalogRoku(), p.numerDorv), *tresc);
      pola.emplace_back(&k::DORV_TYP, std::string("   "));
    }
    if (!n.zapiszGdySesja(sesja, pola)) {
      p.numerDorv.clear();  // not written here (a failure told, or another sender's): not claimed
      continue;
    }
    if (!p.numerDorv.empty()) WysylkaDorv::zachowajUpo(p.rok, p.sesja, p.referencja);
  }
}

}  // namespace dorv
