// The import from the national e-invoice system: the invoices of a range of invoicing dates listed,
// each kept as an XML file under its e-invoice number (a file already there is read, not fetched again)
// and staged by the e-invoice reader; the notice counts invoices, not rows.
#include <cctype>
#include <filesystem>
#include <memory>

#include "dorv/ports/DorvImport.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/ports/CzytnikiImportu.h"
#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/ZapisPliku.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace fs = std::filesystem;
namespace api = dorv::ports::DorvImport;
using platform::Date;
using platform::Point;
using platform::Size;
using platform::Value;

// Walks the number against kWzor position by position, 35 characters in all. Hexadecimal digits
// pass in either case, and the eight digits of the day are not checked as a calendar date. The
// import builds a file name from the number, so the pattern also keeps slashes and dots out of the
// path.
bool PlanImportowania::numerDorvPoprawny(const std::string& numer) {
  // The system's number: the seller's tax number, the day, twelve and two hexadecimal digits.
  static constexpr std::string_view kWzor = "9999999999-99999999-XXXXXXXXXXXX-XX";
  // Equal lengths keep kWzor[i] in range below; an empty number is refused here.
  if (numer.size() != kWzor.size()) return false;
  for (size_t i = 0; i < numer.size(); ++i) {
    // The cast matters: std::isdigit and std::isxdigit are undefined for a negative char, such as
    // a byte of a UTF-8 letter.
    const unsigned char c = static_cast<unsigned char>(numer[i]);
    if (kWzor[i] == '-' && c != '-') return false;
    if (kWzor[i] == '9' && !std::isdigit(c)) return false;
    if (kWzor[i] == 'X' && !std::isxdigit(c)) return false;
  }
  return true;
}

std::string PlanImportowania::komunikatDorv(int zaimportowane, int wszystkie) {
  // Zero is answered before the comparison, so an empty list (0 of 0) never reads as a full
  // success.
  if (zaimportowane == 0) return "Nie zaimportowano żadnej faktury.";
  const std::string n = std::to_string(zaimportowane);
  if (zaimportowane == wszystkie) {
    const int d = zaimportowane % 10, s = zaimportowane % 100;
    // The Polish plural: 2 to 4 as the last digit take "faktury", except 12 to 14. So 22 gives
    // "faktury", while 12, 112 and 21 give "faktur".
    const bool kilka = d >= 2 && d <= 4 && !(s >= 12 && s <= 14);
    return "Zaimportowano " + n + (zaimportowane == 1 ? " fakturę" : kilka ? " faktury" : " faktur");
  }
  return "Zaimportowano " + n + " z " + std::to_string(wszystkie) +
         (zaimportowane == 1 ? " faktury. Proszę sprawdzić zawartość."
                             : " faktur. Proszę sprawdzić zawartość.") +
         "\r\n\r\nUwaga!\r\nFaktury, które już są w systemie w \"Zestawieniu faktur\", \"Wprowadzaniu "
         "dokumentów "
         "księgowych\", \"Ewidencji dokumentów zaksięgowanych\" lub \"Importowaniu dokumentów\" nie są "
         "ponownie "
         "importowane.";
}

void PlanImportowania::ImportujZDorv() {
  platform::OknoModalne okno(Size{340, 195}, "Wybierz zakres", this);
  okno.create();
  auto& o = okno.drawingArea();
  o.add<platform::Napis>(Point{10, 165}, "Zakres").create();
  // y grows upwards here: from -15 with a height of 200 the field's top is at 185, level with its
  // label.
  auto& zakres = o.add<platform::PoleZwijane>(Point{130, 165 - 180}, Size{200, 200});
  zakres.create();
  zakres.addItem("faktury kosztowe", Value("Subject2"));
  zakres.addItem("faktury sprzedażowe", Value("Subject1"));
  zakres.UstawDana(Value("Subject2"));
  auto& pomijaj =
      o.add<platform::POLEZAZNACZENIA>(Point{10, 135}, "Pomijaj dokumenty wprowadzone już do systemu");
  pomijaj.create();
  pomijaj.UstawDana(Value(true));
  o.add<platform::Napis>(Point{10, 105}, "Data faktur").create();
  const auto& h = platform::host();
  o.add<platform::Napis>(Point{10, 75}, "Od").create();
  auto& od = o.add<platform::POLEDATY>(Point{130, 75});
  od.create();
  od.UstawDana(Value(Date::fromYmd(h.RokKsiegowy, h.MiesiacKsiegowy, 1)));
  o.add<platform::Napis>(Point{10, 45}, "Do").create();
  auto& doDnia = o.add<platform::POLEDATY>(Point{130, 45});
  doDnia.create();
  // The last day of the accounting month is the first of the next month less one day. For
  // December, 12 % 12 + 1 gives January and the year goes up by one, so the result is 31 December.
  doDnia.UstawDana(Value(Date::fromYmd(h.MiesiacKsiegowy == 12 ? h.RokKsiegowy + 1 : h.RokKsiegowy,
                                       h.MiesiacKsiegowy % 12 + 1, 1) +
                         -1));
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{65, 15}, Size{100, 25}, "OK", 9);
  // Captures the controls by reference, so it may run only while this method's locals live. A
  // refused range returns early and leaves the window open for correction.
  ok.activate = [&] {
    const Date a = od.PobierzDana().toDate(), b = doDnia.PobierzDana().toDate();
    if (a > b) {
      platform::Niepowodzenie("Wybrano zły zakres dat");
      return;
    }
    // The ends may lie at most 100 days apart: from 1 January of a common year, 11 April passes
    // and 12 April is refused.
    if (a + 100 < b) {
      platform::Niepowodzenie("Zbyt szeroki zakres dat.");
      return;
    }
    ImportujZDorv(zakres.PobierzDana().toText(), pomijaj.PobierzDana().toLogical(), a, b);
    okno.destroy();
  };
  ok.create();
  auto& anuluj = o.add<platform::PrzyciskZIkona>(Point{175, 15}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&okno] { okno.destroy(); };
  anuluj.create();
  okno.show();
}

// Every listed invoice counts in wszystkie, but only a staged one in zaimportowane. With five
// listed, one already known and one not fetched, the notice says 3 of 5. A failure on one invoice
// does not stop the rest.
int PlanImportowania::ImportujZDorv(const std::string& podmiot, bool pomijaj, Date od, Date doDnia) {
  const auto& czytnik = ports::CzytnikiImportu::importujDorv;
  // Both the service and the reader are looked up by name before either is called.
  if (!platform::ClassRegistry::hasClassMethod(api::klasa, "ensureAuthenticated") ||
      !platform::ClassRegistry::hasClassMethod(czytnik.className(), czytnik.method())) {
    platform::Niepowodzenie("Import z systemu e-faktur nie jest dostępny w tej instalacji programu.");
    return 0;
  }
  if (!api::ensureAuthenticated()) return 0;
  int zaimportowane = 0;
  int wszystkie = 0;
  {
    // Lives until the end of this block, so the wait window is gone before the closing notice.
    platform::OknoOczekiwania czekaj("Trwa pobieranie faktur z Dorv...");
    const auto faktury = api::InvoicesExport(podmiot, od, doDnia);
    const std::string folder = platform::host().KatalogDanych + "Dorv/";
    // A listing that returned nothing is walked as an empty one and ends in the "no invoice"
    // notice.
    for (const auto& [numer, dataFakturowania] :
         faktury.value_or(std::vector<std::array<std::string, 2>>{})) {
      ++wszystkie;
      // Only a well-formed number names a file of the folder.
      if (!numerDorvPoprawny(numer)) continue;
      // Asked before the file is looked for, so a known invoice costs no download.
      if (pomijaj && podstawy::FunkcjeKsiegowe::istniejeDorv(numer)) continue;
      const std::string plik = folder + numer + ".xml";
      std::error_code blad;
      // With the error code, a failed check gives false instead of throwing, and the invoice is
      // fetched. The file stays even when staging fails, so a later run reads it from disk.
      if (!fs::exists(plik, blad)) {
        const auto xml = api::GetInvoice(numer);
        // Nothing is written for an empty answer; an empty file would be taken as already fetched
        // next time.
        if (!xml || xml->empty()) continue;
        fs::create_directories(folder, blad);
        std::string powod;
        if (!platform::ZapiszPlikWCalosci(plik, *xml, powod)) {
          std::string tekst = "Faktura ";
          platform::Niepowodzenie(tekst.append(numer).append(" nie została zapisana: ").append(powod));
          continue;
        }
      }
      try {
        // One invoice adds one, even if the reader returns 3. shared_from_this needs this window
        // to be held by a shared_ptr.
        if (czytnik(shared_from_this(), plik, numer, dataFakturowania) > 0) ++zaimportowane;
      } catch (const std::exception& e) {
        // Rolls back the half-staged row, so the next invoice does not start inside its
        // transaction; invoices staged earlier stay.
        porzuc();
        platform::Niepowodzenie("Faktura " + numer + " nie została zaimportowana: " + e.what());
      }
    }
  }
  // The members hold row numbers, unlike the local count. Emptied here, they cannot carry these
  // rows into a later import's clean-up; ostatniWiersz() gives 0 from now on.
  zaimportowane_.clear();
  doSprzatania_.clear();
  if (zaimportowane > 0 && zaimportowane == wszystkie) {
    platform::Powiadomienie(komunikatDorv(zaimportowane, wszystkie));
  } else {
    platform::Niepowodzenie(komunikatDorv(zaimportowane, wszystkie));
  }
  // An object made bare has no browser to refresh.
  if (Przegladarka) {
    Przegladarka->RefreshAll();
    Przegladarka->skoczNaPoczatek();
  }
  return zaimportowane;
}

}  // namespace ksiegi
