#include "check_box_state.h"

int checkBoxFrameIndex(TSkinCheckBoxState state, bool enabled)
{
    return (enabled ? 0 : 3) + int(state);
}

TSkinCheckBoxState toggledCheckBoxState(TSkinCheckBoxState state, bool allowGrayed)
{
    switch (state) {
    case vcUnchecked:
        return allowGrayed ? vcGrayed : vcChecked;
    case vcChecked:
        return vcUnchecked;
    case vcGrayed:
        return vcChecked;
    }
    return vcUnchecked;
}
