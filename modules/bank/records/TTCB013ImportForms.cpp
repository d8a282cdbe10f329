/*
 * Runs two dialogs for the bank link: one edits the host and port kept as the system configuration
 * texts TCB013_HOST and TCB013_PORT, the other picks accounts and a date range and hands them to
 * TBankTransactionImport. The import dialog opens the settings dialog from a button and passes its
 * own data module on to it. Each list item carries its account number as user data, and Import
 * reads it back from there, not from the visible text. The data module has to be set before the
 * import dialog is shown, because FormShow fills the list from it.
 */
#include "modules/bank/records/TTCB013ImportForms.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/bank/records/TBankTransactionImport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::bank {

TTCB013ImportSetForm::TTCB013ImportSetForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TTCB013ImportSetForm"));
    setWindowTitle(QStringLiteral("设置工行互联系统"));
    auto* form = new QFormLayout(ClientArea());
    Host = new QLineEdit(ClientArea());
    Host->setObjectName(QStringLiteral("Host"));
    Port = new QLineEdit(ClientArea());
    Port->setObjectName(QStringLiteral("Port"));
    form->addRow(QStringLiteral("服务器IP地址:"), Host);
    form->addRow(QStringLiteral("端口号:"), Port);
    auto* note = new QLabel(QStringLiteral("设置企业端安全服务器的连接参数。\n（系统通过工行企业端安全服务器下载工行网银\n收付明细，需要设置安全服务器的连接方式。）"),
                            ClientArea());
    note->setStyleSheet(QStringLiteral("color: gray"));
    form->addRow(note);
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (Save()) setModalResult(mrOk);
    });
}

// Loads the stored values on each showing, so text typed earlier but not saved is replaced.
void TTCB013ImportSetForm::FormShow()
{
    TvqDialog::FormShow();
    Host->setText(GetSysCfgText(QStringLiteral("TCB013_HOST")));
    Port->setText(GetSysCfgText(QStringLiteral("TCB013_PORT")));
}

// Checks both trimmed values before it stores either, so a refusal leaves the stored pair as it
// was. A host of blanks alone counts as empty. The result tells the OK button whether it may close
// the dialog.
bool TTCB013ImportSetForm::Save()
{
    const QString host = Host->text().trimmed(), port = Port->text().trimmed();
    if (host.isEmpty()) {
        MessageBox(this, QStringLiteral("服务器IP地址不能为空！"), QStringLiteral("提示"), 0);
        return false;
    }
    if (port.isEmpty()) {
        MessageBox(this, QStringLiteral("端口号不能为空！"), QStringLiteral("提示"), 0);
        return false;
    }
    SaveSysCfgText(QStringLiteral("TCB013_HOST"), host, QStringLiteral("银企互联中设置中间层服务器的地址。"), 2);
    SaveSysCfgText(QStringLiteral("TCB013_PORT"), port, QStringLiteral("银企互联中设置中间层端服务器的端口。"), 2);
    return true;
}

TTCB013ImportBankForm::TTCB013ImportBankForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TTCB013ImportBankForm"));
    setWindowTitle(QStringLiteral("从工行互联系统导入"));
    auto* column = new QVBoxLayout(ClientArea());
    column->addWidget(new QLabel(QStringLiteral("待导入工行账户列表"), ClientArea()));
    gridResult = new QListWidget(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    column->addWidget(gridResult, 1);
    IfCheckAll = new QCheckBox(QStringLiteral("全选"), ClientArea());
    IfCheckAll->setObjectName(QStringLiteral("IfCheckAll"));
    column->addWidget(IfCheckAll);
    // The clicked signal comes from the user and not from setChecked, so the reset in FormShow
    // doesn't run this. The box has already changed by now and is then set to m_allTicked, since
    // the toggle may tick nothing: with 350 accounts and the answer No, the box clears again.
    connect(IfCheckAll, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked != m_allTicked) ToggleCheckAll();
        const QSignalBlocker quiet(IfCheckAll);
        IfCheckAll->setChecked(m_allTicked);
    });
    auto* dates = new QFormLayout;
    StartDt = new QDateEdit(ClientArea());
    StartDt->setObjectName(QStringLiteral("StartDt"));
    EndDt = new QDateEdit(ClientArea());
    EndDt->setObjectName(QStringLiteral("EndDt"));
    EndDt->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    StartDt->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dates->addRow(QStringLiteral("开始日期:"), StartDt);
    dates->addRow(QStringLiteral("结束日期:"), EndDt);
    column->addLayout(dates);
    btnImport = AddButton(QStringLiteral("btnImport"), QStringLiteral("导入"));
    btnSet = AddButton(QStringLiteral("btnSet"), QStringLiteral("设置"));
    btnCancel()->setText(QStringLiteral("退出"));
    RunSettings = [](TTCB013ImportSetForm& settings) { settings.ShowModal(); };
    connect(btnImport, &QPushButton::clicked, this, [this] { Import(); });
    connect(btnSet, &QPushButton::clicked, this, [this] {
        TTCB013ImportSetForm settings(this);
        settings.setDataModule(DataModule());
        RunSettings(settings);
    });
}

void TTCB013ImportBankForm::FormShow()
{
    TvqDialog::FormShow();
    const QDate today = BusinessClock::currentDate();
    StartDt->setDate(today);
    EndDt->setDate(today);
    // Showing the dialog again starts from an empty list without ticks, so no account is listed
    // twice.
    gridResult->clear();
    m_allTicked = false;
    IfCheckAll->setChecked(false);
    if (!DataModule()) return;
    // The outer join keeps an account whose company has no TAF022 row. Accounts with a null or
    // empty number are left out. The loop below reads the fields by position, so the order of the
    // SELECT list matters.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT A.AccountNo, A.AccountName, A.Accounts, C.ComNm FROM TAC009 A LEFT OUTER JOIN TAF022 C ON C.ComNo = A.ComNo "
                                               "WHERE A.BankCashMark = 1 AND A.OpenAccountBankKindNo = 1 AND COALESCE(A.Accounts, '') <> '' ORDER BY A.AccountNo"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // A single arg call with three values fills the places in one pass, so a "%2" inside an
        // account name isn't taken for a place.
        auto* item = new QListWidgetItem(QStringLiteral("%1  %2  %3").arg(rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed(),
                                                                          rows->Fields(3).AsString().trimmed()),
                                         gridResult);
        item->setData(Qt::UserRole, rows->Fields(0).AsString().trimmed());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The view draws a check box once a state is set, so the flag alone isn't enough.
        item->setCheckState(Qt::Unchecked);
    }
}

// Goes by m_allTicked and not by the single ticks, so accounts ticked by hand don't count as all
// ticked. Up to 200 accounts are ticked without a question; with 201, Yes ticks the first 200 in
// list order and No ticks none. An empty list leaves m_allTicked false.
void TTCB013ImportBankForm::ToggleCheckAll()
{
    const int count = gridResult->count();
    int ticked = 0;
    if (!m_allTicked) {
        constexpr int Limit = 200;
        ticked = count;
        if (count > Limit)
            ticked = MessageBox(this, QStringLiteral("当前的记录数为%1，是否只勾选前200条记录？").arg(count), QStringLiteral("提示"),
                                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES
                         ? Limit
                         : 0;
    }
    // Sets every row, so ticks made by hand are overwritten; after the answer No they are gone
    // too.
    for (int i = 0; i < count; ++i) gridResult->item(i)->setCheckState(i < ticked ? Qt::Checked : Qt::Unchecked);
    m_allTicked = ticked > 0;
}

// Gathers the ticked account numbers in list order and imports them for the chosen days. The
// dialog stays open after success and after failure, so the user can go on with other accounts or
// days. An Exception from the import skips the success message and has its own text shown instead.
void TTCB013ImportBankForm::Import()
{
    QStringList ticked;
    for (int i = 0; i < gridResult->count(); ++i)
        if (gridResult->item(i)->checkState() == Qt::Checked) ticked << gridResult->item(i)->data(Qt::UserRole).toString();
    try {
        TBankTransactionImport(DataModule()->DBConn).Import(ticked, StartDt->date(), EndDt->date());
        MessageBox(this, QStringLiteral("导入数据成功！"), QStringLiteral("提示"), 0);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), 0);
    }
}

} // namespace orvia::modules::bank
