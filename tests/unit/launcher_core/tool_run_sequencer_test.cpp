#include "tool_run_sequencer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kReady[] = "The game data is ready.";

// Step limits of the tables' own, so that they show the order of events whatever the
// window's limits are tuned to: pieces of 16384 units, any number of lines in one.
constexpr size_t kStepUnits = 16384;
constexpr uint64_t kStepWrapCost = uint64_t{1} << 40;
const char kStopped[] = "Preparing stopped. Press Prepare to continue where it stopped.";

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  for (wchar_t unit : text) narrow += unit < 128 ? static_cast<char>(unit) : '?';
  return narrow;
}

// The window's log box, as the shell keeps it, and the product on disk.
class World : public RunQueries {
 public:
  size_t LogLength() const override { return log.size(); }
  bool ProductReady(ToolKind) const override { return ready; }

  std::wstring log;
  bool ready = true;
  size_t releasedUnits = 0;  // handed back to the backlog
};

// Writes an action as the table below spells it, and applies it to the world's log.
std::string Describe(const RunAction& action, World* world) {
  switch (action.kind) {
    case RunActionKind::ClearLog: world->log.clear(); return "clear";
    case RunActionKind::LogStep: {
      const LogStep& step = action.step;
      if (step.deleteFromFront > 0) {
        world->log.erase(0, step.deleteFromFront);
        return "trim " + std::to_string(step.deleteFromFront);
      }
      world->log += step.append;
      std::string text = Narrow(step.append);
      if (text.size() > 70) return "log " + std::to_string(text.size()) + " units";
      std::string shown;
      for (char c : text) {
        if (c == '\r') continue;
        shown += c == '\n' ? '/' : c;
      }
      return "log " + shown;
    }
    case RunActionKind::SetStageText: return "stage " + Narrow(action.text);
    case RunActionKind::SetBar: return "bar " + std::to_string(action.position);
    case RunActionKind::ReleaseLines:
      world->releasedUnits += action.units;
      return "shown " + std::to_string(action.lines);
    case RunActionKind::ReleaseRun: return "release";
    case RunActionKind::StopTool: return "stop";
    case RunActionKind::DropOutput: return "drop output";
    case RunActionKind::SaveSettings: return "save";
    case RunActionKind::RefreshControls: return "refresh";
    case RunActionKind::StartRunTimer: return "timer on";
    case RunActionKind::StopRunTimer: return "timer off";
    case RunActionKind::OpenErrorBox:
      return action.text.size() > 70 ? "box " + std::to_string(action.text.size()) + " units"
                                     : "box " + Narrow(action.text);
    case RunActionKind::AskToStop: return "ask";
    case RunActionKind::CloseWindow: return "close window";
  }
  return "?";
}

// Per event, its actions joined by "; "; and the log box they leave.
struct Played {
  std::vector<std::string> actions;
  World world;
};

std::deque<ToolMessage> Messages(const std::string& event) {
  std::deque<ToolMessage> messages;
  std::istringstream in(event);
  std::string verb;
  std::getline(in, verb, ':');
  in.ignore(1);  // the blank after the colon
  std::string rest;
  std::getline(in, rest);
  ToolMessage message;
  if (verb == "exit") {
    message.isExit = true;
    message.exitCode = static_cast<uint32_t>(std::stoul(rest));
    messages.push_back(message);
  } else if (verb == "big") {
    message.line = std::wstring(std::stoul(rest), L'x');
    messages.push_back(message);
  } else if (verb == "big error") {
    message.line = L"@error " + std::wstring(std::stoul(rest), L'x');
    messages.push_back(message);
  } else {
    std::istringstream lines(rest);
    std::string line;
    while (std::getline(lines, line, '|')) {
      message.line = Wide(line);
      messages.push_back(message);
    }
  }
  return messages;
}

std::deque<ToolMessage> Arrival(const std::string& event) {
  std::deque<ToolMessage> messages;
  size_t start = 0;
  for (;;) {
    size_t plus = event.find(" + ", start);
    std::deque<ToolMessage> part = Messages(event.substr(start, plus - start));
    messages.insert(messages.end(), part.begin(), part.end());
    if (plus == std::string::npos) return messages;
    start = plus + 3;
  }
}

// Plays a script of events, one per entry:
//   "start"           a Prepare run starts
//   "lines: a|b"      lines a and b of the live run arrive (one message each)
//   "big: N"          one plain line with N letters x
//   "big error: N"    one error line whose message is N letters x
//   "exit: C"         the tool's exit with code C arrives
//   "A + B"           the messages of A and B arrive together
//   "timer"           a timer turn;  "closed"  the open box was closed
//   "close", "close ended"  the player asks to close the window, the tool at work / ended
//   "yes", "yes ended", "no"  the answer to the question (the tool at work / ended meanwhile)
//   "destroyed"       the window is destroyed
Played Play(const std::vector<std::string>& events, bool ready = true) {
  Played played;
  played.world.ready = ready;
  ToolRunSequencer sequencer(played.world, false, kStepUnits, kStepWrapCost);
  for (const std::string& event : events) {
    RunActions actions;
    if (event == "start")
      actions = sequencer.StartRun(ToolKind::PrepareWindows);
    else if (event == "timer")
      actions = sequencer.TimerTurn();
    else if (event == "closed")
      actions = sequencer.BoxClosed();
    else if (event == "close" || event == "close ended")
      actions = sequencer.CloseRequested(event == "close ended");
    else if (event == "yes" || event == "yes ended" || event == "no")
      actions = sequencer.StopAnswered(event != "no", event == "yes ended");
    else if (event == "destroyed")
      actions = sequencer.WindowDestroyed();
    else
      actions = sequencer.Arrived(Arrival(event));
    EXPECT_TRUE(ModalOrCloseLast(actions)) << event;
    std::string joined;
    for (const RunAction& action : actions) {
      if (!joined.empty()) joined += "; ";
      joined += Describe(action, &played.world);
    }
    played.actions.push_back(joined);
  }
  return played;
}

struct Case {
  const char* what;
  std::vector<std::string> events;
  std::vector<std::string> actions;
};

void Check(const Case& c) {
  Played played = Play(c.events);
  EXPECT_EQ(played.actions, c.actions) << c.what;
}

const std::string kStart = "clear; bar 0; save; refresh";
const std::string kReadyEnd = std::string("release; log ") + kReady + "/; refresh";

TEST(ToolRunSequencer, ARunFromStartToEnd) {
  Case cases[] = {
      {"lines, then a clean exit with the product on disk",
       {"start", "lines: hello|@stage 1 2 check|@progress 1 2", "exit: 0"},
       {kStart, "stage 1/2  Checking the IPA; log hello/1/2  Checking the IPA/; bar 250; shown 3", kReadyEnd}},
      {"the exit in the same message list as the lines comes after them",
       {"start", "lines: a|b"},
       {kStart, "log a/b/; shown 2"}},
      {"a stop logs the hint",
       {"start", "lines: a", "exit: 1"},
       {kStart, "log a/; shown 1", std::string("release; log ") + kStopped + "/; refresh"}},
      {"@done fills the bar and shows Done", {"start", "lines: @done"}, {kStart, "stage Done; bar 1000; shown 1"}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(ToolRunSequencer, ACleanExitWithoutTheProductLogsNothing) {
  Played played = Play({"start", "exit: 0"}, false);
  EXPECT_EQ(played.actions, (std::vector<std::string>{kStart, "release; refresh"}));
}

TEST(ToolRunSequencer, ANewRunStartsFromNothing) {
  Case cases[] = {
      // The bar goes back to 0 and the stage to 0: with four stages from the last run, a
      // first progress line computes -125, which the bar shows as 0, never the old stage.
      {"bar and stage reset",
       {"start", "lines: @stage 3 4 icons|@done", "exit: 0", "start", "lines: @progress 1 2"},
       {kStart, "stage Done; log 3/4  icons/; bar 1000; shown 2", kReadyEnd, kStart, "bar -125; shown 1"}},
      {"the log of the last run is cleared", {"start", "lines: a", "start"}, {kStart, "log a/; shown 1", kStart}},
      // Written out rather than kStart: the settings are saved, then the controls refreshed.
      {"a start saves the settings, then refreshes", {"start"}, {"clear; bar 0; save; refresh"}},
  };
  for (const Case& c : cases) Check(c);
  Played played = Play({"start", "lines: a", "exit: 0", "start", "lines: b"});
  EXPECT_EQ(played.world.log, L"b\r\n");
}

TEST(ToolRunSequencer, AnEndedRunShowsNothingMore) {
  Case cases[] = {
      {"lines after the exit in the same arrival",
       {"start", "lines: a", "exit: 0"},
       {kStart, "log a/; shown 1", kReadyEnd}},
      {"a second exit of the same run", {"start", "exit: 0", "exit: 0"}, {kStart, kReadyEnd, ""}},
      {"before any run", {"lines 0: a", "exit 0: 0"}, {"", ""}},
  };
  for (const Case& c : cases) Check(c);
}

// A child that still prints when its tool has ended: the reader queues its lines after the
// exit, and none of them follows the outcome.
TEST(ToolRunSequencer, LinesQueuedAfterTheExitAreDropped) {
  World world;
  ToolRunSequencer sequencer(world, false);
  sequencer.StartRun(ToolKind::PrepareWindows);
  std::deque<ToolMessage> messages = Messages("lines: before");
  std::deque<ToolMessage> exit = Messages("exit: 0");
  std::deque<ToolMessage> after = Messages("lines: after|more");
  messages.insert(messages.end(), exit.begin(), exit.end());
  messages.insert(messages.end(), after.begin(), after.end());
  for (const RunAction& action : sequencer.Arrived(messages)) Describe(action, &world);
  EXPECT_EQ(world.log, std::wstring(L"before\r\n") + Wide(kReady) + L"\r\n");
  EXPECT_FALSE(sequencer.Running());
}

TEST(ToolRunSequencer, ErrorBoxesOneAtATimeAfterTheirLine) {
  Case cases[] = {
      {"the box opens last, after its line is logged; later lines wait for its loop",
       {"start", "lines: @error bad|after", "timer", "closed"},
       {kStart, "log bad/; shown 1; timer on; box bad", "log after/; shown 1; timer off", ""}},
      {"an error line while a box is open waits for it; lines go on",
       {"start", "lines: @error one", "lines: @error two|x", "closed", "closed"},
       {kStart, "log one/; shown 1; box one", "log two/x/; shown 2", "box two", ""}},
      {"the exit is handled while a box is open",
       {"start", "lines: @error one", "exit: 1", "closed"},
       {kStart, "log one/; shown 1; box one", std::string("release; log ") + kStopped + "/; refresh", ""}},
      {"a box closed while lines wait: they come at once",
       {"start", "lines: @error one|@error two|z", "closed", "timer", "closed", "closed"},
       {kStart, "log one/; shown 1; timer on; box one", "log two/; shown 1; box two", "log z/; shown 1; timer off", "",
        ""}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(ToolRunSequencer, TwoThousandErrorLinesOpenFourBoxesAndLogEveryLine) {
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += (i ? "|@error " : "@error ") + std::to_string(i);
  std::vector<std::string> events = {"start", "lines: " + lines};
  for (int i = 0; i < 10; ++i) {
    events.push_back("timer");
    events.push_back("closed");
  }
  Played played = Play(events);
  std::vector<std::string> boxes;
  for (const std::string& joined : played.actions) {
    size_t at = joined.find("box ");
    if (at != std::string::npos) boxes.push_back(joined.substr(at));
  }
  EXPECT_EQ(boxes, (std::vector<std::string>{"box 0", "box 1", "box 2", "box 3"}));
  std::wstring expected;
  for (int i = 0; i < 2000; ++i) expected += std::to_wstring(i) + L"\r\n";
  EXPECT_EQ(played.world.log, expected);
}

TEST(ToolRunSequencer, NothingOvertakesTheLogWhileItCatchesUp) {
  // A 20000-unit line goes into the box in two steps, one per timer turn; what comes after
  // it waits until its text is in.
  const std::string kFirstPiece = "log 16384 units";
  const std::string kRest = "log 3618 units";
  Case cases[] = {
      {"the exit arrives while the log catches up",
       {"start", "big: 20000", "exit: 0", "timer", "timer"},
       {kStart, "shown 1; timer on", "", kFirstPiece, kRest + "; " + kReadyEnd + "; timer off"}},
      {"lines arrive while the log catches up",
       {"start", "big: 20000", "lines: next", "timer", "timer"},
       {kStart, "shown 1; timer on", "", kFirstPiece, kRest + "; log next/; shown 1; timer off"}},
      {"an error line's box opens once the text before it is in",
       {"start", "big: 20000", "lines: @error late", "timer", "timer", "closed"},
       {kStart, "shown 1; timer on", "", kFirstPiece, kRest + "; log late/; shown 1; timer off; box late", ""}},
      {"an error line whose own text needs a trim first",
       {"start", "big: 20000", "big: 20000", "big: 20000", "timer", "timer", "timer", "timer", "timer", "timer",
        "lines: @error late", "timer", "timer", "closed"},
       {kStart, "shown 1; timer on", "", "", kFirstPiece, kRest + "; shown 2", kFirstPiece, kRest, kFirstPiece,
        kRest + "; timer off", "shown 1; timer on", "trim 20000", "log late/; timer off; box late", ""}},
      {"the outcome's trim counts the batch before it in the same arrival",
       {"start", "big: 19998", "big: 19998", "big: 19998", "timer", "timer", "timer", "timer", "timer", "timer",
        "lines: 0123456789 + exit: 1", "timer", "timer"},
       {kStart, "shown 1; timer on", "", "", kFirstPiece, "log 3616 units; shown 2", kFirstPiece, "log 3616 units",
        kFirstPiece, "log 3616 units; timer off", "log 0123456789/; shown 1; release; timer on", "trim 20000",
        "log " + std::string(kStopped) + "/; refresh; timer off"}},
      {"the controls follow once the outcome is in",
       {"start", "big: 70000", "exit: 1", "timer", "timer", "timer", "timer", "timer", "timer", "timer"},
       {kStart, "shown 1; timer on", "", kFirstPiece, kFirstPiece, kFirstPiece, kFirstPiece, "log 4466 units; release",
        "trim 20000", "log " + std::string(kStopped) + "/; refresh; timer off"}},
  };
  for (const Case& c : cases) Check(c);
}

// Under a flood the window falls a whole batch behind: a batch with lines behind it waits
// while the log catches up. When its text would push everything out of the box, the steps
// left are not taken: the batch is shown at once, and the box still ends with exactly what
// line-by-line appending leaves. A batch that would keep part of the box waits its turn.
TEST(ToolRunSequencer, AFullBatchThatPushesEverythingOutReplacesTheStepsLeft) {
  const std::string kThreeLong = "big: 30000 + big: 30000 + big: 30000";
  Case cases[] = {
      {"replaced: its error box still opens once its line is in, and the line behind waits",
       {"start", "big: 20000", kThreeLong + " + lines: @error x|tail", "timer", "timer", "timer", "timer", "timer",
        "closed", "timer", "timer"},
       {kStart, "shown 1; timer on", "", "shown 4; log 10004 units", "log 16384 units", "log 13618 units",
        "log 16384 units", "log 13621 units; box x", "shown 1", "trim 20000", "log tail/; timer off"}},
      {"not replaced while no line waits behind the batch",
       {"start", "big: 20000", kThreeLong, "timer", "timer"},
       {kStart, "shown 1; timer on", "", "log 16384 units", "log 3618 units; shown 3"}},
      {"not replaced while an error line's text is still going in: its box opens before later lines",
       {"start", "big error: 20000", kThreeLong + " + lines: @error x|tail", "timer", "timer", "closed", "timer",
        "timer", "timer", "timer", "timer", "timer", "timer", "closed", "timer", "timer"},
       {kStart, "shown 1; timer on", "", "log 16384 units", "log 3618 units; box 20000 units", "shown 4", "trim 20002",
        "log 10004 units", "log 16384 units", "log 13618 units", "log 16384 units", "log 13621 units; box x", "shown 1",
        "", "trim 20000", "log tail/; timer off"}},
      {"replaced: the stage of the replacing batch is the one later lines count from",
       {"start", "big: 20000", kThreeLong + " + lines: @stage 2 4 check|@error x|@progress 1 2", "timer", "timer",
        "timer", "timer", "closed"},
       {kStart, "shown 1; timer on", "", "stage 2/4  Checking the IPA; bar 250; shown 5; log 16384 units",
        "log 3622 units", "log 16384 units", "log 13644 units; box x", "bar 375; shown 1; timer off"}},
      {"not replaced when it would keep part of the box",
       {"start", "big: 20000", "lines: @progress 1 2|@error e|z", "timer", "timer", "closed"},
       {kStart, "shown 1; timer on", "", "log 16384 units", "log 3618 units; log e/; bar -500; shown 2; box e",
        "log z/; shown 1; timer off"}},
  };
  for (const Case& c : cases) Check(c);

  Played played = Play(cases[0].events);
  std::wstring expected;
  const std::wstring lines[] = {std::wstring(20000, L'x'),
                                std::wstring(30000, L'x'),
                                std::wstring(30000, L'x'),
                                std::wstring(30000, L'x'),
                                L"x",
                                L"tail"};
  for (const std::wstring& line : lines) {
    if (expected.size() > 60000) expected.erase(0, 20000);
    expected += line + L"\r\n";
  }
  EXPECT_TRUE(played.world.log == expected) << "the log differs from line-by-line appending";
  // Every unit shown goes back to the backlog, or it would fill up for good.
  EXPECT_EQ(played.world.releasedUnits, size_t{20000 + 3 * 30000 + 8 + 4});
}

// Closing asks only while the tool is at work, and Yes stops the tool only while it is
// still at work when the answer comes: a tool that ended meanwhile, and what it left
// running, live on.
TEST(ToolRunSequencer, ClosingAsksAndStopsOnlyWhileTheToolIsAtWork) {
  const std::string kCleanEnd = std::string("release; log ") + kReady + "/; refresh";
  Case cases[] = {
      {"no run", {"close"}, {"close window"}},
      {"after a run has ended", {"start", "exit: 0", "close"}, {kStart, kCleanEnd, "close window"}},
      {"the tool has ended, its exit still on its way: no question, the run let go",
       {"start", "close ended"},
       {kStart, "release; close window"}},
      {"the tool at work: asked; No keeps everything", {"start", "close", "no"}, {kStart, "ask", ""}},
      {"asked again after No; Yes while the tool still works stops it",
       {"start", "close", "no", "close", "yes"},
       {kStart, "ask", "", "ask", "stop; close window"}},
      {"the run ended while the question was open: Yes stops nothing",
       {"start", "close", "lines: a + exit: 0", "yes"},
       {kStart, "ask", "log a/; shown 1; " + kCleanEnd, "close window"}},
      {"the tool ended while the question was open, its exit still on its way: Yes stops nothing",
       {"start", "close", "yes ended"},
       {kStart, "ask", "release; close window"}},
      {"a second request while the question is open waits for its answer",
       {"start", "close", "close", "yes"},
       {kStart, "ask", "", "stop; close window"}},
      {"the window destroyed under the question: its answer does nothing",
       {"start", "close", "destroyed", "yes"},
       {kStart, "ask", "drop output", ""}},
  };
  for (const Case& c : cases) Check(c);
}

// Once the window is destroyed nothing more is handed out: no step, no box, not even the
// boxes that waited behind the open one.
TEST(ToolRunSequencer, NothingAfterTheWindowIsDestroyed) {
  Case cases[] = {
      {"pending lines and a due box are dropped",
       {"start", "big: 20000", "lines: @error e|more", "destroyed", "timer", "closed"},
       {kStart, "shown 1; timer on", "", "drop output; timer off", "", ""}},
      {"a box waiting behind the open one never opens",
       {"start", "lines: @error first", "lines: @error second", "destroyed", "closed", "timer"},
       {kStart, "log first/; shown 1; box first", "log second/; shown 1", "drop output", "", ""}},
      {"after the run has ended",
       {"start", "exit: 1", "destroyed", "lines: late", "close"},
       {kStart, std::string("release; log ") + kStopped + "/; refresh", "", "", ""}},
  };
  for (const Case& c : cases) Check(c);
}

// The shell shows a list's modal box, or closes the window, only as its last action: the
// box's own loop hands further events in, and nothing may wait behind it.
TEST(ModalOrCloseLast, OnlyTheLastActionMayEndTheList) {
  auto list = [](const std::vector<RunActionKind>& kinds) {
    RunActions actions;
    for (RunActionKind kind : kinds) {
      RunAction action;
      action.kind = kind;
      actions.push_back(action);
    }
    return actions;
  };
  using K = RunActionKind;
  struct Row {
    RunActions actions;
    bool fine;
  } rows[] = {
      {list({}), true},
      {list({K::LogStep, K::OpenErrorBox}), true},
      {list({K::StopTool, K::CloseWindow}), true},
      {list({K::AskToStop}), true},
      {list({K::OpenErrorBox, K::LogStep}), false},
      {list({K::AskToStop, K::OpenErrorBox}), false},
      {list({K::CloseWindow, K::RefreshControls}), false},
  };
  for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i)
    EXPECT_EQ(ModalOrCloseLast(rows[i].actions), rows[i].fine) << i;
}

}  // namespace
