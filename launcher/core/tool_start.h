// What Prepare and Make APK decide before a tool process is started: whether to refuse,
// with which box, and the command line and environment the tool gets.
#pragma once

#include <cstddef>

#include "file_access.h"
#include "game_command.h"
#include "texts.h"
#include "tool_command.h"
#include "tool_kind.h"

struct ToolStartDecision {
  bool refused = false;
  bool quiet = false;                     // when refused: no box, nothing shown at all
  TextId box = TextId::ToolPathsTooLong;  // when refused and not quiet
  bool warningIcon = false;               // when refused: a warning, else an error icon
};

// In this order: a start while a run is live (runLive) is refused quietly, before anything
// is asked or written: the buttons are disabled then, so only another program's message can
// ask, and starting would end the live run's tool with its job; then an IPA path too long,
// refused before the disk is asked, so that the box names the real fault whether or not a
// file has that name; then a missing IPA; then a command line that does not fit (a cut path
// would start the tool on the wrong files). Fills commandLine (kToolCommandLineCapacity)
// when not refused, and leaves it untouched when a run is live.
ToolStartDecision DecideToolStart(const FileAccess& files, const wchar_t* launcherDir, ToolKind kind,
                                  const wchar_t* ipaPath, bool runLive, wchar_t* commandLine);

constexpr size_t kToolEnvironmentSize = 1;

// The variables the launcher sets in its own environment before starting a tool: the
// tool's output is UTF-8. They stay set, so later children inherit them.
void ToolEnvironment(EnvironmentChange changes[kToolEnvironmentSize]);
