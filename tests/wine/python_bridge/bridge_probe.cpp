// Starts an interpreter the way the launcher starts a preparation tool, and reports what came
// back through the pipe:
//
//   bridge_probe run  WORKDIR OUTFILE PYTHON SCRIPT [ARG...]
//   bridge_probe kill WORKDIR OUTFILE PYTHON SCRIPT [ARG...]
//
// The command line is `"PYTHON" -I -u "SCRIPT" "ARG"...`, the process starts in WORKDIR with
// CREATE_NO_WINDOW and below-normal priority, standard output and error share one inherited
// pipe. The bytes read from the pipe go to OUTFILE unchanged. "run" reads to the end; "kill"
// reads up to the first line feed and then terminates the process with exit code 1, as the
// launcher does when it is closed. Either way the last line on standard output is
// "exit <code>". BW_BRIDGE_TEST=from-windows is set in this program's environment first.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

std::wstring BuildCommandLine(int argc, wchar_t** argv) {
  std::wstring line = L"\"" + std::wstring(argv[4]) + L"\" -I -u \"" + argv[5] + L"\"";
  for (int i = 6; i < argc; ++i) line += L" \"" + std::wstring(argv[i]) + L"\"";
  return line;
}

bool WriteAll(HANDLE file, const char* data, DWORD size) {
  DWORD written = 0;
  return size == 0 || (WriteFile(file, data, size, &written, nullptr) && written == size);
}

// Copies the pipe to the file; with stopAtLine, stops after the chunk holding the first '\n'.
void CopyPipe(HANDLE pipe, HANDLE file, bool stopAtLine) {
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    WriteAll(file, buffer, got);
    if (stopAtLine && std::memchr(buffer, '\n', got)) return;
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: bridge_probe run|kill WORKDIR OUTFILE PYTHON SCRIPT [ARG...]\n");
    return 2;
  }
  bool kill = std::wcscmp(argv[1], L"kill") == 0;
  SetEnvironmentVariableW(L"BW_BRIDGE_TEST", L"from-windows");

  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return 3;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process = {};
  std::wstring commandLine = BuildCommandLine(argc, argv);
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW | BELOW_NORMAL_PRIORITY_CLASS,
                      nullptr, argv[2], &startup, &process)) {
    std::printf("CreateProcessW failed %lu\n", GetLastError());
    return 4;
  }
  CloseHandle(writeEnd);
  CloseHandle(process.hThread);

  HANDLE out = CreateFileW(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return 5;
  CopyPipe(readEnd, out, kill);
  CloseHandle(out);
  if (kill) TerminateProcess(process.hProcess, 1);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(readEnd);
  std::printf("exit %lu\n", code);
  return 0;
}
