// Stand-in for the Python interpreter, installed as python\python.exe (or python.exe on the
// search path) in a scratch launcher folder. It records how it was started (command line,
// folder, priority, the variables it inherits) into tool_record.txt next to itself (UTF-8,
// key=value lines; a copy started with --child, as spawn does, records nothing), and a
// write to its output that fails into failed_write_<process id>.txt there (error=<code>,
// once per process). It plays the scenario written in the script file named by its fourth
// argument (tools\prepare_win.py or tools\prepare_android.py), one command per line:
//
//   say TEXT            writes TEXT and a line feed (the file's bytes, as they stand)
//   raw HEX             writes the bytes given in hexadecimal (e.g. raw 410d0d0a)
//   write-empty         one write of zero bytes
//   repeat N TEXT       writes TEXT N times in one write, without a line feed
//   flood N             writes the lines "line 000001" ... as fast as it can, one write each
//   cat PATH            writes the file's bytes, 64 KB a write
//   spawn PATH          starts a copy of itself on the script PATH, with this output as its
//                       own (inherited), and goes on without waiting for it
//   say-until STOP COUNT TEXT   writes "TEXT 1", "TEXT 2", ... a line every 50 ms until the
//                       file STOP exists, and the number of lines written into COUNT
//   start RESULT FLAGS COMMAND  starts COMMAND (CreateProcessW without an application name,
//                       so a bare name is searched for), sharing none of our handles; FLAGS
//                       is "no-window", "breakaway" (no-window, out of our job),
//                       "breakaway-detached" (detached, out of our job), "detached" or
//                       "console" (no flag: on our console); writes "ok" or "error N"
//                       (GetLastError) into RESULT
//   sleep MS            waits
//   stamp PATH          writes the time (milliseconds since 1601, UTC) into PATH
//   file PATH TEXT      writes TEXT into PATH (relative to the current folder), folders made
//   append PATH TEXT    adds TEXT and a line feed at the end of PATH (made if missing)
//   remove PATH         deletes the file PATH
//   wait-for PATH       waits until PATH exists (at most an hour: a test steps the tool with files)
//   hang                waits until it is killed
//   exit CODE           ends with that exit code (the end of the script ends with 0)
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

HANDLE Out() { return GetStdHandle(STD_OUTPUT_HANDLE); }

std::string Utf8(const std::wstring& text) {
  int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], bytes, nullptr, nullptr);
  return out;
}

std::wstring Wide(const std::string& text) {
  int units = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0], units);
  return out;
}

std::wstring ModuleFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.rfind(L'\\'));
}

std::wstring Variable(const wchar_t* name) {
  wchar_t value[1024];
  DWORD length = GetEnvironmentVariableW(name, value, 1024);
  if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return L"<unset>";
  return std::wstring(value, length < 1024 ? length : 0);
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return true;
}

void AppendToFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file =
      CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ReadWholeFile(const std::wstring& path) {
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return bytes;
}

void Record(int argc, wchar_t** argv) {
  wchar_t cwd[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, cwd);
  wchar_t priority[16];
  wsprintfW(priority, L"0x%lX", GetPriorityClass(GetCurrentProcess()));
  std::wstring text = L"cmdline=" + std::wstring(GetCommandLineW()) + L"\n";
  text += L"argc=" + std::to_wstring(argc) + L"\n";
  for (int i = 0; i < argc; ++i) text += L"arg" + std::to_wstring(i) + L"=" + argv[i] + L"\n";
  text += L"cwd=" + std::wstring(cwd) + L"\n";
  text += L"priority=" + std::wstring(priority) + L"\n";
  for (const wchar_t* name : {L"PYTHONIOENCODING", L"BW_FULLSCREEN", L"BW_NOGC", L"NoDefaultCurrentDirectoryInExePath"})
    text += std::wstring(name) + L"=" + Variable(name) + L"\n";
  WriteWholeFile(ModuleFolder() + L"\\tool_record.txt", Utf8(text));
}

// A tool whose output nobody reads any more sees its writes fail (a Python tool raises on
// its next print): the first failure of each process is recorded for the test.
void WriteBytes(const char* bytes, DWORD size) {
  static bool recorded = false;
  DWORD written = 0;
  if (WriteFile(Out(), bytes, size, &written, nullptr) || recorded) return;
  recorded = true;
  std::string what = "error=" + std::to_string(GetLastError()) + "\n";
  WriteWholeFile(ModuleFolder() + L"\\failed_write_" + std::to_wstring(GetCurrentProcessId()) + L".txt", what);
}

void Write(const std::string& bytes) { WriteBytes(bytes.data(), static_cast<DWORD>(bytes.size())); }

std::string Unhex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16));
  return bytes;
}

unsigned long long NowMs() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return ((static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime) / 10000;
}

void MakeParents(const std::wstring& path) {
  for (size_t at = path.find(L'\\'); at != std::wstring::npos; at = path.find(L'\\', at + 1))
    CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
}

void Cat(const std::wstring& path) {
  std::string bytes = ReadWholeFile(path);
  for (size_t at = 0; at < bytes.size(); at += 65536) Write(bytes.substr(at, 65536));
}

// The child shares our output handles: it keeps the pipe open after we have ended.
void Spawn(const std::wstring& script) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --child - \"" + script + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process = {};
  if (CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

DWORD StartFlags(const std::string& flags) {
  if (flags == "breakaway") return CREATE_NO_WINDOW | CREATE_BREAKAWAY_FROM_JOB;
  if (flags == "breakaway-detached") return DETACHED_PROCESS | CREATE_BREAKAWAY_FROM_JOB;
  if (flags == "detached") return DETACHED_PROCESS;
  if (flags == "console") return 0;
  return CREATE_NO_WINDOW;
}

// No handle of ours reaches the program, the pipe to the launcher least of all.
void Start(const std::string& result, const std::string& flags, const std::wstring& command) {
  std::wstring commandLine = command;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  PROCESS_INFORMATION process = {};
  std::string outcome = "ok";
  if (CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, StartFlags(flags), nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    outcome = "error " + std::to_string(GetLastError());
  }
  WriteWholeFile(Wide(result), outcome);
}

void SayUntil(const std::string& stop, const std::string& count, const std::string& text) {
  for (int i = 1; GetFileAttributesW(Wide(stop).c_str()) == INVALID_FILE_ATTRIBUTES; ++i) {
    Write(text + " " + std::to_string(i) + "\n");
    WriteWholeFile(Wide(count), std::to_string(i));
    Sleep(50);
  }
}

void Flood(int count) {
  char line[32];
  for (int i = 1; i <= count; ++i) {
    int length = wsprintfA(line, "line %06d\n", i);
    WriteBytes(line, static_cast<DWORD>(length));
  }
}

// Returns -1 to go on, else the exit code.
int Play(const std::string& verb, const std::string& rest) {
  size_t blank = rest.find(' ');
  std::string first = rest.substr(0, blank);
  std::string second = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
  if (verb == "say")
    Write(rest + "\n");
  else if (verb == "raw")
    Write(Unhex(rest));
  else if (verb == "write-empty")
    Write(std::string());
  else if (verb == "repeat") {
    std::string bytes;
    for (int i = std::atoi(first.c_str()); i > 0; --i) bytes += second;
    Write(bytes);
  } else if (verb == "flood")
    Flood(std::atoi(rest.c_str()));
  else if (verb == "cat")
    Cat(Wide(rest));
  else if (verb == "spawn")
    Spawn(Wide(rest));
  else if (verb == "say-until") {
    size_t blank2 = second.find(' ');
    SayUntil(first, second.substr(0, blank2), blank2 == std::string::npos ? std::string() : second.substr(blank2 + 1));
  } else if (verb == "start") {
    size_t blank2 = second.find(' ');
    Start(first, second.substr(0, blank2),
          Wide(blank2 == std::string::npos ? std::string() : second.substr(blank2 + 1)));
  } else if (verb == "sleep")
    Sleep(static_cast<DWORD>(std::atoi(rest.c_str())));
  else if (verb == "stamp")
    WriteWholeFile(Wide(rest), std::to_string(NowMs()));
  else if (verb == "file") {
    std::wstring path = Wide(first);
    MakeParents(path);
    WriteWholeFile(path, second);
  } else if (verb == "append")
    AppendToFile(Wide(first), second + "\n");
  else if (verb == "remove")
    DeleteFileW(Wide(rest).c_str());
  else if (verb == "wait-for") {
    ULONGLONG deadline = GetTickCount64() + 3600000;
    while (GetFileAttributesW(Wide(rest).c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount64() < deadline) Sleep(20);
  } else if (verb == "hang")
    Sleep(INFINITE);
  else if (verb == "exit")
    return std::atoi(rest.c_str());
  return -1;
}

int PlayScript(const std::wstring& script) {
  std::string text = ReadWholeFile(script);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t blank = line.find(' ');
    std::string verb = line.substr(0, blank);
    std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    int code = Play(verb, rest);
    if (code >= 0) return code;
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  bool child = argc > 1 && std::wstring(argv[1]) == L"--child";
  if (!child) Record(argc, argv);
  if (argc < 4) return 9;
  return PlayScript(argv[3]);
}
