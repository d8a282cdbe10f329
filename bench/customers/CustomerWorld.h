#pragma once
// The account set the customer benchmarks work on, with the customer and
// project forms registered.

#include "bench/support/AccountSetWorld.h"

#include "modules/customers/CustomersModule.h"
#include "modules/projects/ProjectsModule.h"

namespace orvia::bench {

class CustomerWorld : public AccountSetWorld {
public:
    explicit CustomerWorld(db::Backend backend = db::Backend::SQLite)
        : AccountSetWorld(
              [] {
                  modules::customers::registerCustomersModule();
                  modules::projects::registerProjectsModule();
              },
              backend)
    {
    }
};

} // namespace orvia::bench
