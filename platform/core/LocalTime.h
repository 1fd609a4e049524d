// A moment as the logs and the server's records write it: "YYYY-MM-DD HH:MM:SS", local time. The text
// sorts as the moments do, which the server's task times and backup checks rely on.
#pragma once

#include <chrono>
#include <string>

namespace platform {

std::string LocalTimeText(std::chrono::system_clock::time_point moment);

}  // namespace platform
