// The server program Pellam as the console meets it, a small stand-in of ours: run as a service (no
// switch) or as an application in NAS mode ("-a"), it writes its state "PRACA" into SERWER's "STAN" row
// and keeps that row locked until SIGTERM (or SIGINT) stops it, holding the company as any program
// working on it does; "-nr" repairs (checks that the server's tables open) and ends; "-c", the server's
// console, reports the state and ends. Each step goes to the event log Raporty/Serwer.log of the program
// folder, which the console's list reads.
#pragma once

#include <string>
#include <vector>

namespace serwer {

// The exit status: 0 when done (stopped by a signal, repaired), 1 when it could not run.
int ProgramSerwera(const std::vector<std::string>& argumenty);

}  // namespace serwer
