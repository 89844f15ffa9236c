// HeadlessHost: clock, sleeping and test controls without any window system.
#include "engine/headless_host.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

HeadlessHost::HeadlessHost(Clock clock, bool errorsToStderr)
    : m_clock(clock), m_errorsToStderr(errorsToStderr) {}

// The engine asks before every line and most of the time there is nothing to do, so that case
// stays small enough not to need a stack frame.
bool HeadlessHost::PumpMessages(std::vector<int>& hotkeyIds) {
  // Counted before the early return, so PumpCount includes pumps with nothing to deliver.
  ++m_pumps;
  if (m_timed.empty() && m_pendingHotkeys.empty() && !m_quitPending) return false;
  return DeliverPending(hotkeyIds);
}

bool HeadlessHost::DeliverPending(std::vector<int>& hotkeyIds) {
  // Due actions run in time order. The clock and the queue are read again for each one, so an
  // action that queues another action already due runs in this same pump.
  while (!m_timed.empty() && m_timed.begin()->first <= TickMs()) {
    auto action = std::move(m_timed.begin()->second);
    m_timed.erase(m_timed.begin());
    action();
  }
  // Hotkeys not registered are dropped; the queue is cleared either way.
  for (int id : m_pendingHotkeys) {
    if (m_registered.count(id)) hotkeyIds.push_back(id);
  }
  m_pendingHotkeys.clear();
  // A quit is reported as true once; m_quitPending stays set, so QuitPending still shows it.
  if (!m_quitPending || m_quitTaken) return false;
  m_quitTaken = true;
  return true;
}

uint32_t HeadlessHost::TickMs() {
  if (m_clock == Clock::kFake) return m_fakeNow;
  using namespace std::chrono;
  // The real clock keeps the low 32 bits of steady milliseconds, so it wraps.
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void HeadlessHost::SleepMs(int ms) {
  // Negative waits count as zero; the fake clock advances instead of waiting.
  if (ms < 0) ms = 0;
  if (m_clock == Clock::kFake) {
    m_fakeNow += static_cast<uint32_t>(ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void HeadlessHost::ShowError(Message message, const std::string& caption, const std::string& text) {
  m_errors.push_back(text);
  m_errorMessages.push_back(message);
  if (m_errorsToStderr) std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
}

bool HeadlessHost::RegisterHotkey(int id, int modifiers, int virtualKey) {
  m_registered[id] = modifiers | virtualKey << 16;
  return true;
}

void HeadlessHost::UnregisterHotkey(int id) { m_registered.erase(id); }

std::string HeadlessHost::FullPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path, error);
  // On failure the path comes back unchanged.
  return error ? path : full.lexically_normal().string();
}

uint32_t HeadlessHost::TimeSeed() {
  using namespace std::chrono;
  auto now = system_clock::now().time_since_epoch();
  auto seconds = duration_cast<std::chrono::seconds>(now).count();
  auto millis = duration_cast<milliseconds>(now).count() % 1000;
  // The product is cut to 32 bits and is 0 whenever the millisecond part is 0.
  return static_cast<uint32_t>(seconds * millis);
}

#ifndef _WIN32
std::unique_ptr<EngineHost> CreatePlatformHost(bool errorsToStandardError) {
  return std::make_unique<HeadlessHost>(HeadlessHost::Clock::kReal, errorsToStandardError);
}
#endif
