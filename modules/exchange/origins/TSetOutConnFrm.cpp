/*
 * Edits the connection settings of one outside origin and sends them to the data server's
 * procedures. Execute sets the mode and origin number, LoadOrigin fills the fields, and the
 * buttons lead to SaveOrigin or TestConnection, which both go through call. Removal skips the
 * window and goes straight from a confirmation to SaveOrigin. The members m_mode, m_originNo and
 * m_saved carry the state between these steps, so Execute has to set them before anything is
 * saved.
 */
#include "modules/exchange/origins/TSetOutConnFrm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orvia::modules::exchange {

namespace {

// These codes are compared with the stored LoginType when loading and sent as @LoginType when
// saving, so they must match the values in the table.
const QString WindowsLogin = QStringLiteral("1"), ServerLogin = QStringLiteral("2");

QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: grey;"));
    return label;
}

} // namespace

TSetOutConnFrm::TSetOutConnFrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("SetOutConnFrm"));
    setCaption(QStringLiteral("连接设置窗"));
    setFixedSize(626, 383);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    layout->addLayout(fields);
    // Puts a caption and its input on one grid row and returns the input for the member. It
    // captures the constructor's locals by reference, so it is usable only in here.
    const auto edit = [&](const char* label, const char* name, int row) {
        fields->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        fields->addWidget(e, row, 1);
        return e;
    };
    OriginDataName = edit("来源数据名称：", "OriginDataName", 0);
    txtServerName = edit("数据库服务器：", "txtServerName", 1);
    fields->addWidget(new QLabel(QStringLiteral("数据库类型："), this), 2, 0);
    DBType = new QComboBox(this);
    DBType->setObjectName(QStringLiteral("DBType"));
    // The second argument is the code that is stored and sent; the caption is only shown.
    // LoadOrigin finds the entry by that code.
    DBType->addItem(QStringLiteral("SQL Server"), QStringLiteral("1"));
    // Another account set of this data server: the origin the server can open without a driver of its own.
    DBType->addItem(QStringLiteral("本服务端的账套"), QStringLiteral("3"));
    fields->addWidget(DBType, 2, 1);
    SuiteNm = edit("账套名：", "SuiteNm", 3);

    auto* group = new QGroupBox(QStringLiteral("数据库连接方式"), this);
    group->setObjectName(QStringLiteral("LoginGroup"));
    auto* logins = new QGridLayout(group);
    win = new QRadioButton(QStringLiteral("Windows 身份验证"), group);
    win->setObjectName(QStringLiteral("win"));
    Sql = new QRadioButton(QStringLiteral("SQL Server 身份验证"), group);
    Sql->setObjectName(QStringLiteral("Sql"));
    // The group is exclusive, so choosing one login unchecks the other. That is why handling the
    // toggled signal of win alone covers both.
    auto* choice = new QButtonGroup(group);
    choice->addButton(win);
    choice->addButton(Sql);
    logins->addWidget(win, 0, 0);
    logins->addWidget(note(QStringLiteral("（服务端与数据库安装在同一台机器上时，建议使用本方式）"), group), 0, 1);
    logins->addWidget(Sql, 1, 0);
    logins->addWidget(note(QStringLiteral("（服务端与数据库安装在不同机器上时，只能使用本方式）"), group), 1, 1);
    logins->addWidget(new QLabel(QStringLiteral("用户名："), group), 2, 0);
    txtLoginName = new QLineEdit(group);
    txtLoginName->setObjectName(QStringLiteral("txtLoginName"));
    logins->addWidget(txtLoginName, 2, 1);
    logins->addWidget(new QLabel(QStringLiteral("密码："), group), 3, 0);
    txtPassword = new QLineEdit(group);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    logins->addWidget(txtPassword, 3, 1);
    layout->addWidget(group);
    // Windows login needs no name or password, so both inputs are locked while it is chosen. At
    // the start neither button is checked and the inputs are enabled, which fits the server login
    // until LoadOrigin chooses.
    connect(win, &QRadioButton::toggled, this, [this](bool on) {
        txtLoginName->setEnabled(!on);
        txtPassword->setEnabled(!on);
    });

    auto* buttons = new QHBoxLayout;
    layout->addStretch(1);
    layout->addLayout(buttons);
    const auto button = [&](const char* caption, const char* name) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    btnLoginTest = button("测试连接", "btnLoginTest");
    buttons->addStretch(1);
    btnSetup = button("设置", "btnSetup");
    btnOk = button("确定", "btnOk");
    btnOk->setDefault(true);
    btnCancel = button("取消", "btnCancel");
    btnSetup->hide();
    // Only success is announced here, since call has already shown the text of an exception.
    connect(btnLoginTest, &QPushButton::clicked, this, [this] {
        if (TestConnection()) ShowMessage(QStringLiteral("测试成功！"));
    });
    // The window closes only after a successful save. After a failure it stays open with the input
    // kept, ready for correction.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (SaveOrigin()) setModalResult(mrOk);
        else SetEditing(true);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(btnSetup, &QPushButton::clicked, this, [this] { SetEditing(true); });
}

// Returns whether something was saved or removed, which it takes from m_saved or SaveOrigin and
// not from the way the window was closed.
bool TSetOutConnFrm::Execute(int mode, TADOConnection* connection, const QString& originNo)
{
    m_mode = mode;
    m_connection = connection;
    m_originNo = originNo.trimmed();
    m_saved = false;
    if (mode == Remove) {
        // Cancel is the default button, so pressing Enter by habit does not remove the origin.
        if (MessageBox(this, GetPhrase(1002), QString(), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDCANCEL) return false;
        return SaveOrigin();
    }
    LoadOrigin(m_originNo);
    SetEditing(true);
    // When runModal is set it takes the place of ShowModal and must drive the window itself.
    if (runModal) runModal(*this);
    else ShowModal();
    return m_saved;
}

// Without a connection, a number or a matching row, the fields get the defaults for a new origin:
// server (LOCAL), the first database type and the server login.
void TSetOutConnFrm::LoadOrigin(const QString& originNo)
{
    std::unique_ptr<TADODataSet> row;
    if (m_connection && !originNo.isEmpty())
        row = bills::openRows(*m_connection,
                              QStringLiteral("SELECT OriginDataName, DataOriginServiceName, DataOriginSuiteNmName, LoginUserName, DBType, "
                                             "LoginType FROM TAF340 WHERE DataOriginNo = :No"),
                              {{QStringLiteral("No"), Variant(originNo)}});
    const bool found = row && !row->IsEmpty();
    // The index follows the column order of the SELECT above, from 0 for OriginDataName to 5 for
    // LoginType. A change to that order must be made in the calls below as well.
    const auto value = [&](int i) { return found ? row->Fields(i).AsString().trimmed() : QString(); };
    OriginDataName->setText(value(0));
    // The default stands only for a missing row; a stored origin with an empty server name shows
    // it empty.
    txtServerName->setText(found ? value(1) : QStringLiteral("(LOCAL)"));
    SuiteNm->setText(value(2));
    txtLoginName->setText(value(3));
    // The stored password stays with the server: left empty, a change keeps it.
    txtPassword->clear();
    txtPassword->setPlaceholderText(found ? QStringLiteral("不修改密码请留空") : QString());
    // findData gives -1 for a code not in the list, and max turns that into entry 0. Code "3" is
    // found at entry 1.
    DBType->setCurrentIndex(std::max(0, DBType->findData(value(4))));
    (found && value(5) == WindowsLogin ? win : Sql)->setChecked(true);
}

QString TSetOutConnFrm::GetDBTypeCode() const { return DBType->currentData().toString(); }

void TSetOutConnFrm::SetEditing(bool on)
{
    // The parent of win is the login group box, so this one entry locks or frees all inputs in it.
    // Inputs that the Windows login has disabled stay disabled when the box is enabled again.
    for (QWidget* w : std::initializer_list<QWidget*>{OriginDataName, SuiteNm, DBType, txtServerName, win->parentWidget(), btnLoginTest,
                                                      btnCancel})
        w->setEnabled(on);
    btnOk->setVisible(on);
    btnSetup->setVisible(!on);
}

// Sends the fields as they stand now, for saving and testing alike. Without a connection it
// returns false with no message; an exception is shown to the user and also becomes false.
bool TSetOutConnFrm::call(const QString& procedure, int mode)
{
    if (!m_connection) return false;
    // The other texts are trimmed but the password is not, as spaces may belong to it. With
    // Windows login an empty password is sent, whatever the input holds.
    bills::SqlArgs args{{QStringLiteral("@DataOriginNo"), Variant(m_originNo)},
                        {QStringLiteral("@OriginDataName"), Variant(OriginDataName->text().trimmed())},
                        {QStringLiteral("@DataOriginServiceName"), Variant(txtServerName->text().trimmed())},
                        {QStringLiteral("@DataOriginSuiteNmName"), Variant(SuiteNm->text().trimmed())},
                        {QStringLiteral("@LoginUserName"), Variant(txtLoginName->text().trimmed())},
                        {QStringLiteral("@PassWord"), Variant(win->isChecked() ? QString() : txtPassword->text())},
                        {QStringLiteral("@DBType"), Variant(GetDBTypeCode())},
                        {QStringLiteral("@LoginType"), Variant(win->isChecked() ? WindowsLogin : ServerLogin)}};
    // TestConnection passes 0, so its procedure gets no @Mode; a mode above 0 goes in as the first
    // argument.
    if (mode > 0) args.insert(args.begin(), {QStringLiteral("@Mode"), Variant(mode)});
    try {
        auto proc = bills::callProcedure(*m_connection, procedure, args);
        // The number of a new origin comes back in the same parameter that went out, and is kept
        // so that a later save addresses this origin.
        if (mode == New) m_originNo = proc->Parameters().ParamByName(QStringLiteral("@DataOriginNo")).Value.toString().trimmed();
        return true;
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
        return false;
    }
}

bool TSetOutConnFrm::SaveOrigin()
{
    // The server tests the connection of a new or changed origin before it saves.
    if (!call(QStringLiteral("SaveOutsideOrigin"), m_mode)) return false;
    m_saved = true;
    // Once saved, the origin exists, so another save from the same window must change it and not
    // add a second one.
    if (m_mode == New) m_mode = Modify;
    // Clearing the input means a further save sends no password unless the user types one again.
    if (m_mode == Modify) txtPassword->clear();
    return true;
}

// Tests what is in the fields, saved or not, and leaves m_mode, m_originNo and m_saved as they
// are.
bool TSetOutConnFrm::TestConnection() { return call(QStringLiteral("TestOutsideOrigin"), 0); }

} // namespace orvia::modules::exchange
