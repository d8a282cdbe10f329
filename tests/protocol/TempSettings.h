#pragma once
// Every test of a program that includes this header runs against a settings
// file of its own, never the user's, with the transport keys read from it.
// The environment is registered once per program, however many files include it.

#include "protocol/TransportSettings.h"
#include "platform/core/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orvia::testing {

class TempSettings : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Settings::useFile(m_dir.filePath(QStringLiteral("Orvia.ini")));
        reloadTransportKeys();
    }

private:
    QTemporaryDir m_dir;
};

[[maybe_unused]] inline ::testing::Environment* const tempSettingsEnvironment =
    ::testing::AddGlobalTestEnvironment(new TempSettings);

} // namespace orvia::testing
