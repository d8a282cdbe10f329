// Registers the per-program settings file for the service tests.
#include "tests/protocol/TempSettings.h"
