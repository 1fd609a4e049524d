// The server's files as the console and the server program check them before they work on them: every
// table of the server opens (the data layer adds what a table lacks as it opens it).
#pragma once

#include <string>

namespace serwer {

// "" when the files are whole; else what is wrong, in Polish.
std::string SprawdzPlikiSerwera();

// At the console's start: with damaged files the user is asked (the check's text, an empty line and
// "Czy chcesz spróbować naprawić serwer teraz?") and, on yes, the server program of the program folder
// is started with "-nr" to repair them. False when the console must end then, whatever the answer.
bool OfertaNaprawy(const std::string& uszkodzenie);

}  // namespace serwer
