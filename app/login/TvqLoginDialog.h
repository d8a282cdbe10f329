#pragma once
// The login dialog: server (the data server's address, optionally with a
// port), account set, user and password. OK connects to the data server, asks
// the service program (through the data server) for the database server and
// the account set, opens the data module's connection, verifies the operator,
// checks his address and the versions, records the login in the settings and
// the login history, registers the online session and sets the modal result.
//
// The start-up never runs it modally: it shows it and polls ModalResult().

#include "framework/forms/TvqDialog.h"
#include "platform/ui/Edits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace orvia {

class TADODataSet;
class TDM;

// A combo box that tells its owner before it drops down (the owner may fill
// it, or refuse with false).
class TDropDownCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TDropDownCombo(QWidget* parent = nullptr);
    std::function<bool()> OnDropDown;
    void showPopup() override;
};

// "(local)" in ASCII or full-width brackets, any case.
bool IsLocalServerText(const QString& text);

class TvqLoginDialog : public TvqDialog {
    Q_OBJECT
public:
    TvqLoginDialog(QWidget* owner, const QString& keyName);
    ~TvqLoginDialog() override;

    void SetDataModule(TDM* dm);
    TDM* Dm() const { return m_dm; }

    TDropDownCombo* cbxServerName;
    TDropDownCombo* cbxSuiteName;
    TDropDownCombo* cbxUserName;
    TPasswordEdit* cbxPassword;
    QPushButton* btnOK;
    QPushButton* BitBtn1;
    QLabel* CreateSuiteImage;
    QWidget* CreatSuiteBtn;
    QLabel* Label2;
    QLabel* Image1;
    std::unique_ptr<TADODataSet> datasetUser;
    QTimer Timer1;
    QTimer CapitalTimer;

    const QString& RegistryKeyName() const { return m_keyName; }
    // "\Software\Karvo\" + the key name + "\".
    QString SettingsKey() const;
    const QString& DataServerHost() const { return m_dataServerHost; }
    int DataServerPort() const { return m_dataServerPort; }
    bool Connected() const { return m_connected; }
    bool UsersLoaded() const { return m_usersLoaded; }
    bool SuitesLoaded() const { return m_suitesLoaded; }

    // Connects for the current server and account-set texts; shows its own
    // message (caption "连接") and returns false on failure.
    bool ConnectServer();
    void btnOKClick();
    void BitBtn1Click();
    // With function 83 in use, whether the operator may log in from the address the data server sees.
    bool IsAddressAllowed();
    bool RegisterSession();

    void cbxServerNameChange();
    void cbxSuiteNameChange();
    bool cbxServerNameDropDown();
    bool cbxSuiteNameDropDown();
    virtual bool cbxUserNameDropDown();
    virtual void CreateSuiteImageClick();

protected:
    virtual bool CheckVersion() { return true; }
    virtual void LoadAppearance() {}
    virtual bool PublicDataBaseMissing(const QString& suiteName) { return false; }
    virtual void AfterLogin() {}

    void FormCreate() override;
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The data server's address for the current server text.
    QString DataServerText() const;
    void ShowLoading(const QString& text);
    void HideLoading();
    // Places a box and its caption on the background.
    void placeRow(QLabel* caption, QWidget* box, int x, int y);

    QLabel* labelServer;
    QLabel* labelSuite;
    QLabel* labelUser;
    QLabel* labelPassword;

private:
    void connectServerSteps();
    void loginSteps();
    void writeLoginHistory();
    void CapitalTimerTimer();

    TDM* m_dm = nullptr;
    QString m_keyName;
    QString m_dataServerHost;
    int m_dataServerPort = 5847;
    bool m_usersLoaded = false;
    bool m_connected = false;
    bool m_suitesLoaded = false;
    QLabel* m_loading = nullptr;
    QPoint m_dragFrom;
};

} // namespace orvia
