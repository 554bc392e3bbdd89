/*
 * Turns a start request into a decision by early returns: the first check that fails settles the
 * answer, and a default decision means go ahead.
 */
#include "tool_start.h"

namespace {

ToolStartDecision Refuse(TextId box, bool warningIcon) {
  ToolStartDecision decision;
  decision.refused = true;
  decision.box = box;
  decision.warningIcon = warningIcon;
  return decision;
}

}  // namespace

ToolStartDecision DecideToolStart(const FileAccess& files, const wchar_t* launcherDir, ToolKind kind,
                                  const wchar_t* ipaPath, bool runLive, wchar_t* commandLine) {
  if (runLive) {
    ToolStartDecision decision;
    decision.refused = true;
    // box keeps its default value here, so quiet must be read before box.
    decision.quiet = true;
    return decision;
  }
  if (!IpaPathFits(ipaPath)) return Refuse(TextId::ToolPathsTooLong, false);
  if (!files.Exists(ipaPath)) return Refuse(TextId::IpaNotFound, true);
  // This check itself fills commandLine, so its content counts only when the decision is not
  // refused.
  if (!BuildToolCommandLine(files, launcherDir, kind, ipaPath, commandLine))
    return Refuse(TextId::ToolPathsTooLong, false);
  return ToolStartDecision();
}

// Another entry here needs kToolEnvironmentSize raised with it.
void ToolEnvironment(EnvironmentChange changes[kToolEnvironmentSize]) { changes[0] = {L"PYTHONIOENCODING", L"utf-8"}; }
