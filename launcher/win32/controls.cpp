/*
 * Builds the main window's child controls from one table. CreateMainControls walks the rows in
 * order, picks each control's font and first text, creates it through CreateControl and lets
 * FinishControl do the setup that needs the control to exist. Sizes in the table are for 96 DPI
 * and are scaled only on creation. The main window's handle, the fonts and the screen's DPI must
 * already be in g_app, because the code here reads them from there.
 */
#include "controls.h"

#include <commctrl.h>

#include <cwchar>

#include "accessible_names.h"
#include "app_state.h"
#include "line_splitter.h"
#include "log_buffer.h"
#include "settings.h"
#include "texts.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Not a real text id: InitialText must catch it before UiText is called.
constexpr TextId kNoText = TextId::Count;  // text filled in later (RefreshControls, tool output)

// The log box refuses text beyond its limit without a word. It holds at most the trimming
// threshold plus one appended line (a line of at most 8191 bytes converts to at most as
// many UTF-16 units) and its line break, so this limit is never reached.
constexpr int kLogTextLimit = 256 * 1024;
// The 2 is the line break, CR and LF. Raising the trimming threshold or the line capacity too far
// for 256 * 1024 = 262144 characters stops the build here.
static_assert(kLogTextLimit > kLogTrimThreshold + kLineCapacity + 2, "log limit below what the log can hold");

// The table fills these fields by position, so a change of their order must be made in every row
// too.
struct ControlRow {
  int id;
  const wchar_t* className;
  TextId text;
  DWORD style;  // besides WS_CHILD | WS_VISIBLE
  int x, y, width, height;
};

// Creation order is tab order.
const ControlRow kControls[] = {
    {ID_TITLE, L"STATIC", TextId::Title, 0, 16, 12, 520, 28},
    {ID_GAME_GROUP, L"BUTTON", TextId::GameGroup, BS_GROUPBOX, 12, 46, 536, 250},
    {ID_GAME_STATUS, L"STATIC", kNoText, 0, 24, 68, 512, 34},
    {ID_IPA_LABEL, L"STATIC", TextId::IpaLabel, 0, 24, 108, 30, 20},
    {ID_IPA_PATH, L"EDIT", kNoText, WS_TABSTOP | ES_AUTOHSCROLL, 56, 105, 380, 24},
    {ID_BROWSE, L"BUTTON", TextId::Browse, WS_TABSTOP | BS_PUSHBUTTON, 444, 104, 92, 26},
    {ID_PREPARE, L"BUTTON", kNoText, WS_TABSTOP | BS_PUSHBUTTON, 24, 138, 120, 28},
    {ID_STAGE_TEXT, L"STATIC", kNoText, SS_LEFTNOWORDWRAP, 154, 144, 382, 20},
    {ID_PROGRESS, PROGRESS_CLASSW, kNoText, 0, 24, 174, 512, 16},
    {ID_LOG, L"EDIT", kNoText, WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 24, 198, 512, 88},
    {ID_OPTIONS_GROUP, L"BUTTON", TextId::OptionsGroup, BS_GROUPBOX, 12, 304, 536, 78},
    {ID_FULLSCREEN, L"BUTTON", TextId::FullscreenCheck, WS_TABSTOP | BS_AUTOCHECKBOX, 24, 324, 512, 22},
    {ID_NOGC, L"BUTTON", TextId::NoGcCheck, WS_TABSTOP | BS_AUTOCHECKBOX, 24, 350, 512, 22},
    {ID_ANDROID_GROUP, L"BUTTON", TextId::AndroidGroup, BS_GROUPBOX, 12, 390, 536, 90},
    {ID_ANDROID_STATUS, L"STATIC", kNoText, 0, 24, 410, 512, 34},
    {ID_MAKE_APK, L"BUTTON", kNoText, WS_TABSTOP | BS_PUSHBUTTON, 24, 444, 120, 28},
    {ID_OPEN_ANDROID, L"BUTTON", TextId::OpenAndroid, WS_TABSTOP | BS_PUSHBUTTON, 152, 444, 170, 28},
    {ID_OPEN_FOLDER, L"BUTTON", TextId::OpenFolder, WS_TABSTOP | BS_PUSHBUTTON, 12, 492, 130, 32},
    {ID_PLAY, L"BUTTON", TextId::Play, WS_TABSTOP | BS_DEFPUSHBUTTON, 418, 492, 130, 32},
};

// MulDiv rounds to the nearest pixel: at 144 DPI 16 becomes 24, at 120 DPI 105 becomes 131.
// Position and size are rounded separately, so edges that line up in the table can differ by a
// pixel on screen.
int Scale(int value) { return MulDiv(value, g_app.screenDpi, 96); }

const wchar_t* InitialText(const ControlRow& row, const wchar_t* storedIpaPath) {
  // Tested by id first, since the path box's row has kNoText and would otherwise start empty.
  if (row.id == ID_IPA_PATH) return storedIpaPath;
  return row.text == kNoText ? L"" : UiText(row.text);
}

// What some controls need right after they exist, before the next one is made.
void FinishControl(int id) {
  if (id == ID_PROGRESS) {
    // Sets the bar's scale, so positions sent to it count in thousandths of the whole.
    SendDlgItemMessageW(g_app.mainWindow, ID_PROGRESS, PBM_SETRANGE32, 0, 1000);
    GiveAccessibleName(ControlOf(ID_PROGRESS), TextId::ProgressName);
  }
  if (id == ID_LOG) {
    SendDlgItemMessageW(g_app.mainWindow, ID_LOG, EM_SETLIMITTEXT, kLogTextLimit, 0);
    GiveAccessibleName(ControlOf(ID_LOG), TextId::LogName);
  }
  // The row of ID_FULLSCREEN comes before this one, so both check boxes exist by now. If the rows
  // are reordered, this must stay tied to the later of the two.
  if (id == ID_NOGC) LoadStoredOptions();
}

}  // namespace

HWND CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int width, int height,
                   int id, HFONT font) {
  // The comparison is case-sensitive: a class name written "Edit" would create an edit box without
  // the sunken edge.
  DWORD exStyle = std::wcscmp(className, L"EDIT") == 0 ? WS_EX_CLIENTEDGE : 0;
  // For a child window the menu parameter carries the control's id, which is what ControlOf later
  // finds it by.
  HWND control = CreateWindowExW(exStyle, className, text, style, Scale(x), Scale(y), Scale(width), Scale(height),
                                 g_app.mainWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
  // The control only borrows the font, so the font has to outlive it.
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return control;
}

void CreateMainControls(const wchar_t* storedIpaPath) {
  for (const ControlRow& row : kControls) {
    HFONT font = row.id == ID_TITLE ? g_app.titleFont : g_app.normalFont;
    CreateControl(row.className, InitialText(row, storedIpaPath), kChild | row.style, row.x, row.y, row.width,
                  row.height, row.id, font);
    // Runs inside the loop because the setup finds its control by id, which works only once the
    // control has been created.
    FinishControl(row.id);
  }
}
