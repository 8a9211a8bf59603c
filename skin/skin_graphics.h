#pragma once

#include "skin_graphic.h"

#include <memory>
#include <vector>

class QIODevice;

// The ordered list of named pictures and its stored format.
class TSkinGraphics : public TSkinPersistent {
public:
    static constexpr quint32 magic = 0x04B2FDB6;

    TSkinGraphics() = default;
    // Tearing the list down sends no notification.
    ~TSkinGraphics() override;

    int Count() const { return int(entries.size()); }
    TSkinGraphic* Items(int index) const;
    // First entry whose name matches ignoring letter case, or -1.
    int IndexOf(const TSkinGraphicName& name) const;
    int Add(const TSkinGraphic& entry);
    void Delete(int index);
    void Clear();
    // nullptr clears; another list is copied; anything else is ignored.
    void Assign(const TSkinPersistent* source) override;

    virtual void LoadFromStream(QIODevice& in);
    virtual void SaveToStream(QIODevice& out) const;
    virtual void LoadFromFile(const QString& path);
    virtual void SaveToFile(const QString& path) const;

    // The store as a property value of its window: read in one bracket, and
    // written only when there is something to write.
    void ReadData(QIODevice& in);
    bool WriteData(QIODevice& out) const;

private:
    void checkIndex(int index) const;

    std::vector<std::unique_ptr<TSkinGraphic>> entries;
};
