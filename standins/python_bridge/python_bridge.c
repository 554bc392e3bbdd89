/*
 * python.exe for the Linux demo: a winelib program that stands in for a Windows Python.
 *
 * Under Wine there is no Windows interpreter, and a plain Windows program cannot start a
 * Linux one. This program is started by the launcher like any Windows program (real
 * process handle, inherited pipe, exit code) and runs the host's python3 in its place:
 *
 *   - arguments that look like Windows paths, and the current directory, become host paths;
 *   - the value after --lz4 / --pvrtc that names bw_native.dll becomes libbw_native.so in
 *     the same folder (host ctypes cannot load a Windows DLL);
 *   - the Windows standard output and error handles do not reach the Unix side as file
 *     descriptors, so the child writes into Unix pipes and this program copies every byte
 *     to the Windows handles with WriteFile;
 *   - BW_* variables of the Windows environment are passed on, so settings made on the
 *     Windows side reach the tools;
 *   - the child dies with this program (PR_SET_PDEATHSIG), so TerminateProcess of the
 *     bridge also ends the interpreter;
 *   - the exit code is the child's.
 *
 * Build with scripts/lib/build-python-bridge; the ELF it produces is placed as
 * python\python.exe in the launcher's folder.
 */
#define _GNU_SOURCE /* pipe2 */
#include <windows.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#define BRIDGE_FAILED 9009 /* what cmd.exe answers for a program it cannot find */

static const char kLibraryName[] = "libbw_native.so";

static void ReportFailure(const char* what) {
  char text[512];
  int n = snprintf(text, sizeof text, "python bridge: %s: %s\n", what, strerror(errno));
  DWORD written;
  if (n > 0) {
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, (DWORD)n, &written, NULL);
  }
}

/* Wide text to the host's multibyte encoding (the one its file names use); malloc'ed. */
static char* ToHostText(const WCHAR* text) {
  int size = WideCharToMultiByte(CP_UNIXCP, 0, text, -1, NULL, 0, NULL, NULL);
  if (size <= 0) return strdup("");
  char* out = malloc((size_t)size);
  if (out) WideCharToMultiByte(CP_UNIXCP, 0, text, -1, out, size, NULL, NULL);
  return out;
}

static int LooksLikeWindowsPath(const WCHAR* arg) {
  if (((arg[0] >= 'A' && arg[0] <= 'Z') || (arg[0] >= 'a' && arg[0] <= 'z')) && arg[1] == ':' &&
      (arg[2] == '\\' || arg[2] == '/')) {
    return 1;
  }
  if (arg[0] == '\\' && arg[1] == '\\') return 1;
  for (const WCHAR* p = arg; *p; ++p) {
    if (*p == '\\') return 1;
  }
  return 0;
}

/* A host path for a Windows path, or NULL. Wine maps only paths whose folder exists, so a
 * path below a missing folder is mapped folder by folder. malloc'ed. */
static char* ToHostPath(const WCHAR* path) {
  char* wine_path = wine_get_unix_file_name(path);
  if (wine_path) {
    char* copy = strdup(wine_path);
    HeapFree(GetProcessHeap(), 0, wine_path);
    return copy;
  }
  int cut = lstrlenW(path) - 1;
  while (cut > 0 && path[cut] != '\\' && path[cut] != '/') --cut;
  if (cut <= 0) return NULL;
  WCHAR* folder = malloc(((size_t)cut + 1) * sizeof *folder);
  if (!folder) return NULL;
  memcpy(folder, path, (size_t)cut * sizeof *folder);
  folder[cut] = 0;
  char* host_folder = ToHostPath(folder);
  free(folder);
  if (!host_folder) return NULL;
  char* name = ToHostText(path + cut + 1);
  char* out = malloc(strlen(host_folder) + strlen(name) + 2);
  if (out) sprintf(out, "%s/%s", host_folder, name);
  free(host_folder);
  free(name);
  return out;
}

/* A host path for a Windows path; the argument unchanged when it is none. malloc'ed. */
static char* ToHostArgument(const WCHAR* arg) {
  char* host_path = LooksLikeWindowsPath(arg) ? ToHostPath(arg) : NULL;
  return host_path ? host_path : ToHostText(arg);
}

static int EndsWithIgnoringCase(const char* text, const char* tail) {
  size_t n = strlen(text), m = strlen(tail);
  return n >= m && strcasecmp(text + n - m, tail) == 0;
}

/* ".../bin/bw_native.dll" -> ".../bin/libbw_native.so"; other paths unchanged. */
static char* ToHostLibrary(char* path) {
  const char* slash = strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  if (strcasecmp(name, "bw_native.dll") != 0) return path;
  size_t folder = (size_t)(name - path);
  char* out = malloc(folder + sizeof kLibraryName);
  if (!out) return path;
  memcpy(out, path, folder);
  memcpy(out + folder, kLibraryName, sizeof kLibraryName);
  free(path);
  return out;
}

static int IsLibraryOption(const char* arg) { return strcmp(arg, "--lz4") == 0 || strcmp(arg, "--pvrtc") == 0; }

/* The child's argv: python3 followed by our arguments, translated. */
static char** BuildChildArguments(const char* interpreter) {
  int argc = 0;
  WCHAR** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv) return NULL;
  char** out = calloc((size_t)argc + 1, sizeof *out);
  if (!out) return NULL;
  out[0] = strdup(interpreter);
  for (int i = 1; i < argc; ++i) {
    out[i] = ToHostArgument(argv[i]);
    if (i > 1 && IsLibraryOption(out[i - 1]) && EndsWithIgnoringCase(out[i], ".dll")) {
      out[i] = ToHostLibrary(out[i]);
    }
  }
  LocalFree(argv);
  return out;
}

/* The host environment, with the BW_* variables of the Windows environment on top. */
static char** BuildChildEnvironment(void) {
  size_t host_count = 0;
  while (environ[host_count]) ++host_count;
  WCHAR* block = GetEnvironmentStringsW();
  size_t extra = 0;
  for (const WCHAR* p = block; p && *p; p += lstrlenW(p) + 1) ++extra;
  char** out = calloc(host_count + extra + 1, sizeof *out);
  if (!out) return environ;
  size_t n = 0;
  for (const WCHAR* p = block; p && *p; p += lstrlenW(p) + 1) {
    if (p[0] == 'B' && p[1] == 'W' && p[2] == '_') out[n++] = ToHostText(p);
  }
  for (size_t i = 0; i < host_count; ++i) {
    const char* eq = strchr(environ[i], '=');
    size_t name_length = eq ? (size_t)(eq - environ[i]) + 1 : strlen(environ[i]);
    int overridden = 0;
    for (size_t k = 0; k < n && !overridden; ++k) {
      overridden = out[k] && strncmp(out[k], environ[i], name_length) == 0;
    }
    if (!overridden) out[n++] = environ[i];
  }
  if (block) FreeEnvironmentStringsW(block);
  return out;
}

static char* FindInterpreter(void) {
  const char* override = getenv("BW_BRIDGE_PYTHON");
  if (override && *override) return strdup(override);
  const char* path = getenv("PATH");
  char* copy = strdup(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
  char* result = NULL;
  for (char* dir = strtok(copy, ":"); dir && !result; dir = strtok(NULL, ":")) {
    char candidate[4096];
    snprintf(candidate, sizeof candidate, "%s/python3", dir);
    if (access(candidate, X_OK) == 0) result = strdup(candidate);
  }
  free(copy);
  return result;
}

static char* CurrentHostDirectory(void) {
  WCHAR dir[MAX_PATH + 1];
  DWORD n = GetCurrentDirectoryW(MAX_PATH + 1, dir);
  if (n == 0 || n > MAX_PATH) return NULL;
  return ToHostPath(dir);
}

/* Only async-signal-safe calls between fork and exec. */
static void RunChild(pid_t parent, const char* directory, int out_fd, int err_fd, char** argv, char** envp) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(BRIDGE_FAILED); /* the bridge died before prctl */
  signal(SIGPIPE, SIG_DFL);
  if (directory && chdir(directory) != 0) _exit(BRIDGE_FAILED);
  if (dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0) _exit(BRIDGE_FAILED);
  syscall(SYS_close_range, 3U, ~0U, 0U); /* Wine's own descriptors stay with Wine */
  execve(argv[0], argv, envp);
  _exit(BRIDGE_FAILED);
}

/* Copies one chunk from a pipe to a Windows handle. Returns 0 at end of data. */
static int CopyChunk(int fd, HANDLE target) {
  char buffer[8192];
  ssize_t n = read(fd, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return 1;
  if (n <= 0) return 0;
  for (ssize_t done = 0; done < n;) {
    DWORD written = 0;
    if (!WriteFile(target, buffer + done, (DWORD)(n - done), &written, NULL) || written == 0) {
      return 0; /* nobody reads any more: closing our end gives the child a broken pipe */
    }
    done += written;
  }
  return 1;
}

static void CopyOutput(int out_read, int err_read, HANDLE out, HANDLE err) {
  struct pollfd fds[2] = {{out_read, POLLIN, 0}, {err_read, POLLIN, 0}};
  HANDLE targets[2] = {out, err};
  int open_count = err_read >= 0 ? 2 : 1;
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      if (!CopyChunk(fds[i].fd, targets[i])) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

static int WaitForChild(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return BRIDGE_FAILED;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

int wmain(void) {
  signal(SIGPIPE, SIG_IGN);
  char* interpreter = FindInterpreter();
  if (!interpreter) {
    errno = ENOENT;
    ReportFailure("python3 not found on PATH");
    return BRIDGE_FAILED;
  }
  char** argv = BuildChildArguments(interpreter);
  char** envp = BuildChildEnvironment();
  char* directory = CurrentHostDirectory();
  if (!argv) {
    ReportFailure("cannot read the command line");
    return BRIDGE_FAILED;
  }

  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  /* One pipe when both handles are the same, so that the order of the lines survives. */
  int shared = out == err;
  int out_pipe[2], err_pipe[2] = {-1, -1};
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || (!shared && pipe2(err_pipe, O_CLOEXEC) != 0)) {
    ReportFailure("pipe");
    return BRIDGE_FAILED;
  }
  pid_t parent = getpid();
  pid_t child = fork();
  if (child < 0) {
    ReportFailure("fork");
    return BRIDGE_FAILED;
  }
  if (child == 0) {
    RunChild(parent, directory, out_pipe[1], shared ? out_pipe[1] : err_pipe[1], argv, envp);
  }
  close(out_pipe[1]);
  if (!shared) close(err_pipe[1]);
  CopyOutput(out_pipe[0], shared ? -1 : err_pipe[0], out, err);
  return WaitForChild(child);
}
