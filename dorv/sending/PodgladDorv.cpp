// The one-invoice window over WysylkaDorv.
#include "dorv/sending/PodgladDorv.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dorv/client/Dorv.h"
#include "dorv/schemas/DorvFormularz.h"
#include "dorv/schemas/FA_VAT.h"
#include "dorv/sending/DorvQr.h"
#include "dorv/sending/NaglowekDorv.h"
#include "dorv/sending/WysylkaDorv.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/OdczytPliku.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/OknoWyboruPliku.h"
#include "platform/ui/POLEOPISU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/FunkcjeDorv.h"

namespace dorv {

namespace fs = std::filesystem;
namespace k = kolumny::OBROTYD;
using platform::Point;
using platform::Size;

namespace {

constexpr const char* kKlucz = "FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}";
constexpr int kSzerokosc = 790;
constexpr int kWysokosc = 680;

// The invoice number as a file name: the characters a file name cannot hold made "-".
std::string nazwaPliku(const std::string& faktura) {
  std::string nazwa = faktura;
  for (char& c : nazwa) {
    if (std::string_view("/\\?@:*<>\"|").find(c) != std::string_view::npos) c = '-';
  }
  return nazwa;
}

}  // namespace

PodgladDorv::PodgladDorv(int rok, std::string symbol, int miesiac, long long numer,
                         std::function<void()> blokPonowienia)
    : OknoModalne(Size{kSzerokosc, kWysokosc}, kTytul),
      nRok(rok),
      cSymbol(std::move(symbol)),
      nMiesiac(miesiac),
      nNumer(numer),
      blokPonowienia_(std::move(blokPonowienia)) {}

PodgladDorv::~PodgladDorv() {
  if (lRemoveXmlFile_ && !cXmlFileName.empty()) {
    std::error_code blad;
    fs::remove(cXmlFileName, blad);
  }
}

void PodgladDorv::koniec() {
  if (zakonczono_) return;
  zakonczono_ = true;
  if (blokPonowienia_) blokPonowienia_();
}

bool PodgladDorv::init() {
  const std::string symbol = platform::AllTrim(cSymbol);
  if (symbol.empty()) {
    koniec();
    return false;
  }
  static const char* const kSymbole[] = {"FA ", "KFA", "FZ ", "KFZ", "WZ ", "KWZ", "WZ+"};
  if (std::find(std::begin(kSymbole), std::end(kSymbole), cSymbol) == std::end(kSymbole)) {
    platform::Niepowodzenie("Utworzenie faktury Dorv nie jest możliwe dla dokumentu: " + symbol);
    koniec();
    return false;
  }
  std::string kod;
  std::string opis;
  {
    platform::KontekstZbioru q;
    if (!q.zapytanie(kKlucz, {nRok, cSymbol, nMiesiac, nNumer})) {
      platform::Niepowodzenie("Nie można odnaleźć dokumentu");
      koniec();
      return false;
    }
    cFaktura = platform::AllTrim(platform::FieldC(k::FAKTURA));
    cReferenceNumber = platform::AllTrim(platform::FieldC(k::REF_NUM));
    cSessionNumber = platform::AllTrim(platform::FieldC(k::SES_REF));
    cDorvReferenceNumber = platform::AllTrim(platform::FieldC(k::DORV_REF));
    cDorvHash = platform::AllTrim(platform::FieldC(k::DORV_HASH));
    cDorvTyp = platform::AllTrim(platform::FieldC(k::DORV_TYP));
    dDataFakt = platform::FieldD(k::DATA_FAKT);
    kod = platform::AllTrim(platform::FieldC(k::DORV_KOD));
    opis = platform::AllTrim(platform::FieldC(k::DORV_OPIS));
  }
  if (cFaktura.empty()) {
    platform::Niepowodzenie("Brak numeru faktury");
    koniec();
    return false;
  }
  cPlik = (fs::temp_directory_path() / (nazwaPliku(cFaktura) + "-" + std::to_string(::getpid()) + ".xml"))
              .string();
  const std::string katalogRoku = NaglowekDorv(nRok, cSymbol, nMiesiac, nNumer).katalogRoku();
  std::error_code blad;
  const std::string kopia = cDorvReferenceNumber.empty()
                                ? std::string()
                                : DorvFormularz::plikNumeru(katalogRoku, cDorvReferenceNumber);
  // The file kept under its hash is the one to send again, but for an invoice the system refused: that one
  // is built anew from its document, which may have been corrected since.
  const bool odrzucona = cDorvTyp != "OFF" && NaglowekDorv::odrzucony(std::atol(kod.c_str()));
  const std::string poHashu =
      cDorvHash.empty() || odrzucona ? std::string() : Dorv::plikHash(cDorvHash, katalogRoku);
  if (!kopia.empty() && fs::is_regular_file(kopia, blad)) {
    cXmlFileName = kopia;
  } else if (!poHashu.empty() && fs::is_regular_file(poHashu, blad)) {
    cXmlFileName = poHashu;
  } else if (cDorvTyp == "OFF") {
    // An offline invoice is the file that was handed out: a new one would not be that invoice.
    platform::Niepowodzenie("Brak pliku faktury " + cFaktura +
                            " wystawionej w trybie OFFLINE. Nie można jej utworzyć ponownie.");
    koniec();
    return false;
  } else {
    // A file that is gone is built anew, never shown or sent as missing.
    const auto formularz = WysylkaDorv::stworz(nRok, cSymbol, nMiesiac, nNumer);
    if (!formularz) {
      koniec();
      return false;
    }
    formularz->zapisz(cPlik);
    cXmlFileName = cPlik;
    lRemoveXmlFile_ = true;
  }
  const auto xml = platform::CzytajPlikWCalosci(cXmlFileName);
  cHash = xml ? FA_VAT::obliczHash(*xml) : std::string();

  create();
  auto& obszar = drawingArea();
  auto pole = [&](Point miejsce, const char* etykieta, int szerokosc, const std::string& wartosc) {
    obszar.add<platform::Napis>(miejsce, etykieta).create();
    auto& p = obszar.add<platform::POLETEKSTOWE>(Point{miejsce.x + 120, miejsce.y}, Size{szerokosc, 20});
    p.tabStop = false;
    p.create();
    p.UstawDana(wartosc);
    p.disable();
    return &p;
  };
  oReferenceNumber_ = pole(Point{10, kWysokosc - 30}, "Numer referencyjny", 250, cReferenceNumber);
  oDorvReferenceNumber_ = pole(Point{400, kWysokosc - 30}, "Numer Dorv", 250, cDorvReferenceNumber);
  oProcessingCode_ = pole(Point{10, kWysokosc - 55}, "Kod rezultatu", 250, kod);
  oHash_ = pole(Point{400, kWysokosc - 55}, "Skrót", 250, cHash);
  oProcessingDescription_ = pole(Point{10, kWysokosc - 80}, "Opis", 640, opis);
  auto& tekst = obszar.add<platform::POLEOPISU>(Point{10, 45}, Size{kSzerokosc - 20, kWysokosc - 135}, 30);
  tekst.tabStop = false;
  tekst.create();
  tekst.UstawDana(xml.value_or(""));
  tekst.disable();
  auto przycisk = [&](int i, const char* podpis, int ikona, std::function<void()> akcja) {
    auto& b = obszar.add<platform::PrzyciskZIkona>(Point{(kSzerokosc - 5 * 110) / 2 + i * 110, 10},
                                                   Size{100, 25}, podpis, ikona);
    b.activate = std::move(akcja);
    b.create();
    return &b;
  };
  przycisk(0, "Zapisz", 48, [this] { zapisz(); });
  wyslijP_ = przycisk(1, "Wyślij", 80, [this] { wyslij(); });
  potwierdzP_ = przycisk(2, "Potwierdź", 82, [this] { potwierdz(); });
  upoP_ = przycisk(3, "UPO", 7, [this] { upo(); });
  przycisk(4, "Anuluj", 24, [this] { destroy(); })->skrotKlawiszowy(27);
  odswiezPrzyciski();
  oDorvWizualizacja = std::make_unique<DorvWizualizacja>();
  odswiezPodglad();
  show();
  return true;
}

void PodgladDorv::destroy() {
  if (lRemoveXmlFile_ && !cXmlFileName.empty()) {
    std::error_code blad;
    fs::remove(cXmlFileName, blad);
    cXmlFileName.clear();
  }
  oDorvWizualizacja.reset();
  OknoModalne::destroy();
  koniec();
}

void PodgladDorv::odswiezPodglad() {
  if (!oDorvWizualizacja) return;
  const DorvQr kod(nRok, cSymbol, nMiesiac, nNumer, std::nullopt, cHash);
  const std::string etykieta =
      cDorvReferenceNumber.empty() && platform::AllTrim(cDorvTyp) == "OFF" ? "OFFLINE" : cDorvReferenceNumber;
  oDorvWizualizacja->showDorvInvoice(cXmlFileName, etykieta, kod.content());
}

void PodgladDorv::odswiezPrzyciski() {
  const bool zarejestrowana = !cDorvReferenceNumber.empty();
  const bool wyslana = !cReferenceNumber.empty();
  wyslijP_->setEnabled(!zarejestrowana);
  potwierdzP_->setEnabled(!zarejestrowana && wyslana);
  upoP_->setEnabled(zarejestrowana);
}

void PodgladDorv::pokaz(platform::POLETEKSTOWE* pole, const std::string& tekst) {
  pole->enable();
  pole->UstawDana(tekst);
  pole->disable();
}

bool PodgladDorv::zapisz() {
  const auto katalog = platform::OknoWyboruPliku::wybierz("Zapisz fakturę Dorv do pliku...",
                                                          platform::OknoWyboruPliku::Rodzaj::Katalog);
  if (katalog.empty()) return false;
  const std::string nazwa =
      cDorvReferenceNumber.empty() ? fs::path(cPlik).filename().string() : cDorvReferenceNumber + ".xml";
  std::error_code blad;
  fs::copy_file(cXmlFileName, fs::path(katalog.front()) / nazwa, fs::copy_options::overwrite_existing, blad);
  if (blad) {
    platform::Niepowodzenie("Nie można zapisać pliku " + (fs::path(katalog.front()) / nazwa).string());
    return false;
  }
  return true;
}

void PodgladDorv::wyslij() {
  const auto& ustawienia = platform::host().oUstawieniaFirmy;
  if (!podstawy::FunkcjeDorv::wlaczony()) {
    platform::Niepowodzenie(
        "Nie włączono wysyłania faktur do Dorv. Ustawienie to możesz zmienić w "
        "Administracja\\Ustawienia\\Opcje -> Magazyn i sprzedaż\\Dorv");
    return;
  }
  if (!podstawy::FunkcjeDorv::obowiazuje(dDataFakt)) {
    const platform::Value od =
        ustawienia ? ustawienia->pobierz(platform::ustawienia::DORV_DATA) : platform::Value();
    platform::Niepowodzenie(
        "Data przystąpienia do Dorv " +
        (od.isDate() ? platform::FormatujDate(od.asDate(), "DD.MM.RRRR") : std::string()) +
        " jest późniejsza niż data faktury. Ustawienie to możesz zmienić w "
        "Administracja\\Ustawienia\\Opcje -> Magazyn i sprzedaż\\Dorv");
    return;
  }
  if (platform::Date::today() < dDataFakt &&
      !platform::Pytanie(
          "Data wystawienia faktury wskazuje na dzień przyszły.\r\n\r\nZgodnie z zasadami Dorv "
          "wysyłka takiego dokumentu zakończy się błędem.\r\n\r\nCzy chcesz kontynuować?")) {
    return;
  }
  const auto& api = Dorv::oDorv2Api();
  if (!api || !*api || !(*api)->ensureAuthenticated()) return;
  if (!platform::Pytanie("Czy chcesz wysłać fakturę " + cFaktura + " do Dorv (" + (*api)->cEnvironment +
                         ")?"))
    return;
  platform::OknoOczekiwania czekaj("Trwa wysyłanie faktury do Dorv...");
  const auto wyslana = WysylkaDorv::wyslij(nRok, cSymbol, nMiesiac, nNumer, cXmlFileName);
  if (!wyslana) return;
  cSessionNumber = wyslana->sesja;
  cReferenceNumber = wyslana->faktura;
  pokaz(oReferenceNumber_, cReferenceNumber);
  potwierdz(wyslana->sesja, wyslana->faktura);
}

void PodgladDorv::potwierdz(const std::optional<std::string>& sesja,
                            const std::optional<std::string>& faktura) {
  const std::string s = sesja.value_or(cSessionNumber);
  const std::string f = faktura.value_or(oReferenceNumber_->PobierzDana().toText());
  if (s.empty()) {
    platform::Niepowodzenie("Brak numeru referencyjnego sesji");
    return;
  }
  if (f.empty()) {
    platform::Niepowodzenie("Brak numeru referencyjnego faktury");
    return;
  }
  const auto& api = Dorv::oDorv2Api();
  if (!api || !*api || !(*api)->ensureAuthenticated()) return;
  const auto wynik = WysylkaDorv::potwierdz(nRok, cSymbol, nMiesiac, nNumer, cXmlFileName, s, f);
  if (!wynik) return;
  if (!wynik->numer.empty()) {
    cDorvReferenceNumber = wynik->numer;
    // A duplicate's original has its own session and reference: the header's are the ones to use.
    const NaglowekDorv::Stan stan = NaglowekDorv(nRok, cSymbol, nMiesiac, nNumer).czytaj();
    cSessionNumber = stan.sesRef;
    cReferenceNumber = stan.refNum;
    pokaz(oReferenceNumber_, cReferenceNumber);
    odswiezPodglad();
  }
  const std::string kod = wynik->kod == 0 ? std::string() : NaglowekDorv::kod(wynik->kod);
  pokaz(oDorvReferenceNumber_, cDorvReferenceNumber);
  pokaz(oProcessingCode_, kod);
  pokaz(oProcessingDescription_, wynik->opis);
  if (!cDorvReferenceNumber.empty()) {
    platform::Powiadomienie("Faktura " + cFaktura + " została wysłana do Dorv i oznaczona numerem: \r\n\r\n" +
                            cDorvReferenceNumber);
  } else if (NaglowekDorv::odrzucony(wynik->kod)) {
    // Refused is no invoice sent: it is told as the failure it is.
    platform::Niepowodzenie("Faktura " + cFaktura + " została odrzucona przez Dorv.\r\n\r\n[" + kod + "] " +
                            wynik->opis);
  } else if (!kod.empty()) {
    platform::Powiadomienie("Faktura " + cFaktura +
                            " została wysłana do Dorv ale nie jest potwierdzona.\r\n\r\n[" + kod + "] " +
                            wynik->opis);
  } else {
    platform::Powiadomienie("Faktura " + cFaktura +
                            " została wysłana do Dorv ale nie jest jeszcze potwierdzona.");
  }
  odswiezPrzyciski();
}

void PodgladDorv::upo() {
  if (cDorvReferenceNumber.empty()) {
    platform::Niepowodzenie("Brak numeru Dorv");
    return;
  }
  const NaglowekDorv::Stan stan = NaglowekDorv(nRok, cSymbol, nMiesiac, nNumer).czytaj();
  if (!stan.jest) return;
  WysylkaDorv::upo(stan.sesRef, stan.refNum);
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PodgladDorv")
        .creates([](int rok, const std::string& symbol, int miesiac, long long numer) {
          auto okno = std::make_shared<PodgladDorv>(rok, symbol, miesiac, numer);
          okno->init();
          return okno;
        })
        .method("zapisz", &PodgladDorv::zapisz)
        .method("wyslij", &PodgladDorv::wyslij)
        .method("potwierdz", &PodgladDorv::potwierdz)
        .method("upo", &PodgladDorv::upo)};

}  // namespace

}  // namespace dorv
