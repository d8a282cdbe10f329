// Registers the per-program settings file for the transport tests.
#include "TempSettings.h"
