// The attachments of marked documents: printing and saving.
#include "ksiegi/import/ZalacznikiDokumentow.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/print/Drukarka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/OknoZZalacznikami.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/Plan.h"
#include "platform/ui/PlanZaznaczanie.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace ksiegi {

namespace fs = std::filesystem;
namespace K = kolumny::DZIENNIK;

std::string ZalacznikiDokumentow::identyfikator(std::string_view numer, std::string_view uid) {
  const std::string n = platform::AllTrim(numer), u = platform::AllTrim(uid);
  if (n.empty()) return {};
  return u.empty() ? n : n + "-" + u;
}

namespace {

// The current row's attachment files, by name, added to the list (each path once, letter case
// ignored): every file, or only the PDF, JPG, JPEG and PNG ones.
void dodajZalaczniki(std::vector<std::string>& lista, bool kazdyRodzaj) {
  const std::string id =
      ZalacznikiDokumentow::identyfikator(platform::FieldC(K::NUMER_DOK), platform::FieldC(K::UID));
  if (id.empty()) return;
  const std::string folder = platform::OknoZZalacznikami::folder(ZalacznikiDokumentow::kRodzaj, id);
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return;
  std::vector<std::string> pliki;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    if (e.is_regular_file(ec)) pliki.push_back(e.path().string());
  }
  std::sort(pliki.begin(), pliki.end());
  for (const std::string& plik : pliki) {
    const std::string rozszerzenie = platform::Upper(fs::path(plik).extension().string());
    if (!kazdyRodzaj && rozszerzenie != ".PDF" && rozszerzenie != ".JPG" && rozszerzenie != ".JPEG" &&
        rozszerzenie != ".PNG") {
      continue;
    }
    const bool jest = std::any_of(lista.begin(), lista.end(), [&](const std::string& p) {
      return platform::Upper(p) == platform::Upper(plik);
    });
    if (!jest) lista.push_back(plik);
  }
}

}  // namespace

// Every file: one the printout cannot show is named in it, not left out unseen.
void ZalacznikiDokumentow::drukujZalacznikiIteracja(std::vector<std::string>& lista) {
  dodajZalaczniki(lista, true);
}

void ZalacznikiDokumentow::zapiszZalacznikiIteracja(std::vector<std::string>& lista) {
  dodajZalaczniki(lista, false);
  const std::string xml =
      platform::host().KatalogDanych + "Dorv/" + platform::AllTrim(platform::FieldC(K::DORV_REF)) + ".xml";
  std::error_code ec;
  // Two marked rows of one e-invoice list its XML once.
  if (!platform::AllTrim(platform::FieldC(K::DORV_REF)).empty() && fs::is_regular_file(xml, ec) &&
      std::none_of(lista.begin(), lista.end(),
                   [&](const std::string& p) { return platform::Upper(p) == platform::Upper(xml); }))
    lista.push_back(xml);
}

namespace {

// A name given by the portal, the recognition service or an archive, kept inside the folder: its last
// part only, without the characters a file name cannot hold.
std::string bezpiecznaNazwa(const std::string& nazwa) {
  std::string t = nazwa;
  std::replace(t.begin(), t.end(), '\\', '/');
  t = fs::path(t).filename().string();
  for (char& c : t) {
    if (std::string_view(":*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 32)
      c = '_';
  }
  if (t.empty() || t == "." || t == "..") t = "zalacznik";
  return t;
}

}  // namespace

bool ZalacznikiDokumentow::dolaczZalacznik(const std::string& zrodlo, const std::string& numer,
                                           const std::string& uid, const std::string& nazwa, int dokumentow,
                                           bool tymczasowy) {
  const std::string id = identyfikator(numer, uid);
  const std::string folder = id.empty() ? std::string() : platform::OknoZZalacznikami::folder(kRodzaj, id);
  const std::string cel =
      folder.empty()
          ? std::string()
          : (fs::path(folder) / bezpiecznaNazwa(nazwa.empty() ? fs::path(zrodlo).filename().string() : nazwa))
                .string();
  std::error_code ec;
  // A file of several documents is stored only per document, from the parts cut out of it.
  if (!cel.empty() && (tymczasowy || (!platform::AllTrim(numer).empty() && dokumentow <= 1))) {
    fs::create_directories(folder, ec);
    fs::copy_file(zrodlo, cel, fs::copy_options::overwrite_existing, ec);
    const std::string rozszerzenie = platform::Upper(fs::path(cel).extension().string());
    if (!ec && (rozszerzenie == ".JPG" || rozszerzenie == ".JPEG")) przekompresujJpeg(cel, 50);
  }
  // A failed copy leaves any file of that name from before: an earlier scan, not this document's.
  if (cel.empty() || ec || !fs::is_regular_file(cel, ec)) {
    platform::Niepowodzenie("Załącznik \"" + cel + "\" nie może zostać utworzony");
    return false;
  }
  return true;
}

namespace {

void dlaZaznaczonych(platform::Plan& okno, const std::function<void()>& krok) {
  auto* z = dynamic_cast<platform::PlanZaznaczanie*>(&okno);
  if (!z) return;
  z->dlaKazdegoZaznaczonegoRekordu(krok, false);
}

// The folder the user names; "" when the user cancelled.
std::string wybierzFolder() {
  platform::OknoModalne okno(platform::Size{430, 75}, "Wybierz folder");
  okno.create();
  auto& o = okno.drawingArea();
  o.add<platform::Napis>(platform::Point{10, 45}, "Folder").create();
  auto& pole = o.add<platform::POLETEKSTOWE>(platform::Point{70, 45}, platform::Size{350, 20}, 250);
  pole.create();
  std::string wynik;
  const int w = okno.drawingAreaCurrentSize().width;
  auto& ok =
      o.add<platform::PrzyciskZIkona>(platform::Point{(w - 210) / 2, 10}, platform::Size{100, 25}, "OK", 9);
  ok.activate = [&] {
    wynik = platform::AllTrim(pole.PobierzDana().toText());
    okno.destroy();
  };
  ok.create();
  auto& anuluj = o.add<platform::PrzyciskZIkona>(platform::Point{(w - 210) / 2 + 110, 10},
                                                 platform::Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&] { okno.destroy(); };
  anuluj.create();
  okno.focus(&pole);
  okno.show();
  return wynik;
}

}  // namespace

void ZalacznikiDokumentow::drukujZalaczniki(const std::shared_ptr<platform::Plan>& okno) {
  if (!okno) return;
  std::vector<std::string> lista;
  {
    platform::OknoOczekiwania czekaj("");
    dlaZaznaczonych(*okno, [&] { drukujZalacznikiIteracja(lista); });
  }
  platform::DrukujPliki(lista, "Załączniki");  // an empty list prints nothing and says so
}

void ZalacznikiDokumentow::zapiszZalaczniki(const std::shared_ptr<platform::Plan>& okno) {
  if (!okno) return;
  const std::string folder = wybierzFolder();
  if (folder.empty()) return;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    platform::Niepowodzenie("Folder \"" + folder + "\" nie istnieje.");
    return;
  }
  std::vector<std::string> lista;
  long long skopiowane = 0;
  {
    platform::OknoOczekiwania czekaj("");
    dlaZaznaczonych(*okno, [&] { zapiszZalacznikiIteracja(lista); });
    // Two documents' files of one name ("skan.pdf") would leave only the later in the folder: the later
    // one takes the name with a number.
    std::set<std::string> zapisane;
    for (const std::string& plik : lista) {
      const fs::path zrodlo(plik);
      std::string nazwa = zrodlo.filename().string();
      for (int n = 2; zapisane.count(platform::Upper(nazwa)) > 0; ++n)
        nazwa = zrodlo.stem().string() + " (" + std::to_string(n) + ")" + zrodlo.extension().string();
      std::error_code blad;
      fs::copy_file(plik, fs::path(folder) / nazwa, fs::copy_options::overwrite_existing, blad);
      if (blad) continue;
      zapisane.insert(platform::Upper(nazwa));
      ++skopiowane;
    }
  }
  const long long ile = static_cast<long long>(lista.size());
  if (ile == 0) {
    platform::Powiadomienie("Brak załączników do zapisania.");
  } else if (skopiowane == ile) {
    platform::Powiadomienie("Zapisano " + std::to_string(skopiowane) + " " + ODMIENZALACZNIK(skopiowane) +
                            ".");
  } else {
    platform::Powiadomienie("Zapisano " + std::to_string(skopiowane) + " " + ODMIENZALACZNIK(skopiowane) +
                            " z " + std::to_string(ile) + " " + ODMIENZALACZNIK(ile) + ".");
  }
}

std::string ZalacznikiDokumentow::ODMIENZALACZNIK(long long n) {
  if (n == 1) return "załącznik";
  const long long d = n % 10, s = n % 100;
  if (d >= 2 && d <= 4 && !(s >= 12 && s <= 14)) return "załączniki";
  return "załączników";
}

namespace {

const platform::FunctionRegistrar kFunkcje{{
    {"ODMIENZALACZNIK", 1, 1,
     [](const platform::Args& a) -> platform::Value {
       return ZalacznikiDokumentow::ODMIENZALACZNIK(a[0].toInt());
     }},
}};

}  // namespace

}  // namespace ksiegi
