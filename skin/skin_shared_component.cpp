#include "skin_shared_component.h"

#include "skin_change_link.h"

#include <algorithm>

TSkinSharedComponent::TSkinSharedComponent(QObject* parent) : QObject(parent)
{
}

TSkinSharedComponent::~TSkinSharedComponent()
{
    UnRegisterAll();
}

void TSkinSharedComponent::RegisterChanges(TSkinChangeLink* link)
{
    link->setSender(this);
    links.push_back(link);
}

void TSkinSharedComponent::UnRegisterChanges(TSkinChangeLink* link)
{
    const auto it = std::find(links.begin(), links.end(), link);
    if (it == links.end())
        return;
    link->setSender(nullptr);
    links.erase(it);
}

bool TSkinSharedComponent::IsRegistered(const TSkinChangeLink* link) const
{
    return std::find(links.begin(), links.end(), link) != links.end();
}

void TSkinSharedComponent::NotifyLinks()
{
    // A receiver may unregister links while it is told.
    const auto snapshot = links;
    for (TSkinChangeLink* link : snapshot) {
        if (IsRegistered(link))
            link->Change();
    }
}

void TSkinSharedComponent::UnRegisterAll()
{
    while (!links.empty()) {
        TSkinChangeLink* link = links.back();
        links.pop_back();
        link->setSender(nullptr);
        link->Removed();
    }
}
