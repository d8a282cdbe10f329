#pragma once
// The in-process engine that local connections send their request messages to.
// The client's components call it; the data server's executor implements it.

#include "protocol/DataPack.h"

#include <QString>
#include <memory>

namespace orvia {

// Runs a request message in this process and returns the answer message
// ("RETURN", or "ERROR" with the text shown to the user).
class LocalDataEngine {
public:
    virtual ~LocalDataEngine() = default;
    virtual TDataPack run(const QString& connectionName, const TDataPack& request) = 0;
};

// The engine of local connections (set at start-up and by tests).
void setLocalDataEngine(std::shared_ptr<LocalDataEngine> engine);
std::shared_ptr<LocalDataEngine> localDataEngine();

} // namespace orvia
