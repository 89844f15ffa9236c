// The execution loop on the headless host's fake clock: pauses with Adlib and script hotkeys,
// the stop flag, the quit request, and the nesting limit for waits.
#include <gtest/gtest.h>

#include "tests/core/engine_test_support.h"

namespace {

// ADLIBENABLE with 100 ms during DELAY(1000) on the fake clock runs tick 9 or 10 times, and the
// time spent in tick does not push the end of the pause past 1030 ms.
TEST(ExecutionLoop, AdlibRunsDuringAPauseThatStillEndsOnTime) {
  ScriptRun run;
  ASSERT_TRUE(
      run.Run("$ticks = 0\nADLIBENABLE(\"tick\", 100)\nDELAY(1000)\n$end = 1\n"
              "Func tick()\n$ticks = $ticks + 1\nEndFunc"))
      << run.LastError();
  EXPECT_EQ(run.Text("END"), "1");
  EXPECT_GE(run.Global("TICKS").AsInt(), 9);
  EXPECT_LE(run.Global("TICKS").AsInt(), 10);
  EXPECT_GE(run.Host().TickMs(), 1000u);
  EXPECT_LT(run.Host().TickMs(), 1030u);
}

TEST(ExecutionLoop, AdlibOfAnUnknownFunctionIsReported) {
  ScriptRun run;
  EXPECT_FALSE(run.Run("ADLIBENABLE(\"nope\")"));
  // An unknown Adlib function gives 33, the same message as calling nosuch() in the language
  // tests.
  EXPECT_EQ(run.LastMessage(), 33);
}

TEST(ExecutionLoop, StopEndsAPauseAtOnce) {
  ScriptRun run;
  // Stop at 300 ms ends DELAY(5000) without an error, Run still returns true, and the line after
  // the wait never runs.
  run.Host().At(300, [&] { run.Engine().Stop(); });
  EXPECT_TRUE(run.Run("DELAY(5000)\n$after = 1"));
  EXPECT_EQ(run.Engine().Variables().Find("AFTER"), nullptr);
  EXPECT_LT(run.Host().TickMs(), 400u);
}

TEST(ExecutionLoop, QuitEndsTheRunStaysPendingAndBlocksLaterPasses) {
  ScriptRun run;
  // PostQuit at 50 ms ends the endless loop; the quit stays pending on the host, so the second
  // Execute runs no line and N stays 1.
  run.Host().At(50, [&] { run.Host().PostQuit(); });
  ASSERT_TRUE(run.Load("$n = $n + 1\nWhile 1\nDELAY(10)\nWend"));
  run.Execute();
  EXPECT_TRUE(run.Engine().QuitReceived());
  EXPECT_TRUE(run.Host().QuitPending());
  run.Execute();
  EXPECT_EQ(run.Text("N"), "1");
}

TEST(ExecutionLoop, ScriptHotkeyRunsDuringAPauseWhichThenResumes) {
  ScriptRun run;
  ASSERT_TRUE(run.Load(
      "DELAY(500)\n$end = 1\nFunc onKey()\n$hk = 1\nDELAY(100)\nGlobal $hkDone = 1\nEndFunc"));
  Variant result;
  std::string function = "ONKEY";
  // SetHotkey writes 1 to result and registers the same code with the host; PressHotkey(0) at 200
  // ms then fires it during DELAY(500).
  run.Engine().SetHotkey(2 | 0x70 << 16, &function, result);
  EXPECT_EQ(result.AsInt(), 1);
  EXPECT_EQ(run.Host().RegisteredHotkeys().at(0), 2 | 0x70 << 16);
  run.Host().At(200, [&] { run.Host().PressHotkey(0); });
  run.Execute();
  EXPECT_FALSE(run.Engine().ErrorReported()) << run.LastError();
  EXPECT_EQ(run.Text("HKDONE"), "1");
  // $hk has no Global, so it is local to onKey and gone once onKey returns.
  EXPECT_EQ(run.Engine().Variables().Find("HK"), nullptr);
  EXPECT_EQ(run.Text("END"), "1");
  EXPECT_GE(run.Host().TickMs(), 500u);
}

// The interrupted wait sits inside a call, and the hotkey function waits inside a call of its own.
TEST(ExecutionLoop, WaitInsideACallResumesAfterAHotkeyFunctionWaitedInAnother) {
  ScriptRun run;
  ASSERT_TRUE(
      run.Load("outer()\n$end = 1\nFunc outer()\nDELAY(500)\nEndFunc\nFunc onKey()\ninner()\n"
               "Global $hkDone = 1\nEndFunc\nFunc inner()\nDELAY(100)\nEndFunc"));
  Variant result;
  std::string function = "ONKEY";
  run.Engine().SetHotkey(2 | 0x70 << 16, &function, result);
  run.Host().At(200, [&] { run.Host().PressHotkey(0); });
  run.Execute();
  EXPECT_FALSE(run.Engine().ErrorReported()) << run.LastError();
  EXPECT_EQ(run.Text("HKDONE"), "1");
  EXPECT_EQ(run.Text("END"), "1");
  EXPECT_GE(run.Host().TickMs(), 500u);
  // Under 530 ms: the hotkey's 100 ms wait runs inside the outer 500 ms wait instead of adding to
  // it.
  EXPECT_LT(run.Host().TickMs(), 530u);
}

TEST(ExecutionLoop, HotkeySlotsAreReplacedFreedAndLimited) {
  ScriptRun run;
  ASSERT_TRUE(run.Load("Func a()\nEndFunc"));
  std::string function = "A";
  Variant result;
  // Fills every slot with distinct codes from 1 << 16 up to kMaxHotkeys << 16, so the extra code
  // 100 << 16 is refused with 0.
  for (int key = 1; key <= ScriptEngine::kMaxHotkeys; ++key) {
    run.Engine().SetHotkey(key << 16, &function, result);
    ASSERT_EQ(result.AsInt(), 1);
  }
  run.Engine().SetHotkey(100 << 16, &function, result);
  EXPECT_EQ(result.AsInt(), 0);
  // A null function frees the slot of that code, after which host slot 4 is empty; freeing the
  // same code again finds nothing and gives 0.
  run.Engine().SetHotkey(5 << 16, nullptr, result);
  EXPECT_EQ(result.AsInt(), 1);
  EXPECT_EQ(run.Host().RegisteredHotkeys().count(4), 0u);
  run.Engine().SetHotkey(5 << 16, nullptr, result);
  EXPECT_EQ(result.AsInt(), 0);
}

TEST(ExecutionLoop, WaitAtTheNestingLimitIsRefused) {
  ScriptRun run;
  EXPECT_FALSE(
      run.Run("f(1)\nFunc f($d)\nIf $d = 384 Then\nDELAY(10)\nElse\nf($d + 1)\nEndIf\nEndFunc"));
  // A wait at level 384 is refused with 53, the same message as the deep recursion test.
  EXPECT_EQ(run.LastMessage(), 53);
}

TEST(ExecutionLoop, LongWaitHoldsBackAdlibButNotHotkeys) {
  ScriptRun run;
  ASSERT_TRUE(
      run.Load("$ticks = 0\nADLIBENABLE(\"tick\", 50)\nDELAY(1000)\n"
               "Func tick()\n$ticks = $ticks + 1\nEndFunc\nFunc onKey()\nGlobal $hk = 1\nEndFunc"));
  Variant result;
  std::string function = "ONKEY";
  run.Engine().SetHotkey(7 << 16, &function, result);
  // LongWaitPending is held from 100 to 800 ms; it holds back tick but not the hotkey pressed at
  // 300 ms.
  run.Host().At(100, [&] { run.Engine().LongWaitPending() = true; });
  run.Host().At(300, [&] { run.Host().PressHotkey(0); });
  run.Host().At(800, [&] { run.Engine().LongWaitPending() = false; });
  run.Execute();
  EXPECT_EQ(run.Text("HK"), "1");
  // About 100 ms before and 200 ms after the long wait, at one run per 50 ms.
  EXPECT_LE(run.Global("TICKS").AsInt(), 8);
  EXPECT_GE(run.Global("TICKS").AsInt(), 5);
}

// Plain statements run in batches between two looks at the messages: a hotkey pressed and a stop
// asked while such a loop runs still reach it, on the real clock, the only one that moves there.
TEST(ExecutionLoop, HotkeyAndStopReachALoopOfPlainStatements) {
  ScriptRun run(HeadlessHost::Clock::kReal);
  ASSERT_TRUE(
      run.Load("$seen = 0\n$n = 0\nWhile $seen = 0\n$n = $n + 1\nWend\n$after = $n\n"
               "While 1\n$n = $n + 1\nWend\nFunc onKey()\n$seen = 1\nEndFunc"));
  Variant result;
  std::string function = "ONKEY";
  run.Engine().SetHotkey(7 << 16, &function, result);
  const uint32_t start = run.Host().TickMs();
  // The real clock does not start at 0, so the At times are set relative to start.
  run.Host().At(start + 20, [&] { run.Host().PressHotkey(0); });
  run.Host().At(start + 60, [&] { run.Engine().Stop(); });
  run.Execute();
  EXPECT_FALSE(run.Engine().ErrorReported()) << run.LastError();
  EXPECT_EQ(run.Text("SEEN"), "1");
  // N above AFTER shows that the second endless loop ran until Stop ended it.
  EXPECT_GT(run.Global("N").AsDouble(), run.Global("AFTER").AsDouble());
}

TEST(ExecutionLoop, ALineGateRefusalEndsTheWholeRunEvenInsideAFunction) {
  ScriptRun run;
  ASSERT_TRUE(run.Load("f()\n$after = 1\nFunc f()\nGlobal $in = 1\nGlobal $refused = 1\nEndFunc"));
  run.Engine().SetLineGate([](int line) { return line != 5; });
  run.Execute();
  EXPECT_EQ(run.Text("IN"), "1");
  EXPECT_EQ(run.Engine().Variables().Find("REFUSED"), nullptr);
  EXPECT_EQ(run.Engine().Variables().Find("AFTER"), nullptr);
  EXPECT_FALSE(run.Engine().ErrorReported());
}

// A gate that pauses before line 2, as the recorded-window search does between its attempts.
TEST(ExecutionLoop, PauseBetweenLinesKeepsMessagesFlowingAndEndsAtAStopOrQuit) {
  ScriptRun run;
  ASSERT_TRUE(run.Load("$before = 1\n$after = 1\nFunc onKey()\nGlobal $hk = 1\nEndFunc"));
  Variant result;
  std::string function = "ONKEY";
  run.Engine().SetHotkey(7 << 16, &function, result);
  bool paused = false;
  run.Engine().SetLineGate(
      [&](int line) { return line != 2 || (paused = run.Engine().PauseBetweenLines(500)); });
  run.Host().At(100, [&] { run.Host().PressHotkey(0); });
  run.Execute();
  EXPECT_TRUE(paused);
  EXPECT_GE(run.Host().TickMs(), 500u);
  EXPECT_EQ(run.Text("HK"), "1");  // pressed during the pause, run after it
  EXPECT_EQ(run.Text("AFTER"), "1");

  for (const bool quit : {false, true}) {
    ScriptRun stopped;
    ASSERT_TRUE(stopped.Load("$before = 1\n$after = 1"));
    const uint32_t stopAt = 200;
    stopped.Engine().SetLineGate(
        [&](int line) { return line != 2 || stopped.Engine().PauseBetweenLines(5000); });
    stopped.Host().At(stopAt, [&] {
      if (quit) {
        stopped.Host().PostQuit();
      } else {
        stopped.Engine().Stop();
      }
    });
    stopped.Execute();
    EXPECT_LT(stopped.Host().TickMs(), stopAt + 50) << quit;
    EXPECT_EQ(stopped.Engine().Variables().Find("AFTER"), nullptr) << quit;
    EXPECT_EQ(stopped.Engine().QuitReceived(), quit);
  }
}

}  // namespace
