/*
 * Passes each log step straight to ChangeLogBox, without timing it.
 */
#include "run_view.h"

void ApplyLogStep(const LogStep& step) { ChangeLogBox(step); }
