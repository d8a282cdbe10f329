#include "protocol/LocalDataEngine.h"
#include "platform/core/Guarded.h"


namespace orvia {

namespace {

Guarded<std::shared_ptr<LocalDataEngine>> g_engine;

} // namespace

void setLocalDataEngine(std::shared_ptr<LocalDataEngine> engine)
{
    g_engine.set(std::move(engine));
}

std::shared_ptr<LocalDataEngine> localDataEngine()
{
    return g_engine.get();
}

} // namespace orvia
