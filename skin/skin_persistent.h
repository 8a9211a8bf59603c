#pragma once

#include <functional>

// Base of the skin's data objects: batches changes with an update counter and
// reports them through one callback.
class TSkinPersistent {
public:
    using ChangedEvent = std::function<void(TSkinPersistent* sender)>;

    TSkinPersistent() = default;
    TSkinPersistent(const TSkinPersistent&) = delete;
    TSkinPersistent& operator=(const TSkinPersistent&) = delete;
    virtual ~TSkinPersistent() = default;

    void BeginUpdate();
    void EndUpdate();
    // Calls OnChanged, unless an update bracket is open.
    void Changed();
    int UpdateCount() const { return updateCount; }

    const ChangedEvent& OnChanged() const { return onChanged; }
    void setOnChanged(ChangedEvent handler) { onChanged = std::move(handler); }

    // Copies from an object of the same kind; anything else is ignored.
    virtual void Assign(const TSkinPersistent* source);

private:
    int updateCount = 0;
    ChangedEvent onChanged;
};

// BeginUpdate now, EndUpdate when the scope ends, also on an exception.
class TSkinUpdateBracket {
public:
    explicit TSkinUpdateBracket(TSkinPersistent& object) : target(object) { target.BeginUpdate(); }
    ~TSkinUpdateBracket() { target.EndUpdate(); }
    TSkinUpdateBracket(const TSkinUpdateBracket&) = delete;
    TSkinUpdateBracket& operator=(const TSkinUpdateBracket&) = delete;

private:
    TSkinPersistent& target;
};
