// The invoice preview laid out from the FA XML with the printouts' pages.
#include "dorv/sending/DorvWizualizacja.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/FormatKomorki.h"
#include "platform/print/KodQR.h"
#include "platform/print/PdfPages.h"
#include "platform/print/Raport.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/XmlDocument.h"

namespace dorv {

namespace fs = std::filesystem;
using platform::PdfPages;
using platform::Styl;
using platform::Wyrownanie;

namespace {

// Draws an invoice XML file as a PDF in a temporary folder and keeps the path of the result.
// showDorvInvoice drops the previous PDF, reads the file and hands its text to rysuj, which lays
// out the parties, rows, sums and QR code through PdfPages. A non-empty cPath means that a drawn
// preview exists, as it is set only after rysuj succeeds. destroy, which the destructor also
// calls, removes the file and the folder and may be called repeatedly. Amounts that do not parse
// as decimals are printed as they stand.
std::string kwota(const std::string& tekst) {
  const auto liczba = platform::Decimal::tryParse(tekst);
  return liczba ? platform::FormatujKwote(*liczba) : tekst;
}

// The cell numbers are position and width: on a page 500 wide the label takes 0 to 150 and the
// value starts at 150 and is 350 wide.
void pole(PdfPages& strony, const std::string& etykieta, const std::string& wartosc) {
  const double w = strony.width();
  strony.add({{{etykieta, 0, w * 0.3, Wyrownanie::DoLewej, Styl::Pogrubiony},
               {wartosc, w * 0.3, w * 0.7, Wyrownanie::DoLewej, Styl::Zwykly}}});
}

void podmiot(PdfPages& strony, const platform::XmlDocument& xml, const std::string& element,
             const std::string& rola) {
  const std::string p = "/Faktura/" + element;
  strony.add({{{rola, 0, strony.width(), Wyrownanie::DoLewej, Styl::Pogrubiony}}, true});
  pole(strony, "Nazwa", xml.selectValue(p + "/DaneIdentyfikacyjne/Nazwa"));
  pole(strony, "NIP", xml.selectValue(p + "/DaneIdentyfikacyjne/NIP"));
  pole(strony, "Adres",
       platform::AllTrim(xml.selectValue(p + "/Adres/AdresL1") + "\n" +
                         xml.selectValue(p + "/Adres/AdresL2")));
}

// Rates' net and tax amounts of the FA structure, P_13_n and P_14_n, summed.
platform::Decimal suma(const platform::XmlDocument& xml, const char* przedrostek) {
  platform::Decimal wynik;
  for (const platform::XmlNode& e : xml.selectSingleNode("/Faktura/Fa").getChildList()) {
    const std::string nazwa = e.getName();
    // Names containing W are left out: in the FA structure they hold the tax converted to zlotys,
    // which would be added to the same tax in the invoice's currency. With P_14_1 = 23.00 and
    // P_14_1W = 98.90 the sum is 23.00.
    if (nazwa.rfind(przedrostek, 0) == 0 && nazwa.find('W') == std::string::npos) {
      if (const auto k = platform::Decimal::tryParse(e.getValue())) wynik += *k;
    }
  }
  return wynik;
}

// The result tells whether the PDF was finished, not whether the XML was readable: a text that
// does not load still gives a document, with the parser's error in place of the invoice.
bool rysuj(const std::string& tekstXml, const std::string& nrDorv, const std::string& qrCode,
           const std::string& pdf) {
  platform::XmlDocument xml;
  const bool wczytany = xml.load(tekstXml);
  // Read before the load result is checked, because the page heading and the title need the number
  // in both cases.
  const std::string numer = xml.selectValue("/Faktura/Fa/P_2");
  PdfPages strony(platform::Orientacja::Pionowa, platform::FirmaNaWydruku::biezaca().nazwa,
                  "Podgląd faktury Dorv", "Faktura " + numer);
  const double w = strony.width();
  strony.add({{{"Faktura " + numer, 0, w, Wyrownanie::DoSrodka, Styl::Tytul}}});
  if (!wczytany) {
    strony.add({{{"Plik faktury nie jest poprawnym dokumentem XML: " + xml.error(), 0, w}}});
    return strony.finish(pdf);
  }
  const std::string waluta = xml.selectValue("/Faktura/Fa/KodWaluty");
  pole(strony, "Data wystawienia", xml.selectValue("/Faktura/Fa/P_1"));
  pole(strony, "Numer Dorv", nrDorv);
  strony.space(6);
  podmiot(strony, xml, "Podmiot1", "Sprzedawca");
  strony.space(6);
  podmiot(strony, xml, "Podmiot2", "Nabywca");
  strony.space(8);

  struct Kolumna {
    const char* naglowek;
    const char* element;
    double szerokosc;
    bool liczba;
  };
  // The widths are shares of the page width and add up to 1.00, so widening one column means
  // narrowing another. The last flag both formats the value as an amount and aligns it right; the
  // quantity goes without it and is printed as written.
  const Kolumna kolumny[] = {{"Lp.", "NrWierszaFa", 0.06, false}, {"Nazwa", "P_7", 0.38, false},
                             {"Ilość", "P_8B", 0.10, false},      {"J.m.", "P_8A", 0.08, false},
                             {"Cena netto", "P_9A", 0.14, true},  {"Wartość netto", "P_11", 0.16, true},
                             {"VAT", "P_12", 0.08, false}};
  PdfPages::Row naglowki{{}, false, true};
  double x = 0;
  // x is the running sum of the widths: on a page 500 wide the first column is at 0, the second at
  // 30 and the third at 220.
  for (const Kolumna& k : kolumny) {
    naglowki.cells.push_back({k.naglowek, x, w * k.szerokosc, Wyrownanie::DoLewej, Styl::Pogrubiony});
    x += w * k.szerokosc;
  }
  strony.add(naglowki);
  // Set for the rows only; the empty set after the loop ends the repetition, so that the sums and
  // the QR code do not get column headings.
  strony.setRepeated({naglowki});
  for (const platform::XmlNode& wiersz : xml.select("/Faktura/Fa/FaWiersz")) {
    PdfPages::Row r;
    x = 0;
    for (const Kolumna& k : kolumny) {
      const std::string wartosc = wiersz.selectValue(k.element);
      r.cells.push_back({k.liczba ? kwota(wartosc) : wartosc, x, w * k.szerokosc,
                         k.liczba ? Wyrownanie::DoPrawej : Wyrownanie::DoLewej, Styl::Zwykly});
      x += w * k.szerokosc;
    }
    strony.add(r);
  }
  strony.setRepeated({});
  strony.rule();
  // Net and tax are summed from the invoice's rate fields, not from the printed rows, while the
  // amount to pay is taken from P_15 without being recomputed.
  pole(strony, "Razem netto", platform::FormatujKwote(suma(xml, "P_13_")) + " " + waluta);
  pole(strony, "Razem VAT", platform::FormatujKwote(suma(xml, "P_14_")) + " " + waluta);
  pole(strony, "Do zapłaty", kwota(xml.selectValue("/Faktura/Fa/P_15")) + " " + waluta);
  // When no code can be made from the text, the preview simply ends after the sums and still
  // counts as drawn.
  if (const auto kod = platform::KodQR::zakoduj(qrCode)) {
    strony.space(12);
    strony.add({{{"Sprawdź, czy faktura jest w systemie Dorv (KOD I)", 0, w, Wyrownanie::DoLewej,
                  Styl::Pogrubiony}}});
    strony.image(*kod, 0, 120, nrDorv);
  }
  return strony.finish(pdf);
}

// A file that cannot be opened gives an empty text, not an error, so it is left to rysuj to deal
// with it.
std::string czytaj(const std::string& sciezka) {
  std::ifstream in(sciezka, std::ios::binary);
  std::ostringstream tekst;
  tekst << in.rdbuf();
  return tekst.str();
}

}  // namespace

DorvWizualizacja::~DorvWizualizacja() { destroy(); }

// The error_code form of remove does not throw on a file system error, which matters because the
// destructor comes through here. Clearing cPath makes the next showDorvInvoice draw again, even
// for the same values.
void DorvWizualizacja::deleteTempFile() {
  if (cPath.empty()) return;
  std::error_code blad;
  fs::remove(cPath, blad);
  cPath.clear();
}

// The empty folder_ makes a second call do nothing here, and lets a later showDorvInvoice make a
// new folder.
void DorvWizualizacja::destroy() {
  deleteTempFile();
  if (folder_.empty()) return;
  std::error_code blad;
  fs::remove_all(folder_, blad);
  folder_.clear();
}

void DorvWizualizacja::showDorvInvoice(const std::string& plikXml, const std::string& nrDorv,
                                       const std::string& qrCode) {
  // The cPath condition lets a drawing that failed be tried again with the same three values.
  if (!cPath.empty() && plikXml == cXmlFile && nrDorv == cNrDorv && qrCode == cQrCode) return;
  // Done before drawing, so that a failure leaves cPath empty and not pointing at the previous
  // invoice.
  deleteTempFile();
  if (folder_.empty()) {
    // A folder of the preview's own: two previews of one number never share a file.
    static int licznik = 0;
    // The process id separates running programs and the counter separates previews within one: the
    // second folder of process 4321 is dorv-podglad-4321-2.
    folder_ = (fs::temp_directory_path() /
               ("dorv-podglad-" + std::to_string(::getpid()) + "-" + std::to_string(++licznik)))
                  .string();
    std::error_code blad;
    fs::create_directories(folder_, blad);
  }
  std::string nazwa = platform::AllTrim(nrDorv);
  // Separators would turn the number into subfolders that do not exist: "FA/12" becomes
  // "FA-12.pdf".
  for (char& c : nazwa) {
    if (c == '/' || c == '\\') c = '-';
  }
  if (nazwa.empty()) nazwa = "podglad";
  const std::string pdf = (fs::path(folder_) / (nazwa + ".pdf")).string();
  if (platform::Diagnostyka::wlaczona) platform::Diagnostyka::trace(pdf);
  if (rysuj(czytaj(plikXml), platform::AllTrim(nrDorv), platform::AllTrim(qrCode), pdf)) cPath = pdf;
  // Kept untrimmed, because the check at the top compares them with the arguments as passed.
  cXmlFile = plikXml;
  cNrDorv = nrDorv;
  cQrCode = qrCode;
}

namespace {
const platform::ClassRegistrar kRejestracja{platform::ClassDef("DorvWizualizacja")
                                                .creates([] { return std::make_shared<DorvWizualizacja>(); })
                                                .method("showDorvInvoice", &DorvWizualizacja::showDorvInvoice)
                                                .method("destroy", &DorvWizualizacja::destroy)
                                                .method("cPath", &DorvWizualizacja::cPath)};
}  // namespace

}  // namespace dorv
