#pragma once

enum TSkinCheckBoxState { vcUnchecked, vcChecked, vcGrayed };

// 0 unchecked, 1 checked, 2 grayed; 3 to 5 the same when disabled.
int checkBoxFrameIndex(TSkinCheckBoxState state, bool enabled);

// The state a click gives: unchecked -> grayed (allowGrayed) or checked,
// checked -> unchecked, grayed -> checked.
TSkinCheckBoxState toggledCheckBoxState(TSkinCheckBoxState state, bool allowGrayed);
