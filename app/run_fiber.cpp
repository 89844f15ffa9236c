// Robot runs on a fiber of their own, resumed from whichever message loop is running.
#include "app/run_fiber.h"

#include "engine/forwarding_host.h"

namespace {

// Between two looks at the queue, as the platform host's own pump waits.
constexpr DWORD kSliceMs = 5;
// The smallest period a timer has: inside a modal loop the run gets the thread back this often.
constexpr UINT kResumeMs = USER_TIMER_MINIMUM;

// The owner of the run on its fiber, for the resume timer (one user-interface thread).
RunFiber* g_running = nullptr;

// Deep robots recurse through the engine: the run's stack is as large as the main thread's.
SIZE_T MainStackReserve() {
  const auto* image = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
  return static_cast<SIZE_T>(nt->OptionalHeader.SizeOfStackReserve);
}

class RunFiberHost : public ForwardingHost {
 public:
  RunFiberHost(EngineHost& inner, RunFiber& fiber) : ForwardingHost(inner), m_fiber(fiber) {}
  bool PumpMessages(std::vector<int>& hotkeyIds) override {
    return m_fiber.PumpMessages(hotkeyIds);
  }

 private:
  RunFiber& m_fiber;
};

}  // namespace

struct RunFiber::Job {
  RunFiber& m_owner;
  const std::function<bool()>& m_work;
  void* m_fiber = nullptr;
  bool m_result = false;
  bool m_done = false;
};

bool RunFiber::Run(const std::function<bool()>& work) {
  if (m_job != nullptr || !BecomeFiber()) return work();
  Job job{*this, work};
  job.m_fiber =
      CreateFiberEx(0, MainStackReserve(), FIBER_FLAG_FLOAT_SWITCH, &RunFiber::RunJob, &job);
  if (job.m_fiber == nullptr) return work();
  m_job = &job;
  g_running = this;
  m_resumeTimer = SetTimer(nullptr, 0, kResumeMs, &RunFiber::ResumeRun);
  while (!job.m_done) {
    SwitchToFiber(job.m_fiber);
    if (!job.m_done && m_pumpRequest != nullptr) m_pumpQuit = m_pump.PumpMessages(*m_pumpRequest);
  }
  // A modal loop may have outlived the run: this frame then ends only when that loop has.
  DeleteFiber(job.m_fiber);
  return job.m_result;
}

void CALLBACK RunFiber::RunJob(void* parameter) {
  Job& job = *static_cast<Job*>(parameter);
  try {
    job.m_result = job.m_work();
  } catch (...) {
    job.m_result = false;
  }
  job.m_done = true;
  job.m_owner.EndJob();
  // Never resumed: Run deletes this fiber.
  SwitchToFiber(job.m_owner.m_mainFiber);
}

void RunFiber::EndJob() {
  KillTimer(nullptr, m_resumeTimer);
  m_resumeTimer = 0;
  m_job = nullptr;
  m_pumpRequest = nullptr;
  g_running = nullptr;
}

void CALLBACK RunFiber::ResumeRun(HWND, UINT, UINT_PTR, DWORD) {
  // The run's own modal loops (a script's message box) fire it on the run's fiber: nothing to do.
  RunFiber* self = g_running;
  if (self == nullptr || self->m_job == nullptr || self->OnRunFiber()) return;
  SwitchToFiber(self->m_job->m_fiber);
}

bool RunFiber::PumpMessages(std::vector<int>& hotkeyIds) {
  if (!OnRunFiber()) return m_pump.PumpMessages(hotkeyIds);
  const DWORD now = GetTickCount();
  if (now - m_lastYield < kSliceMs) return false;
  m_lastYield = now;
  m_pumpRequest = &hotkeyIds;
  m_pumpQuit = false;
  SwitchToFiber(m_mainFiber);
  m_pumpRequest = nullptr;
  return m_pumpQuit;
}

bool RunFiber::BecomeFiber() {
  if (m_mainFiber == nullptr) {
    m_mainFiber = IsThreadAFiber() ? GetCurrentFiber()
                                   : ConvertThreadToFiberEx(nullptr, FIBER_FLAG_FLOAT_SWITCH);
  }
  return m_mainFiber != nullptr;
}

bool RunFiber::OnRunFiber() const {
  return m_job != nullptr && GetCurrentFiber() == m_job->m_fiber;
}

std::unique_ptr<EngineHost> CreateRunFiberHost(EngineHost& inner, RunFiber& fiber) {
  return std::make_unique<RunFiberHost>(inner, fiber);
}
