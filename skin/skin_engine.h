#pragma once

#include "skin_graphics.h"
#include "skin_shared_component.h"

// The picture store shared by the skinned windows: owns one list and passes
// each of its changes on to the registered links.
class TSkinEngine : public TSkinSharedComponent {
    Q_OBJECT
public:
    explicit TSkinEngine(QObject* parent = nullptr);
    ~TSkinEngine() override;

    TSkinGraphics& Graphics() { return *graphics; }
    const TSkinGraphics& Graphics() const { return *graphics; }
    // Copies the given list into the owned one.
    void setGraphics(const TSkinGraphics& value);

private:
    std::unique_ptr<TSkinGraphics> graphics;
};
