// The web service's stand-in.
#include "serwer/ProgramWeb.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "serwer/Opcje.h"

namespace serwer {

namespace {

// The request's first line, read up to the end of its header (at most 8 KiB, a second to send it).
std::string PierwszaLinia(int gniazdo) {
  std::string zadanie;
  char bufor[1024];
  while (zadanie.find("\r\n\r\n") == std::string::npos && zadanie.size() < 8192) {
    pollfd p{gniazdo, POLLIN, 0};
    if (::poll(&p, 1, 1000) <= 0) break;
    const ssize_t n = ::read(gniazdo, bufor, sizeof bufor);
    if (n <= 0) break;
    zadanie.append(bufor, static_cast<size_t>(n));
  }
  return zadanie.substr(0, zadanie.find("\r\n"));
}

void Odpowiedz(int gniazdo) {
  const std::string linia = PierwszaLinia(gniazdo);
  const bool strona = linia.starts_with("GET / ") || linia.starts_with("HEAD / ");
  const std::string tresc =
      strona ? "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Tirnel \"Brasko\"</title></head>"
               "<body><h1>Tirnel \"Brasko\" – aplikacja internetowa</h1></body></html>\n"
             : "Nie ma takiej strony\n";
  std::string odpowiedz = std::string(strona ? "HTTP/1.0 200 OK" : "HTTP/1.0 404 Not Found") +
                          "\r\nContent-Type: text/" + (strona ? "html" : "plain") +
                          "; charset=utf-8\r\nContent-Length: " + std::to_string(tresc.size()) +
                          "\r\nConnection: close\r\n\r\n";
  if (!linia.starts_with("HEAD ")) odpowiedz += tresc;
  for (size_t wyslane = 0; wyslane < odpowiedz.size();) {
    const ssize_t n = ::send(gniazdo, odpowiedz.data() + wyslane, odpowiedz.size() - wyslane, MSG_NOSIGNAL);
    if (n <= 0) break;
    wyslane += static_cast<size_t>(n);
  }
}

}  // namespace

int ProgramWeb(const std::string& programWeb) {
  const std::filesystem::path program = std::filesystem::absolute(programWeb);
  const std::string katalogProgramu = program.parent_path().parent_path().string() + "/";
  Opcje opcje;
  opcje.wczytaj(katalogProgramu + "Reror/Serwer/");

  sigset_t sygnaly;
  sigemptyset(&sygnaly);
  sigaddset(&sygnaly, SIGTERM);
  sigaddset(&sygnaly, SIGINT);
  sigprocmask(SIG_BLOCK, &sygnaly, nullptr);
  const int nasluch = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int tak = 1;
  ::setsockopt(nasluch, SOL_SOCKET, SO_REUSEADDR, &tak, sizeof tak);
  sockaddr_in adres{};
  adres.sin_family = AF_INET;
  adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  adres.sin_port = htons(static_cast<uint16_t>(opcje.httpPort));
  if (nasluch < 0 || ::bind(nasluch, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0 ||
      ::listen(nasluch, 16) != 0) {
    std::cerr << "Nie można przyjmować połączeń na porcie " << opcje.httpPort << ": " << std::strerror(errno)
              << '\n';
    return 1;
  }
  const auto koniec = [] {
    sigset_t czekajace;
    sigpending(&czekajace);
    return sigismember(&czekajace, SIGTERM) == 1 || sigismember(&czekajace, SIGINT) == 1;
  };
  // The signals stay blocked and are looked for twice a second, between connections.
  while (!koniec()) {
    pollfd p{nasluch, POLLIN, 0};
    if (::poll(&p, 1, 500) <= 0) continue;
    const int gniazdo = ::accept4(nasluch, nullptr, nullptr, SOCK_CLOEXEC);
    if (gniazdo < 0) continue;
    Odpowiedz(gniazdo);
    ::close(gniazdo);
  }
  ::close(nasluch);
  return 0;
}

}  // namespace serwer
