// ForwardingHost: an engine host that hands every call to another host, the base of hosts that
// change one or two calls of the platform's. Borrows the inner host, which must outlive it; the
// inner host's thread.
#pragma once

#include "engine/host.h"

class ForwardingHost : public EngineHost {
 public:
  explicit ForwardingHost(EngineHost& inner) : m_inner(inner) {}

  bool PumpMessages(std::vector<int>& hotkeyIds) override {
    return m_inner.PumpMessages(hotkeyIds);
  }
  uint32_t TickMs() override { return m_inner.TickMs(); }
  void SleepMs(int ms) override { m_inner.SleepMs(ms); }
  void ShowError(Message message, const std::string& caption, const std::string& text) override {
    m_inner.ShowError(message, caption, text);
  }
  bool RegisterHotkey(int id, int modifiers, int virtualKey) override {
    return m_inner.RegisterHotkey(id, modifiers, virtualKey);
  }
  void UnregisterHotkey(int id) override { m_inner.UnregisterHotkey(id); }
  std::string FullPath(const std::string& path) override { return m_inner.FullPath(path); }
  uint32_t TimeSeed() override { return m_inner.TimeSeed(); }

 private:
  EngineHost& m_inner;
};
