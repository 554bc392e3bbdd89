// Readiness checks: has the Windows game data or the Android build been made? Each call
// asks the disk again; nothing is cached.
#pragma once

#include "file_access.h"
#include "tool_kind.h"

// The files the preparation tools leave in the launcher's folder, relative to it.
inline constexpr wchar_t kGameStateFile[] = L"Brindlewick_Data\\bw\\prepare.json";
inline constexpr wchar_t kGameProductFile[] = L"Brindlewick_Data\\bw\\image.bin";
inline constexpr wchar_t kAndroidStateFile[] = L"android\\work\\prepare.json";
inline constexpr wchar_t kAndroidProductFile[] = L"android\\Brindlewick.apk";
inline constexpr wchar_t kBaseApkFile[] = L"android\\base.apk";  // the Android build's input
inline constexpr wchar_t kAndroidFolder[] = L"android";

// The state file "Brindlewick_Data\bw\prepare.json" holds "icon" (with its quotes) in its
// first 4095 bytes, before any zero byte, and "Brindlewick_Data\bw\image.bin" exists.
bool IsGameDataReady(const FileAccess& files, const wchar_t* launcherDir);

// The same with "android\work\prepare.json", "apk" and "android\Brindlewick.apk".
bool IsAndroidBuildReady(const FileAccess& files, const wchar_t* launcherDir);

// What a run of the given kind makes: the game data for PrepareWindows, the Android build
// for MakeAndroid.
bool IsToolProductReady(const FileAccess& files, const wchar_t* launcherDir, ToolKind kind);

// Plain byte-substring search of needle in the zero-terminated text; case-sensitive.
bool ContainsBytes(const char* text, const char* needle);

// Everything on disk that the control states depend on.
struct ReadinessFacts {
  bool gameDataReady = false;
  bool androidBuildReady = false;
  bool baseApkExists = false;        // "android\base.apk"
  bool androidFolderExists = false;  // "android"
};

// Asks the disk in this order: game data, Android build, "android\base.apk", "android".
ReadinessFacts GatherReadiness(const FileAccess& files, const wchar_t* launcherDir);
