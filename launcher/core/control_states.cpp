#include "control_states.h"

#include "paths.h"
#include "readiness.h"
#include "texts.h"

ReadinessFacts GatherReadiness(const FileAccess& files, const wchar_t* launcherDir) {
  ReadinessFacts facts;
  facts.gameDataReady = IsGameDataReady(files, launcherDir);
  facts.androidBuildReady = IsAndroidBuildReady(files, launcherDir);
  wchar_t path[260];
  JoinPath(path, 260, launcherDir, L"android\\base.apk");
  facts.baseApkExists = files.Exists(path);
  JoinPath(path, 260, launcherDir, L"android");
  facts.androidFolderExists = files.Exists(path);
  return facts;
}

namespace {

TextId GameStatus(const ControlInputs& in) {
  if (in.toolRunning && in.toolKind == PrepareWindows) return TextId::GameStatusPreparing;
  if (in.facts.gameDataReady) return TextId::GameStatusReady;
  return TextId::GameStatusNotPrepared;
}

// A missing base package is said first: without it nothing can be made, even while a
// build that started earlier is still running.
TextId AndroidStatus(const ControlInputs& in) {
  if (!in.facts.baseApkExists) return TextId::AndroidStatusNoBase;
  if (in.toolRunning && in.toolKind == MakeAndroid) return TextId::AndroidStatusMaking;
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
  s.prepareCaption =
      Text(in.facts.gameDataReady ? TextId::PrepareAgainCaption : TextId::PrepareCaption, ui);
  s.makeApkCaption =
      Text(in.facts.androidBuildReady ? TextId::MakeAgainCaption : TextId::MakeApkCaption, ui);
  s.playEnabled = idle && in.facts.gameDataReady;
  s.prepareEnabled = idle && in.ipaPathNotEmpty;
  s.browseEnabled = idle;
  s.ipaPathEnabled = idle;
  s.makeApkEnabled = in.facts.baseApkExists && idle && in.ipaPathNotEmpty;
  s.openAndroidEnabled = in.facts.androidFolderExists;
  return s;
}
