// Test double of UnityPlayer.dll that lacks UnityMain. Its only export has UnityMain's form
// and records a call, so a test can tell that the starter called nothing of it.
#include <windows.h>

extern "C" __declspec(dllexport) int WINAPI PlayerMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  wchar_t path[MAX_PATH];
  DWORD length = GetEnvironmentVariableW(L"BW_TEST_RECORD", path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return 0;
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return 0;
}
