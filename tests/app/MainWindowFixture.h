#pragma once
// The main window after a real login over the fixture's data server, offscreen.

#include "LoginFixture.h"
#include "app/mainwindow/TMainForm.h"

#include <functional>
#include <memory>

namespace orvia::testing {

class MainWindowFixture : public LoginTest {
protected:
    // Logs in and shows the program's main window for the operator.
    TMainForm& open(const QString& user, const QString& password)
    {
        main.reset(); // a window goes before the data module it was made with
        newDialog();
        logIn(user, password);
        EXPECT_EQ(dialog->ModalResult(), mrOk) << shownTexts().join(u" | ").toStdString();
        if (afterLogin) afterLogin();
        main = std::make_unique<TMainForm>(*dm);
        main->Permission = dm->Permission;
        main->SetPope();
        main->Initialize();
        main->resize(1100, 700);
        main->show();
        return *main;
    }

    // The window goes before the data module and the server it was made with.
    void TearDown() override
    {
        main.reset();
        LoginTest::TearDown();
    }

    std::unique_ptr<TMainForm> main;
    // Runs between the login and the window (a test changes the data module there).
    std::function<void()> afterLogin;
};

} // namespace orvia::testing
