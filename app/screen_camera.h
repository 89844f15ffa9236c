// The failure evidence's camera: the whole virtual screen (every monitor) saved as a PNG file
// through the system's image encoder (Windows Imaging Component). Stateless; it initialises COM
// for the calling thread for the length of one picture when the thread has not already.
#pragma once

#include "runner/run_history_writer.h"

class WicScreenCamera : public ScreenCamera {
 public:
  bool SaveScreen(const std::string& path) override;
};
