// The service threads run event loops of their own: they want the application object.
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class CoreApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance()) m_app = std::make_unique<QCoreApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "net_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new CoreApp);

} // namespace
