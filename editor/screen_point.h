// A point on the screen in pixels, as the insert pages and their capture dialogs exchange it.
#pragma once

struct ScreenPoint {
  int m_x = 0;
  int m_y = 0;
};
