// Stand-in for the game, installed as Brindlewick.exe in a scratch launcher folder. It
// records its command line, current folder, the variables the launcher sets for the game
// and NoDefaultCurrentDirectoryInExePath, which the game must not inherit, into
// game_record.txt next to itself (UTF-8, key=value lines) and ends.
#include <windows.h>

#include <string>

namespace {

std::wstring Variable(const wchar_t* name) {
  wchar_t value[1024];
  DWORD length = GetEnvironmentVariableW(name, value, 1024);
  if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return L"<unset>";
  return std::wstring(value, length < 1024 ? length : 0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  wchar_t cwd[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, cwd);
  std::wstring text = L"cmdline=" + std::wstring(GetCommandLineW()) + L"\ncwd=" + cwd + L"\n";
  for (const wchar_t* name : {L"BW_FULLSCREEN", L"BW_NOGC", L"PYTHONIOENCODING", L"NoDefaultCurrentDirectoryInExePath"})
    text += std::wstring(name) + L"=" + Variable(name) + L"\n";

  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring record = path;
  record = record.substr(0, record.rfind(L'\\')) + L"\\game_record.txt";

  int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &utf8[0], bytes, nullptr, nullptr);
  HANDLE file = CreateFileW(record.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
