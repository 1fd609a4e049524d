// The time field.
#include "platform/ui/POLEGODZINY.h"

#include <cstdio>

#include "platform/core/Text.h"
#include "platform/ui/UiError.h"

namespace platform {

namespace {

Value Para(int godziny, int minuty) { return Array{Value(godziny), Value(minuty)}; }

bool Cyfry(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

POLEGODZINY::POLEGODZINY(Control& parent, Point position, std::optional<Size> size)
    : Field(&parent, position, size) {
  value_ = Para(0, 0);
}

std::optional<std::pair<int, int>> POLEGODZINY::czytaj(std::string_view text) {
  const std::string trimmed = AllTrim(text);
  std::string godziny;
  std::string minuty;
  if (const size_t colon = trimmed.find(':'); colon != std::string::npos) {
    godziny = trimmed.substr(0, colon);
    minuty = trimmed.substr(colon + 1, 2);
    // Seconds after a second colon are dropped; anything else after the minutes is no time.
    const std::string reszta = trimmed.substr(std::min(trimmed.size(), colon + 3));
    if (!reszta.empty() && !(reszta[0] == ':' && Cyfry(reszta.substr(1)) && reszta.size() == 3)) return {};
  } else if (trimmed.size() == 4) {
    godziny = trimmed.substr(0, 2);
    minuty = trimmed.substr(2);
  }
  if (!Cyfry(godziny) || godziny.size() > 2 || !Cyfry(minuty) || minuty.size() != 2) return {};
  const int h = std::stoi(godziny);
  const int m = std::stoi(minuty);
  if (h > 23 || m > 59) return {};
  return std::pair{h, m};
}

int POLEGODZINY::godziny() const { return static_cast<int>(value_.asArray()[0].toInt()); }
int POLEGODZINY::minuty() const { return static_cast<int>(value_.asArray()[1].toInt()); }

std::string POLEGODZINY::text() const {
  char out[8];
  std::snprintf(out, sizeof out, "%02d:%02d", godziny(), minuty());
  return out;
}

Value POLEGODZINY::convert(const Value& value) const {
  if (value.isArray() && value.asArray().size() >= 2) {
    const long long h = value.asArray()[0].toInt();
    const long long m = value.asArray()[1].toInt();
    if (h >= 0 && h <= 23 && m >= 0 && m <= 59) return Para(static_cast<int>(h), static_cast<int>(m));
    return Para(0, 0);
  }
  const auto czas = value.isText() ? czytaj(value.asText()) : std::nullopt;
  return czas ? Para(czas->first, czas->second) : Para(0, 0);
}

Value POLEGODZINY::parse(std::string_view text) const {
  if (AllTrim(text).empty()) return Para(0, 0);
  const auto czas = czytaj(text);
  if (!czas) throw UiError("„" + Shortened(AllTrim(text)) + "” nie jest godziną (GG:MM, od 00:00 do 23:59)");
  return Para(czas->first, czas->second);
}

void POLEGODZINY::changedByUser(const Value& previous, const Value& current) {
  Field::changedByUser(previous, current);
  if (godzinaZmieniona) godzinaZmieniona();
}

}  // namespace platform
