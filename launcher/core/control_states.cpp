/*
 * Turns one snapshot of the tool state and readiness facts into texts and enabled flags, keeping
 * nothing between calls. The status helpers test their conditions in order of precedence and the
 * first match picks the text.
 */
#include "control_states.h"

#include "texts.h"

namespace {

// A running preparation outranks data that is already there, so preparing again does not show as
// ready. A MakeAndroid run does not affect this line.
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
  // Does not depend on idle: an existing folder can be opened while a tool runs.
  s.openAndroidEnabled = in.facts.androidFolderExists;
  return s;
}
