#include "skin_change_link.h"

#include "skin_shared_component.h"

TSkinChangeLink::~TSkinChangeLink()
{
    if (sender)
        sender->UnRegisterChanges(this);
}

void TSkinChangeLink::Change()
{
    if (onChanged)
        onChanged(sender);
}

void TSkinChangeLink::Removed()
{
    if (onRemoved)
        onRemoved();
}
