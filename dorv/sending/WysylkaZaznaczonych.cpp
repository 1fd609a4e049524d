// The marked invoices sent in one batch session, or one by one, each in a session of its own, resumed as
// WysylkaDorv resumes.
#include "dorv/sending/WysylkaZaznaczonych.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "dorv/client/Dorv.h"
#include "dorv/sending/NaglowekDorv.h"
#include "dorv/sending/WysylkaDorv.h"
#include "dorv/sending/WysylkaWsadowa.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/OknoPostepu.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace dorv {

namespace fs = std::filesystem;
namespace k = kolumny::OBROTYD;

namespace {

constexpr const char* kPrzygotowanie = "Trwa przygotowywanie do wysłania faktur do Dorv";

// The command's folder of files, gone on every way out. Made new every time: a batch packs all the
// folder holds, and a folder a killed run left under a reused name would send its invoices too.
struct FolderWysylki {
  fs::path sciezka;
  FolderWysylki() {
    // mkdtemp writes the chosen name over the six X characters in place, so the template has to be
    // a writable string, and the path is taken from it only after the call succeeded.
    std::string wzor =
        (fs::temp_directory_path() / ("dorv-wysylka-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (mkdtemp(wzor.data()) == nullptr) {
      // A throw here leaves the object unconstructed, so its destructor does not run; no folder
      // exists yet to be removed.
      throw fs::filesystem_error("mkdtemp", wzor, std::error_code(errno, std::generic_category()));
    }
    sciezka = wzor;
  }
  ~FolderWysylki() {
    std::error_code blad;
    // The overload with an error code is used so that a failed removal does not throw out of a
    // destructor.
    fs::remove_all(sciezka, blad);
  }
  // A copy would remove the folder while the other object still uses it.
  FolderWysylki(const FolderWysylki&) = delete;
  FolderWysylki& operator=(const FolderWysylki&) = delete;
};

// The invoice's file in the command's folder. A name another marked invoice took already (numbers that
// differ only in characters a name cannot hold, headers without a UID) gets a counter: a file written over
// would send, and keep under its hash, the other document's invoice.
std::string wolnyPlik(const fs::path& folder, const std::string& nazwa) {
  fs::path plik = folder / nazwa;
  std::error_code blad;
  // The test looks at the disk, so each file must be saved before the next name is asked for. With
  // "FV-1-A.xml" taken, the next invoice of that name gets "FV-1-A-2.xml", then "FV-1-A-3.xml".
  for (int i = 2; fs::exists(plik, blad); ++i) {
    plik = folder / (fs::path(nazwa).stem().string() + "-" + std::to_string(i) + ".xml");
  }
  return plik.string();
}

// An empty code, or one that does not begin with a number, counts as 0 instead of stopping the
// command.
long kodLiczba(const std::string& kod) {
  try {
    return kod.empty() ? 0 : std::stol(kod);
  } catch (const std::exception&) {
    return 0;
  }
}

// The checks of one marked header; false stops the command.
bool sprawdz() {
  // All the fields come from the current row of the selected work area, so the caller has to stand
  // on the marked header.
  const std::string numer = platform::AllTrim(platform::FieldC(k::FAKTURA));
  const std::string sesja = platform::AllTrim(platform::FieldC(k::SES_REF));
  const std::string referencja = platform::AllTrim(platform::FieldC(k::REF_NUM));
  const std::string kod = platform::AllTrim(platform::FieldC(k::DORV_KOD));
  if (!platform::AllTrim(platform::FieldC(k::DORV_REF)).empty()) {
    platform::Niepowodzenie("Faktura " + numer + " została już zarejestrowana w Dorv");
    return false;
  }
  if (platform::AllTrim(platform::FieldC(k::DORV_TYP)) == "OFF") {
    platform::Niepowodzenie("Faktura " + numer + " w trybie OFFLINE nie może być wysłana zbiorczo.");
    return false;
  }
  std::string nadany;
  // A session without a reference means a sending whose result was never written down; a reference
  // without a final status means an invoice still being processed. Either one asks the user. A
  // reference with a final status and no number passes without a question.
  if (!sesja.empty() && referencja.empty()) {
    nadany = " została już wysłana do Dorv i został nadany numer sesji " + sesja + ".";
  } else if (!referencja.empty() && !NaglowekDorv::koncowy(kodLiczba(kod))) {
    nadany = " została już wysłana do Dorv i został nadany numer referencyjny " + referencja + ".";
  }
  if (nadany.empty()) return true;
  std::string pytanie = "Faktura " + numer + nadany + "\r\n\r\n";
  if (!kod.empty()) {
    pytanie += "[" + platform::FieldC(k::DORV_KOD) + "] " + platform::RTrim(platform::FieldC(k::DORV_OPIS)) +
               "\r\n\r\n";
  }
  pytanie +=
      "Kontynuowanie może spowodować zarejestrowanie faktury podwójnie w Dorv lub jej odrzucenie!\r\n"
      "Czy chcesz mimo to wysłać fakturę ponownie?";
  // A "no" to one invoice returns false, which ends the command for all the marked ones.
  return platform::Pytanie(pytanie);
}

}  // namespace

// Only the invoice number has its forbidden characters replaced: "FV/12/24" with the UID "A1"
// gives "FV-12-24-A1.xml".
std::string WysylkaZaznaczonych::nazwaPliku(const std::string& faktura, const std::string& uid) {
  std::string nazwa = platform::AllTrim(faktura);
  for (char& c : nazwa) {
    if (std::string_view("/\\?@:*<>\"").find(c) != std::string_view::npos) c = '-';
  }
  return nazwa + "-" + platform::AllTrim(uid) + ".xml";
}

// Goes through the marked rows twice: first to check them all, then to build their files, so a
// refusal in the checks comes before anything is built or sent. A returned table has one row for
// each marked invoice, even one that was not made or not sent; the caller has to read the rows to
// learn the result.
std::optional<std::vector<WysylkaZaznaczonych::Pozycja>> WysylkaZaznaczonych::wyslij(
    int obszar, const std::function<bool()>& zaznaczony, bool wsadowa) {
  platform::Wybierz(obszar);
  const long long biezacy = platform::RecNo();
  // Puts the work area and its row back on every return, as both passes move them.
  struct Powrot {
    int obszar;
    long long wiersz;
    ~Powrot() {
      platform::Wybierz(obszar);
      if (wiersz > 0) platform::GoTo(wiersz);
    }
  } powrot{obszar, biezacy};

  long long zaznaczone = 0;
  {
    // The block closes the waiting window before the messages and the question below.
    platform::OknoOczekiwania czekaj(kPrzygotowanie);
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      if (!zaznaczony()) continue;
      ++zaznaczone;
      if (!sprawdz()) return std::nullopt;
    }
  }
  if (zaznaczone == 0) {
    platform::Niepowodzenie("Proszę zaznaczyć przynajmniej jedną fakturę do wysłania.");
    return std::nullopt;
  }
  const auto& api = Dorv::oDorv2Api();
  const std::string srodowisko = api && *api ? (*api)->cEnvironment : std::string();
  if (!platform::Pytanie("Czy chcesz wysłać zaznaczone [" + std::to_string(zaznaczone) +
                         "] faktury do Dorv (" + srodowisko + ")?")) {
    return std::nullopt;
  }

  platform::OknoPostepu postep(zaznaczone, kPrzygotowanie);
  if (!wsadowa && (!api || !*api || !(*api)->ensureAuthenticated())) return std::nullopt;
  // Lives until the method returns, as both ways of sending read the files from it. The paths left
  // in the returned rows therefore name files that are already gone.
  const FolderWysylki folder;
  postep.setTitle("Trwa generowanie faktur Dorv");
  std::vector<Pozycja> tabela;
  bool rozneSchematy = false;
  for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
    if (!zaznaczony()) continue;
    // The header's fields are copied before the invoice is built, because building it may leave
    // another table selected.
    Pozycja p;
    p.rok = static_cast<int>(platform::FieldN(k::ROK).toLongLong());
    p.symbol = platform::FieldC(k::SYMBOL);
    p.miesiac = static_cast<int>(platform::FieldN(k::MIESIAC).toLongLong());
    p.numer = platform::FieldN(k::NUMER).toLongLong();
    p.faktura = platform::FieldC(k::FAKTURA);
    const std::string uid = platform::FieldC(k::UID);
    // When no invoice can be made, the row is still added with an empty path, and the later steps
    // pass over it.
    if (auto formularz = WysylkaDorv::stworz(p.rok, p.symbol, p.miesiac, p.numer)) {
      p.plik = wolnyPlik(folder.sciezka, nazwaPliku(p.faktura, uid));
      formularz->zapisz(p.plik);
      p.kodSystemowy = formularz->kodSystemowy;
      p.wersjaSchemy = formularz->wersjaSchemy;
      p.hash = formularz->hash();
      if (platform::Diagnostyka::wlaczona) {
        platform::Diagnostyka::trace(p.wersjaSchemy);
        platform::Diagnostyka::trace(p.kodSystemowy);
      }
      // Comparing with the first row that has a file is enough: rows that all match it match each
      // other. With versions A, A, B the third row sets the flag.
      const Pozycja* pierwszy = nullptr;
      for (const Pozycja& q : tabela) {
        if (!q.plik.empty()) {
          pierwszy = &q;
          break;
        }
      }
      if (pierwszy &&
          (pierwszy->kodSystemowy != p.kodSystemowy || pierwszy->wersjaSchemy != p.wersjaSchemy)) {
        rozneSchematy = true;
      }
    }
    tabela.push_back(std::move(p));
    postep.zrob();
    platform::Wybierz(obszar);  // building an invoice reads other tables
  }
  // Tested after the loop, so the message appears once and nothing has been sent yet; it stops the
  // one by one way too.
  if (rozneSchematy) {
    platform::Niepowodzenie(
        "Nie można w jednej sesji wysłać faktur z różnym kodem systemowym lub wersją schemy.");
    return std::nullopt;
  }

  if (wsadowa) {
    postep.setTitle("Trwa wysyłanie partii faktur do Dorv");
    WysylkaWsadowa::wyslij(tabela, folder.sciezka.string());
    postep.setTitle("Trwa zakańczanie wysyłki");
    return tabela;
  }
  postep.setTitle("Trwa wysyłanie faktur do Dorv");
  // Every file is handed over before the first result is waited for. A sending that stopped leaves
  // the reference empty, so the next loop skips that row while the others go on.
  for (Pozycja& p : tabela) {
    if (!p.plik.empty()) {
      if (const auto w = WysylkaDorv::wyslij(p.rok, p.symbol, p.miesiac, p.numer, p.plik)) {
        p.sesja = w->sesja;
        p.referencja = w->faktura;
      }
    }
    postep.zrob();
  }
  postep.setTitle("Trwa potwierdzanie faktur");
  for (Pozycja& p : tabela) {
    if (!p.referencja.empty()) {
      if (const auto w =
              WysylkaDorv::potwierdz(p.rok, p.symbol, p.miesiac, p.numer, p.plik, p.sesja, p.referencja)) {
        p.kod = w->kod;
        p.opis = w->opis;
        // Without a number the row keeps just the status code and description, and no UPO is
        // fetched.
        if (!w->numer.empty()) {
          p.numerDorv = w->numer;
          // The header's references: a duplicate's original has its own.
          const NaglowekDorv::Stan stan = NaglowekDorv(p.rok, p.symbol, p.miesiac, p.numer).czytaj();
          p.sesja = stan.sesRef;
          p.referencja = stan.refNum;
          // Has to follow the rereading of the header, so that the UPO is asked for under the
          // references that hold the number.
          WysylkaDorv::zachowajUpo(p.rok, p.sesja, p.referencja);
        }
      }
    }
    postep.zrob();
  }
  postep.setTitle("Trwa zakańczanie wysyłki");
  return tabela;
}

}  // namespace dorv
