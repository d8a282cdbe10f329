/*
 * Builds the login window by hand and turns its four entries into an open database connection and
 * a registered session. Edits to the server or account-set text clear m_connected, and
 * ConnectServer rebuilds the connection when the user list drops down or OK is pressed. The helper
 * steps report failure by throwing, while ConnectServer and btnOKClick catch, show the message and
 * leave the dialog open. SetDataModule has to run before the first connection, because the steps
 * use m_dm without a test. The outcome is handed on through loginGlobals(), the data module and
 * the modal result, which is set last.
 */
#include "app/login/TvqLoginDialog.h"

#include "app/console/TTCPClientConnect.h"
#include "app/login/LoginGlobals.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/data/transport/RemoteOps.h"
#include "platform/core/Guid.h"
#include "protocol/OperatorListTexts.h"
#include "platform/core/Settings.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>

namespace orvia {

namespace {

// A connection-string value that cannot add an attribute of its own.
QString connectionValue(const QString& value)
{
    // A plain value goes through unchanged. One with a semicolon, a double quote or outer blanks
    // is wrapped in quotes with inner quotes doubled: a;b"c becomes "a;b""c".
    if (!value.contains(u';') && !value.contains(u'"') && value == value.trimmed()) return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Carries the text of a failed login step up to ConnectServer or btnOKClick, where it is caught as
// Exception and shown.
ORVIA_EXCEPTION(ELoginError, Exception)

} // namespace

TDropDownCombo::TDropDownCombo(QWidget* parent) : QComboBox(parent) {}

void TDropDownCombo::showPopup()
{
    // Without a callback the list opens as usual. The callback runs before the base call, so items
    // it adds are already there when the popup is laid out.
    if (OnDropDown && !OnDropDown()) return;
    QComboBox::showPopup();
}

bool IsLocalServerText(const QString& text)
{
    // Works on a trimmed, upper-cased copy, so " （Local） " typed with full-width brackets also
    // ends as "(LOCAL)". Text with a port, such as "(local):6000", does not match.
    QString t = text.trimmed().toUpper();
    t.replace(QChar(0xFF08), u'(').replace(QChar(0xFF09), u')');
    return t == u"(LOCAL)";
}

TvqLoginDialog::TvqLoginDialog(QWidget* owner, const QString& keyName) : TvqDialog(owner), m_keyName(keyName)
{
    // The suffix gives this mode its own settings key, so its remembered logins do not mix with
    // the others. It must be added before SettingsKey() is first used.
    if (GetVersionValue(QStringLiteral("SinglePC")) == u"Y") m_keyName += QStringLiteral("_1");
    setObjectName(QStringLiteral("vqLoginDialog"));
    setWindowTitle(QStringLiteral("欢迎使用VarnelR7管理软件"));
    // With no frame there is no title bar to drag, which is why the mouse handlers below move the
    // window themselves.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(447, 354);
    // The base dialog's title and button panels give way to the background picture and to the
    // btnOK and BitBtn1 created here.
    PanelTitle()->hide();
    panButton()->hide();
    btnCancel()->hide();

    QWidget* area = ClientArea();
    Image1 = new QLabel(area);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 447, 354);
    Image1->setScaledContents(true);

    const auto caption = [&](const QString& text) {
        auto* l = new QLabel(text, area);
        l->setAttribute(Qt::WA_TranslucentBackground);
        return l;
    };
    labelServer = caption(QStringLiteral("服务器"));
    labelSuite = caption(QStringLiteral("账  套"));
    labelUser = caption(QStringLiteral("用  户"));
    labelPassword = caption(QStringLiteral("密  码"));
    cbxServerName = new TDropDownCombo(area);
    cbxServerName->setObjectName(QStringLiteral("cbxServerName"));
    cbxServerName->setEditable(true);
    cbxServerName->setMaxVisibleItems(15);
    cbxSuiteName = new TDropDownCombo(area);
    cbxSuiteName->setObjectName(QStringLiteral("cbxSuiteName"));
    cbxSuiteName->setEditable(true);
    cbxSuiteName->setMaxVisibleItems(8);
    cbxUserName = new TDropDownCombo(area);
    cbxUserName->setObjectName(QStringLiteral("cbxUserName"));
    cbxUserName->setEditable(true);
    cbxUserName->setMaxVisibleItems(10);
    cbxPassword = new TPasswordEdit(area);
    cbxPassword->setObjectName(QStringLiteral("cbxPassword"));
    for (QComboBox* c : {static_cast<QComboBox*>(cbxServerName), static_cast<QComboBox*>(cbxSuiteName),
                         static_cast<QComboBox*>(cbxUserName)}) {
        // Text typed and confirmed with Enter must not become a list entry; the lists are filled
        // by the drop-down handlers.
        c->setInsertPolicy(QComboBox::NoInsert);
        // eventFilter compares the watched object with these inner line edits, so the filter is
        // installed on them and not on the boxes.
        c->lineEdit()->installEventFilter(this);
    }
    cbxPassword->installEventFilter(this);

    btnOK = new QPushButton(QStringLiteral("登 录"), area);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("取 消"), area);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    for (QPushButton* b : {btnOK, BitBtn1})
        b->setStyleSheet(QStringLiteral("QPushButton{background:rgb(196,196,196);border:1px solid rgb(180,180,180);"
                                        "border-radius:3px;padding:3px 12px;} QPushButton:hover{background:rgb(180,180,180);}"
                                        "QPushButton:pressed{background:rgb(160,160,160);}"));

    CreatSuiteBtn = new QWidget(area);
    CreatSuiteBtn->setObjectName(QStringLiteral("CreatSuiteBtn"));
    CreatSuiteBtn->setFixedSize(18, 18);
    CreateSuiteImage = new QLabel(QStringLiteral("+"), CreatSuiteBtn);
    CreateSuiteImage->setObjectName(QStringLiteral("CreateSuiteImage"));
    CreateSuiteImage->setGeometry(0, 0, 18, 18);
    CreateSuiteImage->setAlignment(Qt::AlignCenter);
    CreateSuiteImage->setStyleSheet(QStringLiteral("QLabel{background:rgb(235,240,248);border:1px solid rgb(150,165,190);"
                                                   "border-radius:3px;font-weight:bold;color:rgb(40,80,150);}"));
    CreateSuiteImage->setCursor(Qt::PointingHandCursor);
    CreatSuiteBtn->setToolTip(QStringLiteral("创建账套"));
    // QLabel has no click signal, so eventFilter turns a mouse release on it into
    // CreateSuiteImageClick.
    CreateSuiteImage->installEventFilter(this);

    Label2 = new QLabel(QStringLiteral("大写锁定已打开"), area);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: rgb(128,128,0);"));
    Label2->hide();

    placeRow(labelServer, cbxServerName, 150, 160);
    placeRow(labelSuite, cbxSuiteName, 150, 192);
    placeRow(labelUser, cbxUserName, 150, 224);
    placeRow(labelPassword, cbxPassword, 150, 256);
    btnOK->setGeometry(150, 305, 90, 28);
    BitBtn1->setGeometry(300, 305, 90, 28);
    CreatSuiteBtn->move(396, 196);

    // Both handlers drop the cached connection state as soon as the text differs. Code that sets
    // these texts without meaning a user's edit has to block the signals.
    connect(cbxServerName, &QComboBox::editTextChanged, this, [this] { cbxServerNameChange(); });
    connect(cbxSuiteName, &QComboBox::editTextChanged, this, [this] { cbxSuiteNameChange(); });
    cbxServerName->OnDropDown = [this] { return cbxServerNameDropDown(); };
    cbxSuiteName->OnDropDown = [this] { return cbxSuiteNameDropDown(); };
    cbxUserName->OnDropDown = [this] { return cbxUserNameDropDown(); };
    // The list shows name and code; the box keeps the code.
    connect(cbxUserName, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        const QString code = cbxUserName->itemData(i).toString();
        if (!code.isEmpty()) cbxUserName->setEditText(code);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    // Fires once, 50 ms after FormShow starts it, to repaint the dialog when it is already on
    // screen.
    Timer1.setSingleShot(true);
    Timer1.setInterval(50);
    connect(&Timer1, &QTimer::timeout, this, [this] { update(); });
    // Caps Lock is polled twice a second, so the hint also follows a key pressed while another
    // window had the focus.
    CapitalTimer.setInterval(500);
    connect(&CapitalTimer, &QTimer::timeout, this, [this] { CapitalTimerTimer(); });
}

// The loading label is created without a parent, so Qt's object tree does not free it and it has
// to be deleted here. Deleting null is harmless when it was never shown.
TvqLoginDialog::~TvqLoginDialog() { delete m_loading; }

void TvqLoginDialog::placeRow(QLabel* caption, QWidget* box, int x, int y)
{
    // The caption ends 6 pixels before its box: for x = 150 it starts at 88, is 56 wide and stops
    // at 144.
    caption->setGeometry(x - 62, y, 56, 24);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setGeometry(x, y, 236, 24);
}

// The pointer is kept here for the login steps and also passed to the base dialog. Ownership stays
// with the caller, as the destructor does not delete it.
void TvqLoginDialog::SetDataModule(TDM* dm)
{
    m_dm = dm;
    setDataModule(dm);
}

// The trailing backslash matters: callers append a subkey such as "LoginHistory\" straight to the
// result.
QString TvqLoginDialog::SettingsKey() const { return QStringLiteral("\\Software\\Karvo\\") + m_keyName + u'\\'; }

void TvqLoginDialog::FormCreate()
{
    TvqDialog::FormCreate();
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    Settings& settings = Settings::instance();
    const QString key = SettingsKey();
    // Filling in the remembered texts should not run the change handlers halfway through.
    // cbxServerNameChange is called by hand below instead, since the host and port must still be
    // worked out from the restored text.
    const QSignalBlocker b1(cbxServerName), b2(cbxSuiteName);
    cbxServerName->setEditText(settings.stringValue(key, u"ServerName").toUpper());
    cbxSuiteName->setEditText(settings.stringValue(key, u"SuiteName").toUpper());
    cbxUserName->setEditText(settings.stringValue(key, u"UserName").toUpper());
    cbxServerNameChange();
    m_usersLoaded = m_connected = m_suitesLoaded = false;
    QFont f = font();
    f.setPointSize(9);
    setFont(f);
    // A single-PC installation with no remembered server offers the local one.
    if (GetVersionValue(QStringLiteral("SinglePC")) == u"Y" && cbxServerName->currentText().trimmed().isEmpty())
        cbxServerName->setEditText(QStringLiteral("(local)"));
    // Hook for a derived dialog; the base version does nothing. It runs last, so it can override
    // the font and texts set above.
    LoadAppearance();
}

void TvqLoginDialog::FormShow()
{
    TvqDialog::FormShow();
    Timer1.start();
    CapitalTimer.start();
    // Whichever of the four entries is empty, the focus goes to the password box. With all of them
    // filled the focus stays where it was.
    const bool anyEmpty = cbxPassword->text().trimmed().isEmpty() || cbxUserName->currentText().trimmed().isEmpty() ||
                          cbxSuiteName->currentText().trimmed().isEmpty() || cbxServerName->currentText().trimmed().isEmpty();
    if (anyEmpty) cbxPassword->setFocus();
}

void TvqLoginDialog::FormCloseQuery(bool& canClose)
{
    // A close request ends the login as a cancel.
    if (ModalResult() == mrNone) setModalResult(mrCancel);
    canClose = true;
}

// Splits the server text into host and port. "Srv1：6000" with a full-width colon is lower-cased,
// becomes "srv1:6000" and gives host "srv1" and port 6000. If what follows the last colon is not a
// number, the whole text stays the host and the default port applies.
void TvqLoginDialog::cbxServerNameChange()
{
    m_suitesLoaded = false;
    m_connected = false;
    // The default is restored first, so deleting a port from the text does not leave the old one
    // in force.
    SetDataServerPort(DefaultDataServerPort);
    m_dataServerPort = DefaultDataServerPort;
    m_dataServerHost = cbxServerName->currentText().trimmed().toLower();
    QString copy = m_dataServerHost;
    copy.replace(QChar(0xFF1A), u':');
    const qsizetype colon = copy.lastIndexOf(u':');
    if (colon >= 0) {
        bool ok = false;
        const int port = copy.sliced(colon + 1).trimmed().toInt(&ok);
        if (ok) {
            m_dataServerPort = port;
            SetDataServerPort(port);
            m_dataServerHost = copy.left(colon).trimmed();
        }
    }
    // Runs after the port is cut off, so "(local):6000" also ends as the loopback address with
    // port 6000.
    if (IsLocalServerText(m_dataServerHost)) m_dataServerHost = QStringLiteral("127.0.0.1");
}

// Users and connection belong to one account set, so both are marked stale. The user list itself
// is refilled at the next drop-down.
void TvqLoginDialog::cbxSuiteNameChange()
{
    m_usersLoaded = false;
    m_connected = false;
    CreatSuiteBtn->hide();
}

bool TvqLoginDialog::cbxServerNameDropDown()
{
    // The value names under LoginHistory are the server texts of earlier logins. Names already in
    // the list are skipped, because the list is not cleared between drop-downs.
    const QStringList names = Settings::instance().valueNames(QString(SettingsKey() + QStringLiteral("LoginHistory\\")));
    for (const QString& n : names)
        if (cbxServerName->findText(n) < 0) cbxServerName->addItem(n);
    return true;
}

bool TvqLoginDialog::cbxSuiteNameDropDown()
{
    // The list is read once per server text; cbxServerNameChange clears the flag.
    if (m_suitesLoaded) return true;
    QString server = cbxServerName->currentText();
    // A backslash separates key levels, so a named instance such as "PC1\SQL" is stored under
    // "PC1+SQL". writeLoginHistory makes the same replacement, and the two must stay alike or the
    // remembered account sets are not found.
    server.replace(u'\\', u'+');
    const QStringList names = Settings::instance().valueNames(QString(SettingsKey() + server.trimmed() + u'\\'));
    const QString text = cbxSuiteName->currentText();
    // clear() also empties the edit text, and with signals on, that would run cbxSuiteNameChange
    // and drop the connection. The text is saved above and put back below.
    const QSignalBlocker block(cbxSuiteName);
    cbxSuiteName->clear();
    for (const QString& n : names)
        if (cbxSuiteName->findText(n) < 0) cbxSuiteName->addItem(n);
    cbxSuiteName->setEditText(text);
    m_suitesLoaded = true;
    return true;
}

// The operators come from the chosen database, so a connection is needed first. Returning false
// keeps the popup closed after a failure that has already been reported.
bool TvqLoginDialog::cbxUserNameDropDown()
{
    if (!ConnectServer()) {
        cbxUserName->clear();
        return false;
    }
    if (!m_usersLoaded) {
        // Created at first use and kept open after filling the box, since loginSteps looks the
        // typed user up in it. It is closed before the connection and command are set again.
        if (!datasetUser) datasetUser = std::make_unique<TADODataSet>();
        datasetUser->Close();
        datasetUser->SetConnection(&m_dm->DBConn);
        datasetUser->SetCommandText(operatorListSql());
        try {
            datasetUser->Open();
        } catch (const Exception& e) {
            MessageBox(this, e.message(), QStringLiteral("连接"), MB_ICONINFORMATION);
            return false;
        }
        const QString text = cbxUserName->currentText();
        const QSignalBlocker block(cbxUserName);
        cbxUserName->clear();
        for (datasetUser->First(); !datasetUser->Eof(); datasetUser->Next()) {
            const QString code = datasetUser->FieldByName(QStringLiteral("EmpCode")).AsString();
            // The visible text is name, tab and code, while the item data holds the code alone.
            // The activated handler in the constructor reads that data to put just the code into
            // the box.
            cbxUserName->addItem(datasetUser->FieldByName(QStringLiteral("EmpNm")).AsString() + u'\t' + code, code);
        }
        cbxUserName->setEditText(text);
        m_usersLoaded = true;
    }
    return true;
}

QString TvqLoginDialog::DataServerText() const
{
    const QString typed = cbxServerName->currentText().trimmed();
    const QString& embedded = loginGlobals().EmbeddedServerText;
    // The embedded server is taken for an empty or "(local)" text when one is known.
    // "(local):6000" fails the test because of its port and goes to the parsed host and port
    // instead.
    if (!embedded.isEmpty() && (typed.isEmpty() || IsLocalServerText(typed))) return embedded;
    return m_dataServerHost + u':' + QString::number(m_dataServerPort);
}

// Runs the connection steps in a fixed order and throws at the first that fails: data server,
// service, database server name, account-set password, database. Each step needs the answer of the
// one before it. ConnectServer is the caller that reports the error and keeps the flags.
void TvqLoginDialog::connectServerSteps()
{
    TTCPClientConnect& service = GetServiceClient();
    service.RelayThroughDataServer = true;
    if (!ConnectDataServer(DataServerText())) throw ELoginError(QStringLiteral("无法连接服务器！"));
    LoginGlobals& g = loginGlobals();
    // A service host that was set beforehand wins; otherwise the service is expected on the data
    // server's machine.
    if (g.ServiceHost.isEmpty()) g.ServiceHost = GetDataServerName();
    if (g.ServiceHost.toUpper() == u"(LOCAL)") g.ServiceHost = QStringLiteral("127.0.0.1");
    service.SetHost(g.ServiceHost);
    service.SetPort(g.ServicePort);
    // An answer of "0" is taken as the service being out of reach.
    if (TransmitDataPack(g.ServiceHost, g.ServicePort, std::nullopt, 0, false) == "0")
        throw ELoginError(QStringLiteral("无法连接服务端！"));
    const QString serverName = service.GetServerName();
    // The service reports trouble through marker words in place of a value, so these must be
    // tested before the texts go into the connection string.
    if (serverName == u"NOSERVERNAME") throw ELoginError(QStringLiteral("无法连接SQLServer数据库服务器！"));
    const QString suite = cbxSuiteName->currentText().trimmed();
    const QString pass = service.GetDBPass(suite);
    if (pass == u"NOSQLSERVER") throw ELoginError(QStringLiteral("无法连接SQLServer数据库服务器！"));
    if (pass == u"NOPASS" || pass == u"ERROR") throw ELoginError(QStringLiteral("账套名不正确！"));
    if (!ConnectDataServer(DataServerText())) throw ELoginError(QStringLiteral("无法连接服务器！"));

    TADOConnection& conn = m_dm->DBConn;
    conn.Close();
    // The four values go into a single arg() call, which replaces all places in one pass. Chained
    // calls would mistake a password containing "%2" for the next placeholder. The database user
    // is the account set, a dot and the local IP.
    conn.SetConnectionString(
        QStringLiteral("Provider=SQLOLEDB.1;Password=%1;Persist Security Info=True;User ID=%2;Initial Catalog=%3;Data Source=%4")
            .arg(connectionValue(pass), connectionValue(suite + u'.' + m_dm->LocalIP), connectionValue(suite),
                 connectionValue(serverName)));
    try {
        conn.Open();
    } catch (const Exception&) {
        // Whatever made the opening fail, the user is told that the account set is wrong; the
        // original message is dropped.
        throw ELoginError(QStringLiteral("账套名不正确！"));
    }
    // Relay requests speak for this process's login from now on.
    SetRelayCaller(RemoteConnection{conn.Name(), conn.SessionKey(), conn.ConnectionString()});
    // The base check returns false and lets the login go on. When an override reports a missing
    // database, m_connected stays false although DBConn is open, so the next attempt repeats all
    // the steps.
    if (PublicDataBaseMissing(suite)) throw ELoginError(QStringLiteral("缺少公共数据库！"));
    // The server text is remembered as soon as the connection works, even if the password is then
    // refused. Account set and user wait for writeLoginHistory.
    Settings::instance().setValue(SettingsKey(), u"ServerName", cbxServerName->currentText());
    m_dm->LoginInfo.ServerName = cbxServerName->currentText().trimmed().toUpper();
    m_dm->LoginInfo.SuiteName = suite.toUpper();
}

bool TvqLoginDialog::ConnectServer()
{
    // While neither text has changed, the open connection is reused, so OK after a user drop-down
    // does not connect twice.
    if (m_connected) return true;
    try {
        connectServerSteps();
        m_connected = true;
        return true;
    } catch (const Exception& e) {
        // The loading label stays on top of other windows and would cover the message box.
        HideLoading();
        MessageBox(this, e.message(), QStringLiteral("连接"), MB_ICONINFORMATION);
        if (cbxServerName->isEnabled()) cbxServerName->setFocus();
        // Clearing all three flags makes the next drop-downs and the next OK start afresh.
        m_usersLoaded = m_connected = m_suitesLoaded = false;
        return false;
    }
}

void TvqLoginDialog::btnOKClick()
{
    // Shown before connecting because the steps block the window. ConnectServer hides it on
    // failure; after mrOk it stays up, and the destructor frees it at the latest.
    ShowLoading(QStringLiteral("系统正在初始化，请等待..."));
    if (!ConnectServer()) return;
    try {
        loginSteps();
    } catch (const Exception& e) {
        HideLoading();
        MessageBox(this, e.message(), QStringLiteral("口令"), MB_ICONINFORMATION);
    }
}

// Finds the operator's ID, verifies the password, then checks address and version before anything
// is recorded. Refusals throw to btnOKClick; a failed version check or a declined registration
// ends the dialog with mrCancel and no message from here.
void TvqLoginDialog::loginSteps()
{
    const QString user = cbxUserName->currentText().trimmed();
    int loginId = 0;
    bool found = false;
    // Codes compare without regard to case, as everywhere in the system.
    const auto locate = [&](TDataSet& ds) {
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName(QStringLiteral("EmpCode")).AsString().trimmed().compare(user, Qt::CaseInsensitive) == 0) {
                loginId = ds.FieldByName(QStringLiteral("LoginID")).AsInteger();
                return true;
            }
        return false;
    };
    // An open user list saves a query. If the user was typed without dropping the list down, one
    // row is fetched by code.
    if (datasetUser && datasetUser->Active()) {
        found = locate(*datasetUser);
    } else {
        TADODataSet one;
        one.SetConnection(&m_dm->DBConn);
        one.SetCommandText(operatorByCodeSql());
        one.Parameters().ParamByName(QStringLiteral("EmpCode")).SetValue(user);
        one.Open();
        found = locate(one);
    }
    // loginId is still 0 here when nothing matched, so it must not reach Login.
    if (!found) throw ELoginError(QStringLiteral("用户名输入有误。"));

    switch (m_dm->Permission->Login(loginId, cbxPassword->text())) {
    case LoginAccepted: break;
    case LoginNoSuchOperator: throw ELoginError(QStringLiteral("用户名输入有误"));
    case LoginWrongPassword: throw ELoginError(QStringLiteral("密码不正确"));
    case LoginOperatorDisabled: throw ELoginError(QStringLiteral("该用户名已失效"));
    default: {
        // The server's own reason: a lock-out, a wait, an address outside the list.
        const QString refusal = m_dm->Permission->LoginRefusal();
        throw ELoginError(refusal.isEmpty() ? QStringLiteral("无法连接或未知错误") : refusal);
    }
    }
    // The operator with LoginID 1 skips the address check, and the procedure is not even called
    // for it.
    if (m_dm->LoginInfo.LoginID != 1 && !IsAddressAllowed()) throw ELoginError(QStringLiteral("此IP地址无登陆权限"));
    if (!CheckVersion()) {
        HideLoading();
        setModalResult(mrCancel);
        return;
    }
    AfterLogin();
    m_dm->InitAfterLogin();
    const QString server = cbxServerName->currentText().trimmed();
    const QString suite = cbxSuiteName->currentText().trimmed();
    m_dm->ServerName = server.toUpper();
    m_dm->SuiteName = suite.toUpper();
    LoginGlobals& g = loginGlobals();
    // A new mark for this login; it has to exist before RegisterSession, which sends it to the
    // server.
    g.ApplicationMark = newGuidText();
    // LoginType is a dynamic property. Unset or "1" records the login, and another value leaves
    // the history as it is.
    if (property("LoginType").toString().isEmpty() || property("LoginType").toString() == u"1") writeLoginHistory();
    g.LoginProductNumbers = m_dm->ProductNoList;
    if (!RegisterSession()) {
        HideLoading();
        setModalResult(mrCancel);
        return;
    }
    // Filled before the modal result is set, because the start-up polls that result and may read
    // these as soon as it is mrOk.
    g.LoginServerName = server;
    g.LoginSuiteName = suite;
    g.LoginUserName = user;
    g.LoginPassword = cbxPassword->text();
    setModalResult(mrOk);
}

void TvqLoginDialog::writeLoginHistory()
{
    Settings& s = Settings::instance();
    const QString server = cbxServerName->currentText().trimmed();
    const QString suite = cbxSuiteName->currentText().trimmed();
    s.setValue(SettingsKey(), u"SuiteName", suite);
    s.setValue(SettingsKey(), u"UserName", cbxUserName->currentText().trimmed());
    const QString history = SettingsKey() + QStringLiteral("LoginHistory\\");
    // The history keeps its data in the value names, with empty contents, so an existing name
    // needs no second write. The server keeps its backslash here, since this is a value name and
    // not a key.
    if (!s.contains(history, server)) s.setValue(history, server, QString());
    QString serverKey = cbxServerName->currentText();
    serverKey.replace(u'\\', u'+');
    const QString suites = SettingsKey() + serverKey.trimmed() + u'\\';
    if (!s.contains(suites, suite)) s.setValue(suites, suite, QString());
    s.sync();
}

bool TvqLoginDialog::IsAddressAllowed()
{
    TADOStoredProc proc;
    proc.SetConnection(&m_dm->DBConn);
    proc.SetProcedureName(QStringLiteral("CheckLoginAddress;1"));
    proc.Parameters().Refresh();
    proc.ExecProc();
    // Only an answer of 1 lets the operator in.
    return proc.Parameters().ParamByName(QStringLiteral("@Allowed")).Value.toInt() == 1;
}

// Asks the server to register until the answer needs no more action. Answer 1 must be settled: No
// returns false and ends the login. Answer 2 is optional: No falls through and the login succeeds
// as it stands. After Yes to either, removeOld runs and the loop registers again, as the new
// answer may differ.
bool TvqLoginDialog::RegisterSession()
{
    const LoginGlobals& g = loginGlobals();
    for (;;) {
        TADOStoredProc ProcRAS069;
        ProcRAS069.SetConnection(&m_dm->DBConn);
        ProcRAS069.SetProcedureName(QStringLiteral("RAS069;1"));
        TParameters& p = ProcRAS069.Parameters();
        // Refresh comes first, as it loads the parameter list that ParamByName searches.
        p.Refresh();
        p.ParamByName(QStringLiteral("@ApplicationMark")).SetValue(g.ApplicationMark);
        p.ParamByName(QStringLiteral("@HandlerNo")).SetValue(m_dm->LoginInfo.HandlerNm);
        p.ParamByName(QStringLiteral("@ComputerName")).SetValue(m_dm->ComputerName);
        p.ParamByName(QStringLiteral("@IPAddress")).SetValue(m_dm->LocalIP);
        p.ParamByName(QStringLiteral("@HandleSys")).SetValue(m_dm->OSVersion);
        p.ParamByName(QStringLiteral("@PrdNo")).SetValue(m_dm->ProductNoList);
        p.ParamByName(QStringLiteral("@VersionInfo")).SetValue(GetVersionValue(QStringLiteral("FileVersion")));
        ProcRAS069.ExecProc();
        const int answer = p.ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toInt();
        const auto removeOld = [&] {
            TADOStoredProc ProcRAS069_1;
            ProcRAS069_1.SetConnection(&m_dm->DBConn);
            ProcRAS069_1.SetProcedureName(QStringLiteral("RAS069_1;1"));
            TParameters& q = ProcRAS069_1.Parameters();
            q.Refresh();
            q.ParamByName(QStringLiteral("@ApplicationMark")).SetValue(QString());
            q.ParamByName(QStringLiteral("@HandlerNo")).SetValue(m_dm->LoginInfo.HandlerNm);
            q.ParamByName(QStringLiteral("@PrdNo")).SetValue(m_dm->ProductNoList);
            ProcRAS069_1.ExecProc();
        };
        if (answer == 1) {
            if (MessageBox(this, GetPhrase(6051), GetPhrase(11129), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
            removeOld();
            continue;
        }
        if (answer == 2) {
            if (MessageBox(this, GetPhrase(1167), GetPhrase(11129), MB_YESNO | MB_ICONQUESTION) == IDYES) {
                removeOld();
                continue;
            }
        }
        return true;
    }
}

void TvqLoginDialog::BitBtn1Click()
{
    // Setting the NoModalResult property turns the cancel button off, and Esc with it, because
    // both key handlers go through click().
    if (BitBtn1->property("NoModalResult").toBool()) return;
    setModalResult(mrCancel);
    hide();
}

// Left empty for a derived dialog to fill; eventFilter calls it.
void TvqLoginDialog::CreateSuiteImageClick() {}

void TvqLoginDialog::CapitalTimerTimer()
{
    if (cbxPassword->CapsLockOn() && cbxPassword->hasFocus()) {
        // The hint sits 5 pixels under the box. With the box at y = 256 and 24 high, bottom() is
        // 279 and the hint starts at 284.
        Label2->move(cbxPassword->x(), cbxPassword->geometry().bottom() + 5);
        Label2->show();
    } else {
        Label2->hide();
    }
}

void TvqLoginDialog::ShowLoading(const QString& text)
{
    if (!m_loading) {
        m_loading = new QLabel(text);
        m_loading->setObjectName(QStringLiteral("LoadingForm"));
        m_loading->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_loading->setAlignment(Qt::AlignCenter);
        m_loading->setFixedSize(260, 48);
        m_loading->setStyleSheet(QStringLiteral("QLabel{background:white;border:1px solid rgb(138,87,79);}"));
    }
    m_loading->setText(text);
    // Half of the 260 by 48 size is subtracted, which centres the label on the dialog.
    m_loading->move(geometry().center() - QPoint(130, 24));
    m_loading->show();
    // The label must be painted now, as the steps that follow do not return to the event loop.
    // Leaving out user input keeps a second click on OK from starting another login inside this
    // call.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TvqLoginDialog::HideLoading()
{
    if (m_loading) m_loading->hide();
}

void TvqLoginDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        BitBtn1->click();
        return;
    }
    TvqDialog::keyPressEvent(event);
}

bool TvqLoginDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == CreateSuiteImage) {
        CreateSuiteImageClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            BitBtn1->click();
            return true;
        }
        // Enter walks from server to account set, user and password, and there starts the login.
        // Returning true consumes the key so that it is not handled a second time.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QWidget* next = nullptr;
            if (watched == cbxServerName->lineEdit()) next = cbxSuiteName;
            else if (watched == cbxSuiteName->lineEdit()) next = cbxUserName;
            else if (watched == cbxUserName->lineEdit()) next = cbxPassword;
            else if (watched == cbxPassword) {
                btnOKClick();
                return true;
            }
            if (next) {
                // A hidden or disabled next box does not get the focus, but the key is still
                // swallowed.
                if (next->isEnabled() && next->isVisible()) next->setFocus();
                return true;
            }
        }
    }
    return TvqDialog::eventFilter(watched, event);
}

void TvqLoginDialog::mousePressEvent(QMouseEvent* event)
{
    // The borderless dialog is dragged by any point.
    m_dragFrom = event->globalPosition().toPoint() - frameGeometry().topLeft();
    TvqDialog::mousePressEvent(event);
}

void TvqLoginDialog::mouseMoveEvent(QMouseEvent* event)
{
    // m_dragFrom is the pointer's offset inside the window. Pressed at (500,300) with the window
    // at (400,200) it is (100,100), so a pointer at (520,310) puts the window at (420,210).
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - m_dragFrom);
    TvqDialog::mouseMoveEvent(event);
}

} // namespace orvia
