// Precompiled for test code without widgets: Core.h and GoogleTest.
#pragma once
#include "Core.h"

#include <gtest/gtest.h>
