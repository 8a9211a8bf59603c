#pragma once

#include <functional>

class TSkinSharedComponent;

// A surface's subscription to an engine's changes. The surface owns it;
// destroying it unregisters it.
class TSkinChangeLink {
public:
    using ChangeEvent = std::function<void(TSkinSharedComponent* sender)>;
    using RemovedEvent = std::function<void()>;

    TSkinChangeLink() = default;
    TSkinChangeLink(const TSkinChangeLink&) = delete;
    TSkinChangeLink& operator=(const TSkinChangeLink&) = delete;
    ~TSkinChangeLink();

    TSkinSharedComponent* Sender() const { return sender; }
    void setSender(TSkinSharedComponent* value) { sender = value; }

    const ChangeEvent& OnChanged() const { return onChanged; }
    void setOnChanged(ChangeEvent handler) { onChanged = std::move(handler); }

    // Called when the engine goes away while the link is registered, after
    // Sender has been cleared: the owner drops its reference to the engine.
    void setOnRemoved(RemovedEvent handler) { onRemoved = std::move(handler); }
    void Removed();

    void Change();

private:
    TSkinSharedComponent* sender = nullptr;
    ChangeEvent onChanged;
    RemovedEvent onRemoved;
};
