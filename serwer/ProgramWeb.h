// The stand-in of the suite's web service: answers HTTP on 127.0.0.1 at the port of the console's
// options (section "HTTP" of the core folder's Ustawienia.ini) until SIGTERM or SIGINT. "/" answers the
// application's page, anything else 404. It lies in the program folder's Web/ and is started by path.
#pragma once

#include <string>

namespace serwer {

// programWeb: the program's own path (argv[0]); the program folder is the folder above its own.
// Answers the exit status: 1 when the port cannot be taken.
int ProgramWeb(const std::string& programWeb);

}  // namespace serwer
