// The readers of other programs' files as the import window reaches them by name: each stages the
// documents of one file through the window's writer and answers how many it staged, 0 for a file that
// is not of its format.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/expr/Port.h"
#include "platform/ui/Plan.h"

namespace ksiegi::ports::CzytnikiImportu {

inline constexpr std::string_view klasa = "CzytnikiImportu";

using Czytnik = platform::ClassMethodPort<int(std::shared_ptr<platform::Plan> okno, std::string plik)>;

inline const Czytnik importujCsv{klasa, "importujCsv"};
inline const Czytnik importujIni{klasa, "importujIni"};
inline const Czytnik importujEpp{klasa, "importujEpp"};
inline const Czytnik importujXml{klasa, "importujXml"};
// The import format's data as the portal gives them (no file), with the defaults of every section
// (INI text) and whether they came from the portal.
inline const platform::ClassMethodPort<int(std::shared_ptr<platform::Plan> okno, std::string dane,
                                           std::string domyslne, bool zPortalu)>
    importujIniDane{klasa, "importujIniDane"};
// An e-invoice's XML file kept under its number, staged with the number and its invoicing date as the
// system gave it.
inline const platform::ClassMethodPort<int(std::shared_ptr<platform::Plan> okno, std::string plik,
                                           std::string numer, std::string dataFakturowania)>
    importujDorv{klasa, "importujDorv"};
// The text formats, offered a text file in this order.
inline const Czytnik ImportujSymfonia{klasa, "ImportujSymfonia"};
inline const Czytnik ImportujKadryIPlace{klasa, "ImportujKadryIPlace"};
inline const Czytnik ImportujComarchErpKlasyka{klasa, "ImportujComarchErpKlasyka"};
inline const Czytnik importujSmallBusiness{klasa, "importujSmallBusiness"};
// The other programs' XML exports, each reading the file itself: 0 for a file not of its kind. The
// XML dispatch hands a file to one by its root element, or offers it to all in this order. They are
// registered by their own class, beside the text readers they build on.
inline constexpr std::string_view klasaXml = "CzytnikiXml";
inline const Czytnik importujSkyShop{klasaXml, "importujSkyShop"};
inline const Czytnik importujFakturownia{klasaXml, "importujFakturownia"};
inline const Czytnik importujSage{klasaXml, "importujSage"};
inline const Czytnik importujOptima{klasaXml, "importujOptima"};
inline const Czytnik importujRaks{klasaXml, "importujRaks"};
inline const Czytnik importujRaksR3{klasaXml, "importujRaksR3"};
inline const Czytnik importujWapro{klasaXml, "importujWapro"};
inline const Czytnik importujXml01{klasaXml, "importujXml01"};

}  // namespace ksiegi::ports::CzytnikiImportu
