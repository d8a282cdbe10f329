// Precompiled for test code against Qt Widgets: Widgets.h and GoogleTest.
#pragma once
#include "Widgets.h"

#include <gtest/gtest.h>
