/*
 * Edits the log box through its selection, and shows errors in a modal box owned by the main
 * window.
 */
#include "run_view.h"

#include "app_state.h"

void ChangeLogBox(const LogStep& step) {
  HWND log = ControlOf(ID_LOG);
  // A step that deletes returns early, so its append text is ignored.
  if (step.deleteFromFront > 0) {
    SendMessageW(log, EM_SETSEL, 0, static_cast<LPARAM>(step.deleteFromFront));
    SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
    return;
  }
  // Selecting an empty range at the end turns the replacement into an insertion; FALSE makes it
  // impossible to undo.
  LPARAM end = GetWindowTextLengthW(log);
  SendMessageW(log, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(step.append.c_str()));
}

void ClearLogBox() { SetDlgItemTextW(g_app.mainWindow, ID_LOG, L""); }

void ShowErrorBox(const wchar_t* message) {
  MessageBoxW(g_app.mainWindow, message, UiText(TextId::PreparingFailedCaption), MB_OK | MB_ICONERROR);
}
