#include "skin_persistent.h"

void TSkinPersistent::BeginUpdate()
{
    ++updateCount;
}

void TSkinPersistent::EndUpdate()
{
    if (updateCount > 0)
        --updateCount;
    Changed();
}

void TSkinPersistent::Changed()
{
    if (updateCount == 0 && onChanged)
        onChanged(this);
}

void TSkinPersistent::Assign(const TSkinPersistent*)
{
}
