// Brings the status lines, the two captions and the enabled states up to date with the
// tool state, the path box and the readiness files on disk. The only place that enables
// or disables a control; the focus leaves a control before it is disabled (focus.h).
#pragma once

void RefreshControls();
