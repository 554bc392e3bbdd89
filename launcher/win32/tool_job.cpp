/*
 * Binds a tool's processes to a job whose limits follow the run: kill-on-close while it lives,
 * lifted once it has ended.
 */
#include "tool_job.h"

#include <utility>

namespace {

bool SetJobLimits(HANDLE job, DWORD flags) {
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = flags;
  return SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) != FALSE;
}

}  // namespace

UniqueHandle PutInKillOnCloseJob(HANDLE process) {
  UniqueHandle job(CreateJobObjectW(nullptr, nullptr));
  if (!job) return nullptr;
  // The limits go in first, so the process is never in the job without them.
  if (!SetJobLimits(job.get(), JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_BREAKAWAY_OK) ||
      !AssignProcessToJobObject(job.get(), process))
    return nullptr;
  return job;
}

// Setting limits replaces the earlier flags, so leaving kill-on-close out lifts it. The handle
// closes only afterwards, with the parameter.
void LetJobGo(UniqueHandle job) {
  if (job) SetJobLimits(job.get(), JOB_OBJECT_LIMIT_BREAKAWAY_OK);
}

void StopToolTree(HANDLE job, HANDLE process) {
  if (job)
    TerminateJobObject(job, 1);
  else
    TerminateProcess(process, 1);
}
