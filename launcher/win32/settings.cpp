#include "settings.h"

#include "app_state.h"
#include "unique_handle.h"

namespace {

const wchar_t* SettingsPath() { return g_app.settingsPath; }

void CheckFromFlag(int id, const wchar_t* section, const wchar_t* key) {
  UINT value = GetPrivateProfileIntW(section, key, 0, SettingsPath());
  CheckDlgButton(g_app.mainWindow, id, value != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void SaveFlag(int id, const wchar_t* section, const wchar_t* key) {
  const wchar_t* value = IsDlgButtonChecked(g_app.mainWindow, id) != 0 ? L"1" : L"0";
  WritePrivateProfileStringW(section, key, value, SettingsPath());
}

// The profile functions write a new file in the process code page, which is UTF-8 here but
// need not be on every system, and read it back the same way; a file that starts with a
// UTF-16 byte-order mark they keep in UTF-16, which holds every path. So the first save
// creates the file as an empty UTF-16LE text. An existing file keeps its encoding.
void CreateUtf16FileIfMissing() {
  UniqueFileHandle file(
      CreateFileW(SettingsPath(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  const unsigned char byteOrderMark[2] = {0xFF, 0xFE};
  DWORD written = 0;
  WriteFile(file.get(), byteOrderMark, sizeof byteOrderMark, &written, nullptr);
}

}  // namespace

void LoadStoredIpaPath(wchar_t (&path)[kPathCapacity]) {
  GetPrivateProfileStringW(L"launcher", L"ipa", L"", path, kPathCapacity, SettingsPath());
}

void LoadStoredOptions() {
  CheckFromFlag(ID_FULLSCREEN, L"launcher", L"fullscreen");
  CheckFromFlag(ID_NOGC, L"test", L"nogc");
}

void SaveSettings() {
  CreateUtf16FileIfMissing();
  wchar_t path[kPathCapacity] = {};
  GetDlgItemTextW(g_app.mainWindow, ID_IPA_PATH, path, kPathCapacity);
  WritePrivateProfileStringW(L"launcher", L"ipa", path, SettingsPath());
  SaveFlag(ID_FULLSCREEN, L"launcher", L"fullscreen");
  SaveFlag(ID_NOGC, L"test", L"nogc");
}
