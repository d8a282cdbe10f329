// Every transport test runs against a settings file of its own, never the user's.
#include "framework/data/transport/TransportSettings.h"
#include "platform/core/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TempSettings : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        orvia::Settings::useFile(m_dir.filePath(QStringLiteral("Orvia.ini")));
        orvia::reloadTransportKeys();
    }

private:
    QTemporaryDir m_dir;
};

[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new TempSettings);

} // namespace
