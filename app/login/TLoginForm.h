#pragma once
// The login dialog the program shows: the edition's picture as background, the
// version check of program, account set, service program and menus before a
// login is accepted, the control-data step after it, the user list sorted, and
// the server and account-set boxes locked for logins a host program starts.
// Its create-account-set button makes a new account set from the login.

#include "app/login/TvqLoginDialog.h"

#include <QPixmap>

namespace orvia {

class TADOConnection;

// The edition's background picture for a PRODEDITION value (any case); a null
// picture for an edition the program has none for.
QPixmap EditionPicture(const QString& edition, const QSize& size);

class TLoginForm : public TvqLoginDialog {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget* owner = nullptr);

    void LockServerAndSuite();
    bool cbxUserNameDropDown() override;
    void CreateSuiteImageClick() override;
    // Creates an account set from the login (the embedded default's own
    // folder needs no super user; a server asks for the super user's password
    // of the account set in the box first); empty text when nothing was made.
    std::function<QString(TLoginForm&)> CreateAccountSet;
    // The grouping number and name of the current menu suite of the account
    // set the connection is logged in to (TAS007); empty when it has none.
    static void ReadMenuSuiteTexts(TADOConnection& connection, QString& groupingNo, QString& name);

protected:
    bool CheckVersion() override;
    void LoadAppearance() override;
    void AfterLogin() override;
};

} // namespace orvia
