#include "tool_output_view.h"

void ApplyLogStep(const LogStep& step) { ChangeLogBox(step); }
