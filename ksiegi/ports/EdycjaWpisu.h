// The entry editor as the other deliverables reach it by name: opened on a row of a work area, and the
// attachments of the current document row deleted.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/expr/Port.h"
#include "platform/ui/OknoEdycji.h"

namespace ksiegi::ports::EdycjaWpisu {

inline constexpr std::string_view klasa = "EdycjaWpisu";

// The editor on that row of that work area; without arguments on a new row of WPISY.
using Nowy = platform::ConstructorPort<std::shared_ptr<platform::OknoEdycji>(
    std::optional<std::string> tytul, std::optional<int> obszar, std::optional<long long> rekord)>;
inline const Nowy nowy{klasa};
// Deletes every attachment of the current document row.
inline const platform::ClassMethodPort<void()> usunZalaczniki{klasa, "usunZalaczniki"};

}  // namespace ksiegi::ports::EdycjaWpisu

// The setters through which the automatic posters fill a new editor, in their fixed order.
namespace ksiegi::ports::EdycjaWpisu {

// A contractor's short name; odswiez (default true) refreshes the contractor's data in the form.
inline const platform::InstanceMethodPort<void(std::string skrot, std::optional<bool> odswiez)> ustawKontrahenta{
    klasa, "ustawKontrahenta"};
// Rows {rate code, net, VAT} and, optionally, rows {book column or rate code, amount}.
inline const platform::InstanceMethodPort<void(platform::Value kwoty, platform::Value ksiega)> ustawKwoty{
    klasa, "ustawKwoty"};
inline const platform::InstanceMethodPort<void(int typ)> ustawTypTransakcji{klasa, "ustawTypTransakcji"};
inline const platform::InstanceMethodPort<void(int rejestr)> ustawRejestr{klasa, "ustawRejestr"};
inline const platform::InstanceMethodPort<void(std::string numer)> ustawNumerDokumentu{klasa, "ustawNumerDokumentu"};
inline const platform::InstanceMethodPort<void(std::optional<bool> mozna)> moznaZmienicRodzajRejestru{
    klasa, "moznaZmienicRodzajRejestru"};
inline const platform::InstanceMethodPort<void(int kolumna)> ustawKolumnePKPiR{klasa, "ustawKolumnePKPiR"};
inline const platform::InstanceMethodPort<void(std::optional<bool> mozna)> moznaZmienicKolumnePKPiR{
    klasa, "moznaZmienicKolumnePKPiR"};
inline const platform::InstanceMethodPort<void()> wlaczeniePol{klasa, "wlaczeniePol"};

}  // namespace ksiegi::ports::EdycjaWpisu
