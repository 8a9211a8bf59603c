#include "skin_engine.h"

TSkinEngine::TSkinEngine(QObject* parent)
    : TSkinSharedComponent(parent), graphics(std::make_unique<TSkinGraphics>())
{
    graphics->setOnChanged([this](TSkinPersistent*) { NotifyLinks(); });
}

TSkinEngine::~TSkinEngine()
{
    // The surfaces let go of the engine while its pictures still exist.
    UnRegisterAll();
}

void TSkinEngine::setGraphics(const TSkinGraphics& value)
{
    graphics->Assign(&value);
}
