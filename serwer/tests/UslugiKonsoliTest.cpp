// The services the console controls itself where the system's manager has no unit: the web service's
// stand-in answering HTTP at the options' port, and the console's own PostgreSQL cluster, each started,
// seen running, stopped and seen stopped as the state panel shows them.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/services/HostContext.h"
#include "platform/services/KontrolerUslug.h"
#include "platform/services/Proces.h"
#include "platform/testing/HostProgram.h"
#include "platform/testing/TempFolder.h"
#include "serwer/KontrolerSQL.h"
#include "serwer/Opcje.h"
#include "serwer/UslugiKonsoli.h"

namespace serwer {
namespace {

namespace fs = std::filesystem;
using platform::TempFolder;

// A port of 127.0.0.1 free at the moment.
int WolnyPort() {
  const int gniazdo = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in adres{};
  adres.sin_family = AF_INET;
  adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t dlugosc = sizeof adres;
  const bool wolny = ::bind(gniazdo, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0 &&
                     ::getsockname(gniazdo, reinterpret_cast<sockaddr*>(&adres), &dlugosc) == 0;
  ::close(gniazdo);
  if (!wolny) throw std::runtime_error("brak wolnego portu");
  return ntohs(adres.sin_port);
}

// The answer to one request, "" when nothing answers.
std::string Zapytaj(int port, const std::string& sciezka) {
  const int gniazdo = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in adres{};
  adres.sin_family = AF_INET;
  adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  adres.sin_port = htons(static_cast<uint16_t>(port));
  std::string odpowiedz;
  if (::connect(gniazdo, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0) {
    const std::string zadanie = "GET " + sciezka + " HTTP/1.0\r\nHost: localhost\r\n\r\n";
    ::send(gniazdo, zadanie.data(), zadanie.size(), MSG_NOSIGNAL);
    char bufor[4096];
    for (ssize_t n; (n = ::read(gniazdo, bufor, sizeof bufor)) > 0;)
      odpowiedz.append(bufor, static_cast<size_t>(n));
  }
  ::close(gniazdo);
  return odpowiedz;
}

// A program folder of the test's own with the system settings naming its services.
class UslugiKonsoliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    poprzedni_ = platform::host().KatalogProgramu;
    platform::host().KatalogProgramu = program_.path();
    std::ofstream(program_.file("serwer.ini"))
        << "[Uslugi]\nSerwer=ksiegi-test-serwer\nWeb=ksiegi-test-web\n[SQL]\nUsluga=ksiegi-test-sql\n";
    ::setenv("KSIEGI_USTAWIENIA_SYSTEMU", program_.file("serwer.ini").c_str(), 1);
  }
  void TearDown() override {
    platform::KontrolerUslug::ustaw(nullptr);
    ::unsetenv("KSIEGI_USTAWIENIA_SYSTEMU");
    platform::host().KatalogProgramu = poprzedni_;
  }

  TempFolder program_;
  std::string poprzedni_;
};

TEST_F(UslugiKonsoliTest, TheWebServiceAnswersAtTheOptionsPortUntilStopped) {
  const int port = WolnyPort();
  fs::create_directories(program_.file("Web"));
  fs::create_symlink(platform::testing::HostProgram::bin() / "Korvane.TQ.Service",
                     program_.file("Web/Korvane.TQ.Service"));
  fs::create_directories(program_.file("Reror/Serwer"));
  std::ofstream(program_.file("Reror/Serwer/Ustawienia.ini")) << "[HTTP]\r\nPort=" << port << "\r\n";
  UslugiKonsoli::zainstaluj(program_.path());
  auto& uslugi = platform::KontrolerUslug::biezacy();
  EXPECT_EQ(KontrolerSQL::Opis(uslugi.stan("ksiegi-test-web")), "USŁUGA ZATRZYMANA");
  EXPECT_EQ(Zapytaj(port, "/"), "");

  ASSERT_TRUE(uslugi.start("ksiegi-test-web"));
  EXPECT_EQ(KontrolerSQL::Opis(uslugi.stan("ksiegi-test-web")), "USŁUGA URUCHOMIONA");
  std::string strona;
  for (int proba = 0; proba < 200 && strona.empty(); ++proba) {
    strona = Zapytaj(port, "/");
    if (strona.empty()) ::usleep(10000);
  }
  EXPECT_TRUE(strona.starts_with("HTTP/1.0 200 OK\r\n")) << strona;
  EXPECT_NE(strona.find("aplikacja internetowa"), std::string::npos) << strona;
  EXPECT_TRUE(Zapytaj(port, "/brak").starts_with("HTTP/1.0 404 Not Found\r\n"));

  ASSERT_TRUE(uslugi.stop("ksiegi-test-web"));
  EXPECT_EQ(KontrolerSQL::Opis(uslugi.stan("ksiegi-test-web")), "USŁUGA ZATRZYMANA");
  EXPECT_EQ(Zapytaj(port, "/"), "") << "the port is free again";
}

// initdb's cluster in the program folder's PostgreSQL/, as its owner (postgres when the test runs as
// root, which a server refuses to run as); its port, socket and address in its own postgresql.conf.
class KlasterKonsoli : public UslugiKonsoliTest {
 protected:
  void SetUp() override {
    UslugiKonsoliTest::SetUp();
    const std::string bin = Bin();
    if (bin.empty()) GTEST_SKIP() << "PostgreSQL nie jest zainstalowany";
    katalog_ = program_.file("PostgreSQL");
    fs::create_directories(katalog_);
    std::vector<std::string> initdb = {bin + "/initdb", "-D", katalog_ + "/data", "-A",
                                       "trust",         "-U", "postgres"};
    if (::geteuid() == 0) {
      const passwd* postgres = ::getpwnam("postgres");
      ASSERT_NE(postgres, nullptr);
      fs::permissions(program_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
      ASSERT_EQ(::chown(katalog_.c_str(), postgres->pw_uid, postgres->pw_gid), 0);
      initdb.insert(initdb.begin(), {"-u", "postgres", "--"});
      initdb.insert(initdb.begin(), "runuser");
    }
    const std::string program = initdb.front();
    initdb.erase(initdb.begin());
    ASSERT_EQ(platform::WykonajProgram(program, initdb).kod, 0);
    port_ = WolnyPort();
    std::ofstream(katalog_ + "/data/postgresql.conf", std::ios::app)
        << "port = " << port_ << "\nunix_socket_directories = '" << katalog_
        << "'\nlisten_addresses = '127.0.0.1'\nfsync = off\n";
    bin_ = bin;
  }
  static std::string Bin() {
    std::string najnowszy;
    std::error_code ec;
    for (fs::directory_iterator it("/usr/lib/postgresql", ec), koniec; !ec && it != koniec;
         it.increment(ec)) {
      if (fs::exists(it->path() / "bin" / "initdb")) najnowszy = (it->path() / "bin").string();
    }
    return najnowszy;
  }
  bool przyjmuje() const {
    return platform::WykonajProgram(bin_ + "/pg_isready", {"-h", katalog_, "-p", std::to_string(port_)})
               .kod == 0;
  }

  std::string katalog_;
  std::string bin_;
  int port_ = 0;
};

TEST_F(KlasterKonsoli, TheConsolesOwnClusterIsStartedSeenRunningStoppedAndSeenStopped) {
  UslugiKonsoli::zainstaluj(program_.path());
  KontrolerSQL::Odswiez();
  EXPECT_EQ(KontrolerSQL::NazwaUslugi(), "ksiegi-test-sql");
  EXPECT_EQ(KontrolerSQL::Stan(), "USŁUGA ZATRZYMANA");
  auto& uslugi = platform::KontrolerUslug::biezacy();
  ASSERT_TRUE(uslugi.start("ksiegi-test-sql"));
  EXPECT_EQ(KontrolerSQL::Stan(), "USŁUGA URUCHOMIONA");
  EXPECT_TRUE(przyjmuje());
  ASSERT_TRUE(uslugi.stop("ksiegi-test-sql"));
  EXPECT_EQ(KontrolerSQL::Stan(), "USŁUGA ZATRZYMANA");
  EXPECT_FALSE(przyjmuje());
  EXPECT_EQ(KontrolerSQL::Opis(uslugi.stan("inna-usluga")), "USŁUGA NIE ZAINSTALOWANA");
}

}  // namespace
}  // namespace serwer
