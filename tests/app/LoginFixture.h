#pragma once
// The program's login over a real data server and service program on loopback
// (ephemeral ports), an account set of the seed and real widgets offscreen;
// message boxes are answered by a recording presenter.

#include "../localservice/ServiceFixture.h"
#include "app/login/TLoginForm.h"
#include "framework/data/datamodules/TDM.h"
#include "platform/ui/MessageBox.h"

#include <QPushButton>

namespace orvia::testing {

class LoginTest : public ServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new login dialog on a new data module, the server box "127.0.0.1：<port>" (full-width colon).
    TLoginForm& newDialog();
    // Fills the boxes and presses OK.
    void logIn(const QString& user, const QString& password);
    QStringList shownTexts() const;
    void runSql(const QString& sql) { direct(acc, sql); }

    QString acc;
    RecordingMessagePresenter boxes;
    std::unique_ptr<ScopedMessagePresenter> presenting;
    std::unique_ptr<TLoginForm> dialog;
    std::unique_ptr<TDM> dm;
};

} // namespace orvia::testing
