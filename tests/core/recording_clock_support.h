// Test support for built-ins that pause: an input clock that records each pause as "~ms" in a
// list of events and lets a headless host's fake clock run for it.
#pragma once

#include <string>
#include <vector>

#include "builtins/input_clock.h"
#include "engine/headless_host.h"

class RecordingClock : public InputClock {
 public:
  // Pauses are recorded while `record` is null or true; `host` (may be null) sleeps through them.
  RecordingClock(std::vector<std::string>& events, HeadlessHost* host, const bool* record = nullptr)
      : m_events(events), m_host(host), m_record(record) {}
  void Delay(int ms) override {
    if (!m_record || *m_record) m_events.push_back("~" + std::to_string(ms));
    if (m_host) m_host->SleepMs(ms);
  }
  bool StartLongWait(int, std::atomic<bool>& pending) override {
    pending = false;
    return false;
  }
  void StopLongWait() override {}

 private:
  std::vector<std::string>& m_events;
  HeadlessHost* m_host;
  const bool* m_record;
};
