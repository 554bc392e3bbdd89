// bw_probe_hook.dll: the probe's way to read the controls' fonts. A font handle means
// nothing outside the process that made it (and Wine refuses WM_GETFONT from another
// process), so the probe hooks the launcher's window thread with this DLL; the hook runs
// inside the launcher, reads each control's font there and leaves the descriptions in
// memory that the probe shares.
#include <windows.h>

#include "probe_font_report.h"

namespace {

void Report(FontReport* report) {
  HWND launcher = FindWindowW(L"BrindlewickLauncher", nullptr);
  report->count = 0;
  for (HWND child = launcher ? GetWindow(launcher, GW_CHILD) : nullptr; child && report->count < kMaxReportedControls;
       child = GetWindow(child, GW_HWNDNEXT)) {
    ControlFont& entry = report->controls[report->count++];
    entry.controlId = GetDlgCtrlID(child);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    entry.found = font && GetObjectW(font, sizeof entry.font, &entry.font) != 0;
  }
  report->done = 1;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ReadFontHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, kFontReportName);
    void* view = mapping ? MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(FontReport)) : nullptr;
    auto* report = static_cast<FontReport*>(view);
    if (report && !report->done) Report(report);
    if (view) UnmapViewOfFile(view);
    if (mapping) CloseHandle(mapping);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
