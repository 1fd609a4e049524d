// The user dialogue of the books: yes/no questions, failure boxes and notices. Whoever shows them (a
// desktop window, the host's script, a test's script) is the front end (FrontEnd.h).
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class DialogKind { Pytanie, Niepowodzenie, Powiadomienie };

// What a question or notice looks like when it reaches whoever answers it.
struct DialogRequest {
  DialogKind kind = DialogKind::Powiadomienie;
  std::string text;
  std::string caption;      // a box caption or the remember-box label, when there is one
  std::string rememberKey;  // questions with a remembered answer
};

bool Pytanie(std::string_view text);
// heading: the box's heading ("Ostrzeżenie" for a warning); empty gives the failure box's own.
void Niepowodzenie(std::string_view text, std::string_view heading = {});
void Powiadomienie(std::string_view text);
// A yes/no question whose answer, when the box is ticked, is kept under key (in the company's root
// data folder, see ZapamietaneOdpowiedzi) and returned unasked until forgotten. An empty key or an
// empty caption takes one made from the text and "Zapamiętaj odpowiedź".
bool PytanieZMozliwosciaZapamietaniaCustomCheckbox(std::string_view text, std::string_view key,
                                                   std::string_view boxCaption);
bool PytanieZMozliwosciaZapamietania(std::string_view text);
bool PytanieZMozliwosciaUkrycia(std::string_view text);
// A notice the user may choose never to see again.
void PowiadomienieZMozliwosciaUkrycia(std::string_view text);
// A yes/no question of a destructive step; an unattended run answers no.
bool PytanieNaCzas(std::string_view text);
// PYTANIAIPOWIADOMIENIA:usun
void UsunZapamietanaOdpowiedz(std::string_view key);

}  // namespace platform
