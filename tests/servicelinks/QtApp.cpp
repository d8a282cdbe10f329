// The service threads run event loops and the progress window is a widget: both
// need the application object.
#include <QApplication>
#include <gtest/gtest.h>

namespace {

class QtApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance()) m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[32] = "servicelinks_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new QtApp);

} // namespace
