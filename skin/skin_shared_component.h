#pragma once

#include <QObject>
#include <vector>

class TSkinChangeLink;

// A non-visual component that tells its registered links of changes, in
// registration order. It does not own the links.
class TSkinSharedComponent : public QObject {
    Q_OBJECT
public:
    explicit TSkinSharedComponent(QObject* parent = nullptr);
    ~TSkinSharedComponent() override;

    void RegisterChanges(TSkinChangeLink* link);
    void UnRegisterChanges(TSkinChangeLink* link);
    bool IsRegistered(const TSkinChangeLink* link) const;
    int LinkCount() const { return int(links.size()); }

protected:
    void NotifyLinks();
    // Last registered first: clears each link's Sender and tells it.
    void UnRegisterAll();

private:
    std::vector<TSkinChangeLink*> links;
};
