// Registers the per-program settings file for the service tests.
#include "tests/transport/TempSettings.h"
