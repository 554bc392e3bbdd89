// Test double of UnityPlayer.dll: UnityMain writes what it received, and where this copy of
// the library lies, to the file named by BW_TEST_RECORD (UTF-8, one "key=value" line each)
// and returns BW_TEST_EXIT_CODE.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string ToUtf8(const std::wstring& text) {
  // The explicit length keeps the terminator out of the count, and the null buffer makes this call
  // return only the bytes needed: a lone "é" gives 2. Empty text gives 0 and so an empty result.
  int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &result[0], size, nullptr, nullptr);
  return result;
}

std::wstring ReadVariable(const wchar_t* name) {
  wchar_t value[256];
  DWORD length = GetEnvironmentVariableW(name, value, 256);
  // On success the length leaves out the terminator; when the buffer is too small it is the size
  // needed, with the terminator. So 255 characters still fit, and an empty variable reads like an
  // absent one.
  if (length == 0 || length >= 256) return L"(not set)";
  return value;
}

void Record(const std::wstring& text) {
  std::wstring path = ReadVariable(L"BW_TEST_RECORD");
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Without a record file UnityMain still goes on to return its exit code.
  if (file == INVALID_HANDLE_VALUE) return;
  std::string bytes = ToUtf8(text);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

// Declared apart from its definition, which then fits one line (as in the stand-in engine).
extern "C" __declspec(dllexport) int WINAPI UnityMain(HINSTANCE, HINSTANCE, LPWSTR, int);

int WINAPI UnityMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand) {
  std::wstring text = L"command_line=" + std::wstring(commandLine) + L"\n";
  text += L"show=" + std::to_wstring(showCommand) + L"\n";
  text += std::wstring(L"instance=") + (instance == GetModuleHandleW(nullptr) ? L"exe" : L"other") + L"\n";
  text += std::wstring(L"previous_instance=") + (previousInstance == nullptr ? L"none" : L"set") + L"\n";
  text += L"BW_GLES=" + ReadVariable(L"BW_GLES") + L"\n";
  wchar_t module[MAX_PATH] = L"";
  GetModuleFileNameW(GetModuleHandleW(L"UnityPlayer.dll"), module, MAX_PATH);
  text += L"module=" + std::wstring(module) + L"\n";
  Record(text);
  return _wtoi(ReadVariable(L"BW_TEST_EXIT_CODE").c_str());
}
