// Diagnostics lines go to memory and to the log file of the program folder under one lock, so lines
// of the worker threads never interleave.
#include "platform/services/Diagnostyka.h"

#include <deque>
#include <mutex>

#include "platform/core/Clock.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Text.h"
#include "platform/services/HostContext.h"
#include "platform/services/PlikLogu.h"

namespace platform {

namespace {

// Never destroyed: a worker still running at exit may write a line after the statics made after it
// started are gone (the exit waits for workers only after those).
std::mutex& lock() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

std::deque<std::string>& memory() {
  static auto* lines = new std::deque<std::string>;
  return *lines;
}

void write(std::string_view whole) {
  const std::string text = Shortened(whole, Diagnostyka::kNajdluzszyWpis);
  const std::string path = Diagnostyka::sciezkaLogu();
  const std::string line = LocalTimeText(Clock::now()) + " " + text;
  std::lock_guard guard(lock());
  auto& lines = memory();
  lines.emplace_back(text);
  while (lines.size() > Diagnostyka::kPamietaneWpisy) lines.pop_front();
  if (!path.empty()) PlikLogu::dopisz(path, line);
}

void appendNested(const std::exception& error, std::string& text) {
  text += error.what();
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    text += ": ";
    appendNested(inner, text);
  } catch (...) {
    text += ": (nieznany błąd)";
  }
}

}  // namespace

void Diagnostyka::trace(std::string_view text) {
  if (wlaczona) write(text);
}

void Diagnostyka::raportujBlad(const std::exception& error) {
  std::string text;
  appendNested(error, text);
  raportujBlad(text);
}

void Diagnostyka::raportujBlad(std::string_view text) { write("Błąd: " + std::string(text)); }

void Diagnostyka::asercja(bool condition, std::string_view text) {
  if (wlaczona && !condition) write("Asercja: " + std::string(text));
}

void Diagnostyka::zapisz(std::string_view text) { write(text); }

std::string Diagnostyka::sciezkaLogu() {
  const std::string& folder = host().KatalogProgramu;
  return folder.empty() ? std::string() : folder + "Raporty/Ksiegi.log";
}

std::vector<std::string> Diagnostyka::ostatnieWpisy() {
  std::lock_guard guard(lock());
  return {memory().begin(), memory().end()};
}

void Diagnostyka::wyczyscWpisy() {
  std::lock_guard guard(lock());
  memory().clear();
}

Diagnostyka::Slad::Slad(std::string_view klasa, std::string_view metoda)
    : nazwa_(std::string(klasa) + ":" + std::string(metoda)) {
  trace("+" + nazwa_);
}

Diagnostyka::Slad::~Slad() { trace("-" + nazwa_); }

}  // namespace platform
