// What bw_probe_hook.dll reports to the probe about the fonts of the launcher's controls,
// in a named shared memory block that the probe creates.
#pragma once

#include <windows.h>

constexpr const wchar_t* kFontReportName = L"Local\\bw_probe_font_report";
constexpr int kMaxReportedControls = 32;

struct ControlFont {
  int controlId;
  BOOL found;  // the control has a font and it could be read
  LOGFONTW font;
};

struct FontReport {
  volatile LONG done;  // set by the hook when the rest is filled in
  int count;
  ControlFont controls[kMaxReportedControls];  // in creation order
};
