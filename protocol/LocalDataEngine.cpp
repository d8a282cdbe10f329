#include "protocol/LocalDataEngine.h"

#include <mutex>

namespace orvia {

namespace {

std::mutex g_lock;
std::shared_ptr<LocalDataEngine> g_engine;

} // namespace

void setLocalDataEngine(std::shared_ptr<LocalDataEngine> engine)
{
    std::lock_guard lock(g_lock);
    g_engine = std::move(engine);
}

std::shared_ptr<LocalDataEngine> localDataEngine()
{
    std::lock_guard lock(g_lock);
    return g_engine;
}

} // namespace orvia
