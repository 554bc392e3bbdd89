#include "focus.h"

#include "app_state.h"

namespace {

// In TabStop order, which is the controls' creation order.
constexpr int kTabStopIds[] = {ID_IPA_PATH, ID_BROWSE,       ID_PREPARE,     ID_FULLSCREEN, ID_NOGC,
                               ID_MAKE_APK, ID_OPEN_ANDROID, ID_OPEN_FOLDER, ID_PLAY};
static_assert(sizeof kTabStopIds / sizeof kTabStopIds[0] == static_cast<size_t>(TabStop::None),
              "one control per tab stop");

TabStop StopOf(HWND control) {
  if (!control || GetParent(control) != g_app.mainWindow) return TabStop::None;
  int id = GetDlgCtrlID(control);
  for (int i = 0; i < static_cast<int>(TabStop::None); ++i)
    if (kTabStopIds[i] == id) return static_cast<TabStop>(i);
  return TabStop::None;
}

HWND ControlOfStop(TabStop stop) {
  return stop == TabStop::None ? nullptr : ControlOf(kTabStopIds[static_cast<int>(stop)]);
}

bool WindowActive() { return GetActiveWindow() == g_app.mainWindow; }

// The control that has the focus, or that gets it back when the window is activated.
HWND FocusedControl() { return WindowActive() ? GetFocus() : g_app.focus.saved; }

// As Tab does: an edit box that is given the focus has its text selected, so that typing
// replaces it.
void SelectAllOfEdit(HWND control) {
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
}

// A control that is still disabled cannot take the focus: it gets it once the refresh has
// enabled it (FinishFocusMove).
void MoveFocus(TabStop from, TabStop to) {
  g_app.focus.pending = TabStop::None;
  if (to == from || to == TabStop::None) return;
  HWND control = ControlOfStop(to);
  SelectAllOfEdit(control);
  if (!WindowActive())
    g_app.focus.saved = control;
  else if (IsWindowEnabled(control))
    SetFocus(control);
  else
    g_app.focus.pending = to;
}

}  // namespace

void PlaceFocusFor(const ControlStates& next, bool toolRunning, ToolKind kind) {
  FocusMemory& memory = g_app.focus;
  memory.shown = next;
  TabStop focused = StopOf(FocusedControl());
  TabStop target = FocusAfter(next, focused);
  if (toolRunning && !memory.runShown) {
    memory.runStarter = StarterOf(kind);
    memory.runParked = target;
  } else if (!toolRunning && memory.runShown) {
    target = FocusAtRunEnd(next, focused, memory.runStarter, memory.runParked);
  }
  memory.runShown = toolRunning;
  MoveFocus(focused, target);
}

void FinishFocusMove() {
  TabStop pending = g_app.focus.pending;
  g_app.focus.pending = TabStop::None;
  if (pending != TabStop::None && WindowActive()) SetFocus(ControlOfStop(pending));
}

void PlaceFirstFocus() {
  HWND control = ControlOfStop(FirstFocus(g_app.focus.shown));
  SelectAllOfEdit(control);
  g_app.focus.saved = control;
}

void SaveFocus() {
  HWND focus = GetFocus();
  if (focus && IsChild(g_app.mainWindow, focus)) g_app.focus.saved = focus;
}

// A saved control that is gone or disabled hands the focus on as the refresh would.
void RestoreFocus() {
  HWND saved = g_app.focus.saved;
  if (!saved || !IsChild(g_app.mainWindow, saved)) saved = ControlOfStop(FirstFocus(g_app.focus.shown));
  if (!IsWindowEnabled(saved)) saved = ControlOfStop(FocusAfter(g_app.focus.shown, StopOf(saved)));
  if (saved) SetFocus(saved);
}
