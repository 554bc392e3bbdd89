#include "refresh_controls.h"

#include "app_state.h"
#include "control_states.h"
#include "focus.h"
#include "readiness.h"
#include "win32_file_access.h"

void RefreshControls() {
  HWND window = g_app.mainWindow;
  ControlInputs inputs;
  inputs.toolRunning = g_app.runs->Running();
  inputs.toolKind = g_app.runs->Kind();
  // The path box is asked only when no tool runs, as nothing else needs it then.
  inputs.ipaPathNotEmpty = !inputs.toolRunning && GetWindowTextLengthW(ControlOf(ID_IPA_PATH)) > 0;
  inputs.chineseUi = g_app.chineseUi;
  inputs.facts = GatherReadiness(LauncherFiles(), g_app.launcherDir);
  ControlStates states = ComputeControlStates(inputs);
  // Before any control is disabled: under Wine a disabled control drops the focus to no
  // window at all, and on Windows keeps it where no key reaches.
  PlaceFocusFor(states, inputs.toolRunning, inputs.toolKind);

  SetDlgItemTextW(window, ID_GAME_STATUS, states.gameStatus);
  EnableWindow(ControlOf(ID_PLAY), states.playEnabled);
  EnableWindow(ControlOf(ID_PREPARE), states.prepareEnabled);
  EnableWindow(ControlOf(ID_BROWSE), states.browseEnabled);
  EnableWindow(ControlOf(ID_IPA_PATH), states.ipaPathEnabled);
  SetDlgItemTextW(window, ID_PREPARE, states.prepareCaption);
  SetDlgItemTextW(window, ID_ANDROID_STATUS, states.androidStatus);
  EnableWindow(ControlOf(ID_MAKE_APK), states.makeApkEnabled);
  SetDlgItemTextW(window, ID_MAKE_APK, states.makeApkCaption);
  EnableWindow(ControlOf(ID_OPEN_ANDROID), states.openAndroidEnabled);
  FinishFocusMove();
}
