// Positions and sizes of the window model, kept exactly as the code that builds a window gives them:
// {x, y} from the lower-left corner of the parent's drawing area (y grows upward), {width, height}.
#pragma once

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

}  // namespace platform
