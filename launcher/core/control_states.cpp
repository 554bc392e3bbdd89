/*
 * Turns the tool state and the readiness facts into one ControlStates snapshot, then answers the
 * focus questions from that snapshot alone. ComputeControlStates comes first, since the focus
 * functions read its enabled flags through TabStopEnabled. Nothing is kept between calls, so the
 * caller has to remember the starter and parked stops for the length of a run.
 */
#include "control_states.h"

#include "texts.h"

namespace {

// A running preparation hides the ready state, even when game data already exists; a MakeAndroid
// run leaves this line unchanged.
TextId GameStatus(const ControlInputs& in) {
  if (in.toolRunning && in.toolKind == ToolKind::PrepareWindows) return TextId::GameStatusPreparing;
  if (in.facts.gameDataReady) return TextId::GameStatusReady;
  return TextId::GameStatusNotPrepared;
}

// A missing base package is said first: without it nothing can be made, even while a
// build that started earlier is still running.
TextId AndroidStatus(const ControlInputs& in) {
  if (!in.facts.baseApkExists) return TextId::AndroidStatusNoBase;
  if (in.toolRunning && in.toolKind == ToolKind::MakeAndroid) return TextId::AndroidStatusMaking;
  if (in.facts.androidBuildReady) return TextId::AndroidStatusReady;
  return TextId::AndroidStatusIdle;
}

}  // namespace

ControlStates ComputeControlStates(const ControlInputs& in) {
  const bool idle = !in.toolRunning;
  const bool ui = in.chineseUi;
  ControlStates s;
  s.gameStatus = Text(GameStatus(in), ui);
  s.androidStatus = Text(AndroidStatus(in), ui);
  s.prepareCaption = Text(in.facts.gameDataReady ? TextId::PrepareAgainCaption : TextId::PrepareCaption, ui);
  s.makeApkCaption = Text(in.facts.androidBuildReady ? TextId::MakeAgainCaption : TextId::MakeApkCaption, ui);
  s.playEnabled = idle && in.facts.gameDataReady;
  s.prepareEnabled = idle && in.ipaPathNotEmpty;
  s.browseEnabled = idle;
  s.ipaPathEnabled = idle;
  s.makeApkEnabled = in.facts.baseApkExists && idle && in.ipaPathNotEmpty;
  // Does not depend on idle, so the folder can be opened during a run.
  s.openAndroidEnabled = in.facts.androidFolderExists;
  return s;
}

bool TabStopEnabled(const ControlStates& s, TabStop stop) {
  switch (stop) {
    case TabStop::IpaPath: return s.ipaPathEnabled;
    case TabStop::Browse: return s.browseEnabled;
    case TabStop::Prepare: return s.prepareEnabled;
    case TabStop::MakeApk: return s.makeApkEnabled;
    case TabStop::OpenAndroid: return s.openAndroidEnabled;
    case TabStop::Play: return s.playEnabled;
    case TabStop::Fullscreen:
    case TabStop::NoGc:
    case TabStop::OpenFolder: return true;
    case TabStop::None: break;
  }
  return false;
}

TabStop FocusAfter(const ControlStates& states, TabStop focused) {
  if (focused == TabStop::None || TabStopEnabled(states, focused)) return focused;
  // None must stay the last enumerator: its value is the number of real stops.
  constexpr int kCount = static_cast<int>(TabStop::None);
  for (int step = 1; step < kCount; ++step) {
    // With Play (8) focused during a run, the steps try 0, 1 and 2, all disabled, and stop at
    // Fullscreen (3).
    auto next = static_cast<TabStop>((static_cast<int>(focused) + step) % kCount);
    if (TabStopEnabled(states, next)) return next;
  }
  return TabStop::None;
}

TabStop FirstFocus(const ControlStates& states) { return FocusAfter(states, TabStop::IpaPath); }

TabStop StarterOf(ToolKind kind) { return kind == ToolKind::MakeAndroid ? TabStop::MakeApk : TabStop::Prepare; }

TabStop FocusAtRunEnd(const ControlStates& states, TabStop focused, TabStop starter, TabStop parked) {
  // If the path box was emptied meanwhile, the starter is disabled and the focus falls through to
  // FocusAfter.
  if (parked != TabStop::None && focused == parked && TabStopEnabled(states, starter)) return starter;
  return FocusAfter(states, focused);
}
