// The catalogue library's contractor editors (outside the system) as the import reaches them by name:
// the window in which the user checks and saves a new contractor, and its hidden variant, which stores
// the contractor when sent Ok. Both are filled through the same setters.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/expr/Port.h"

namespace platform::ports::EdycjaKlienta {

inline constexpr std::string_view klasa = "EdycjaKlienta";
inline constexpr std::string_view klasaDyskretna = "EdycjaKlientaDyskretna";
// The network section in which a contractor's short name is checked free and the contractor stored.
inline constexpr std::string_view sekcja = "Kartoteka kontrahentów";

inline const ConstructorPort<std::shared_ptr<Object>(std::string tytul)> nowy{klasa};
inline const ConstructorPort<std::shared_ptr<Object>()> nowyDyskretny{klasaDyskretna};

inline const InstanceMethodPort<void(std::string)> ustawNazweSkrocona{klasa, "ustawNazweSkrocona"};
inline const InstanceMethodPort<void(std::string)> ustawNazwePelna{klasa, "ustawNazwePelna"};
inline const InstanceMethodPort<void(std::string)> ustawKraj{klasa, "ustawKraj"};
inline const InstanceMethodPort<void(std::string)> ustawAdres{klasa, "ustawAdres"};
inline const InstanceMethodPort<void(std::string)> ustawKod{klasa, "ustawKod"};
inline const InstanceMethodPort<void(std::string)> ustawMiejscowosc{klasa, "ustawMiejscowosc"};
inline const InstanceMethodPort<void(std::string nip, std::string kodKraju)> ustawNip{klasa, "ustawNip"};
// The window shown until the user saves (true) or cancels (false) it.
inline const InstanceMethodPort<bool()> wykonaj{klasa, "wykonaj"};

// The hidden editor stays ready for the next contractor after storing one.
inline const InstanceMethodPort<void(bool)> ustawWprowadzKolejny{klasaDyskretna, "ustawWprowadzKolejny"};
// Stores the contractor; false when its checks refused it.
inline const InstanceMethodPort<bool()> Ok{klasaDyskretna, "Ok"};

}  // namespace platform::ports::EdycjaKlienta
