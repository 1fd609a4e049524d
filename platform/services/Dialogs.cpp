// The dialogue functions of the books: each question or notice goes to the front end, remembered
// answers are kept here.
#include "platform/services/Dialogs.h"

#include "platform/services/FrontEnd.h"
#include "platform/services/ZapamietaneOdpowiedzi.h"

namespace platform {

namespace {

bool ask(DialogKind kind, std::string_view text, std::string_view caption = {},
         std::string_view rememberKey = {}, bool* rememberTicked = nullptr) {
  DialogRequest request{kind, std::string(text), std::string(caption), std::string(rememberKey)};
  bool ticked = false;
  const bool yes = FrontEnd::current()->answer(request, ticked);
  if (rememberTicked != nullptr) *rememberTicked = ticked;
  return yes;
}

bool rememberedQuestion(std::string_view text, const std::string& key, std::string_view caption) {
  if (const auto known = ZapamietaneOdpowiedzi::pobierz(key)) return *known;
  bool ticked = false;
  const bool yes = ask(DialogKind::Pytanie, text, caption, key, &ticked);
  if (ticked) ZapamietaneOdpowiedzi::zapamietaj(key, yes);
  return yes;
}

}  // namespace

bool Pytanie(std::string_view text) { return ask(DialogKind::Pytanie, text); }

void Niepowodzenie(std::string_view text, std::string_view heading) {
  ask(DialogKind::Niepowodzenie, text, heading);
}

void Powiadomienie(std::string_view text) { ask(DialogKind::Powiadomienie, text); }

bool PytanieZMozliwosciaZapamietaniaCustomCheckbox(std::string_view text, std::string_view key,
                                                   std::string_view boxCaption) {
  return rememberedQuestion(
      text, key.empty() ? ZapamietaneOdpowiedzi::kluczTekstu("pytanie_", text) : std::string(key),
      boxCaption.empty() ? "Zapamiętaj odpowiedź" : boxCaption);
}

bool PytanieZMozliwosciaZapamietania(std::string_view text) {
  return PytanieZMozliwosciaZapamietaniaCustomCheckbox(text, {}, {});
}

bool PytanieZMozliwosciaUkrycia(std::string_view text) {
  return rememberedQuestion(text, ZapamietaneOdpowiedzi::kluczTekstu("pytanie_", text), "Nie pytaj ponownie");
}

void PowiadomienieZMozliwosciaUkrycia(std::string_view text) {
  const std::string key = ZapamietaneOdpowiedzi::kluczTekstu("powiadomienie_", text);
  if (ZapamietaneOdpowiedzi::pobierz(key).value_or(false)) return;
  bool ticked = false;
  ask(DialogKind::Powiadomienie, text, "Nie pokazuj ponownie", key, &ticked);
  if (ticked) ZapamietaneOdpowiedzi::zapamietaj(key, true);
}

bool PytanieNaCzas(std::string_view text) { return ask(DialogKind::Pytanie, text); }

void UsunZapamietanaOdpowiedz(std::string_view key) { ZapamietaneOdpowiedzi::usun(key); }

}  // namespace platform
