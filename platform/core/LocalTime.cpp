/*
 * Converts a clock moment to local calendar fields, then to text in whole seconds.
 */
#include "platform/core/LocalTime.h"

#include <ctime>

namespace platform {

std::string LocalTimeText(std::chrono::system_clock::time_point moment) {
  const std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  // localtime_r fills this call's own tm, where localtime would share a static one between
  // threads.
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace platform
