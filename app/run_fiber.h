// RunFiber: runs each robot run on a fiber of its own on the user-interface thread, so that no
// modal loop opened during a run (a dialog, a message box, the tray menu, a window being moved)
// can hold the run up. Whenever the engine takes its messages it hands the thread back to the
// main fiber: to the loop of Run, which pumps them as the engine did, or, when a modal loop has
// been opened since, to that loop, from which a timer hands the thread to the run again once the
// loop's messages are dispatched. Everything stays on one thread, so windows, hotkeys and hooks
// belong where they did.
//
// Owned by RobotRuns; borrows the platform host it pumps through, which must outlive it. User-
// interface thread only; one run at a time (a run asked for while one is on its fiber runs in
// place, and the runner refuses it).
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/host.h"

class RunFiber {
 public:
  explicit RunFiber(EngineHost& pump) : m_pump(pump) {}
  RunFiber(const RunFiber&) = delete;
  RunFiber& operator=(const RunFiber&) = delete;

  // Runs `work` on a fiber and returns its result once it has ended, pumping messages meanwhile.
  // Where no fiber can be had it runs in place, as every run did before.
  bool Run(const std::function<bool()>& work);
  // The engine's message pump: on the run's fiber it hands the thread back as above; elsewhere
  // it pumps through the platform host.
  bool PumpMessages(std::vector<int>& hotkeyIds);

 private:
  struct Job;
  static void CALLBACK RunJob(void* job);
  static void CALLBACK ResumeRun(HWND, UINT, UINT_PTR, DWORD);
  bool BecomeFiber();
  bool OnRunFiber() const;
  void EndJob();

  EngineHost& m_pump;
  void* m_mainFiber = nullptr;  // the thread, once it has become a fiber; stays one
  Job* m_job = nullptr;         // the run on its fiber, until its work has returned
  UINT_PTR m_resumeTimer = 0;
  DWORD m_lastYield = 0;
  std::vector<int>* m_pumpRequest = nullptr;  // the engine's, while it waits for its messages
  bool m_pumpQuit = false;
};

// `inner` with its message pump replaced by `fiber`'s. Borrows both, which must outlive it.
std::unique_ptr<EngineHost> CreateRunFiberHost(EngineHost& inner, RunFiber& fiber);
