// The options of document entry and import as other deliverables reach them by name: made, read from
// Ustawienia.ini of the root data folder, and asked the import's switches and default book columns.
#pragma once

#include <memory>
#include <string_view>

#include "platform/expr/Port.h"

namespace ksiegi::ports::OpcjeWpisu {

inline constexpr std::string_view klasa = "OpcjeWpisu";
inline constexpr std::string_view klasaTypu = "OpcjeWpisuTypu";

inline const platform::ConstructorPort<std::shared_ptr<platform::Object>()> nowe{klasa};
// Reads the options from the file and answers the same object.
inline const platform::InstanceMethodPort<std::shared_ptr<platform::Object>()> CzytajZINI{klasa,
                                                                                          "CzytajZINI"};
inline const platform::InstanceMethodPort<bool()> lImportujPKPIR{klasa, "lImportujPKPIR"};
inline const platform::InstanceMethodPort<bool()> lImportujVAT{klasa, "lImportujVAT"};
// The transaction type given to amounts not subject to VAT; 0 none.
inline const platform::InstanceMethodPort<int()> nJPKFAtransakcjaNiePodlega{klasa,
                                                                            "nJPKFAtransakcjaNiePodlega"};
// The options of income and of cost documents (OpcjeWpisuTypu), and their default book column.
inline const platform::InstanceMethodPort<std::shared_ptr<platform::Object>()> oPrzychod{klasa, "oPrzychod"};
inline const platform::InstanceMethodPort<std::shared_ptr<platform::Object>()> oKoszt{klasa, "oKoszt"};
inline const platform::InstanceMethodPort<int()> nKolumna{klasaTypu, "nKolumna"};

}  // namespace ksiegi::ports::OpcjeWpisu
