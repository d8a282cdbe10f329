#pragma once
// The console's dialogs over the relayed console commands, for the logged-in
// super user of "ACC", with message boxes recorded and answered.

#include "../localservice/ServiceFixture.h"
#include "platform/ui/MessageBox.h"

namespace orvia::testing {

class ConsoleDialogTest : public ConsoleRelayTest {
protected:
    void SetUp() override
    {
        ConsoleRelayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        conn = loggedInTo(acc, 1);
        presenting = std::make_unique<ScopedMessagePresenter>(&boxes);
    }
    void TearDown() override
    {
        presenting.reset();
        conn.reset();
        ConsoleRelayTest::TearDown();
    }

    std::unique_ptr<TADOConnection> conn;
    RecordingMessagePresenter boxes;
    std::unique_ptr<ScopedMessagePresenter> presenting;
};

} // namespace orvia::testing
