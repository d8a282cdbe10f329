#include "modules/bank/pickers/TPayBillPicker.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::bank {

TPayBillPicker::TPayBillPicker(QWidget* parent, PickedBills bills) : TvqDialog(parent), m_bills(bills)
{
    setObjectName(bills == PickedBills::Supplier  ? QStringLiteral("TTCB002Form_CreatePayFile")
                  : bills == PickedBills::Expense ? QStringLiteral("TTCB002Form_CreatePayFile_YG")
                                                  : QStringLiteral("TTCB002Form_CreatePayFile_GZ"));
    setWindowTitle(QStringLiteral("选择付款单"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* conditions = m_conditions = new QFormLayout;
    FromDt = new QDateEdit(ClientArea());
    ToDt = new QDateEdit(ClientArea());
    for (QDateEdit* d : {FromDt, ToDt}) d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    AccountNo = new QComboBox(ClientArea());
    AccountNo->setObjectName(QStringLiteral("AccountNo"));
    conditions->addRow(QStringLiteral("开始日期:"), FromDt);
    conditions->addRow(QStringLiteral("结束日期:"), ToDt);
    conditions->addRow(QStringLiteral("付款账户:"), AccountNo);
    MergeSquareManNo = new QLineEdit(ClientArea());
    MergeSquareManNo->setObjectName(QStringLiteral("MergeSquareManNo"));
    conditions->addRow(QStringLiteral("收款单位:"), MergeSquareManNo);
    AskMergePayee(false);
    column->addLayout(conditions);
    gridResult = new QListWidget(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    column->addWidget(gridResult, 1);
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnQuery = AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询"));
    connect(btnQuery, &QPushButton::clicked, this, [this] { Query(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
}

void TPayBillPicker::FormShow()
{
    TvqDialog::FormShow();
    // The payee of the newest expense batch, to keep or change.
    if (m_bills == PickedBills::Expense && MergeSquareManNo->text().isEmpty()) {
        auto last = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT P.SquareManNo FROM TCB012 R INNER JOIN TCB002 P ON P.PayBN = R.PayBN "
                                                                         "AND P.BlKindNo = R.PayBlKindNo WHERE R.BlKindNo = 'TCB011_2' ORDER BY R.ID DESC"));
        if (!last->Eof()) MergeSquareManNo->setText(last->Fields(0).AsString().trimmed());
    }
    const QDate today = BusinessClock::currentDate();
    FromDt->setDate(today.addDays(1 - today.day()));
    ToDt->setDate(today);
    AccountNo->clear();
    auto accounts = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT AccountNo, AccountName FROM TAC009 WHERE BankCashMark = 1 "
                                                                         "AND StopUseState = 1 ORDER BY AccountNo"));
    for (accounts->First(); !accounts->Eof(); accounts->Next())
        AccountNo->addItem(accounts->Fields(1).AsString().trimmed(), accounts->Fields(0).AsString().trimmed());
    Query();
}

void TPayBillPicker::Query()
{
    gridResult->clear();
    // The kind's bills of the days chosen, the last one whole: [from, to + 1 day).
    const QString payments = m_bills == PickedBills::Expense ? QStringLiteral(" AND P.SquareManTypeNo = 'YG' AND COALESCE(P.OriginBlKindNo, '') <> 'TCE007'")
                             : m_bills == PickedBills::Wage  ? QStringLiteral(" AND P.OriginBlKindNo = 'TCE007'")
                                                             : QString();
    QString text = QStringLiteral(
                       "SELECT P.BlKindNo, P.PayBN, COALESCE(P.SquareManTempName, W.CAUnitNm, Y.EmpNm, P.SquareManNo), P.SquareSum, P.ComNo FROM TCB002 P "
                       "LEFT OUTER JOIN TAF071 W ON P.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = P.SquareManNo "
                       "LEFT OUTER JOIN TAF074 Y ON P.SquareManTypeNo = 'YG' AND Y.EmpNo = P.SquareManNo "
                       "WHERE P.BlKindNo = 'TCB002_2' AND P.BlProcStateNo = 'REA' AND COALESCE(P.UniteSplitMark, '') <> 'T' "
                       "AND P.RecDt >= :FromDt AND P.RecDt < :ToDt") +
                   payments +
                   QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TCB012 R WHERE R.PayBlKindNo = P.BlKindNo AND R.PayBN = P.PayBN)");
    if (m_bills == PickedBills::Supplier)
        text += QStringLiteral(" UNION ALL SELECT T.BlKindNo, T.ConvAccountBlNo, G.AccountName, T.SquareSum, T.ComNo FROM TCB007 T "
                               "LEFT OUTER JOIN TAC009 G ON G.AccountNo = T.GathAccountNo "
                               "WHERE T.BlKindNo = 'TCB007_2' AND T.BlProcStateNo = 'REA' AND T.RecDt >= :FromDt AND T.RecDt < :ToDt "
                               "AND NOT EXISTS (SELECT 1 FROM TCB012 R WHERE R.PayBlKindNo = T.BlKindNo AND R.PayBN = T.ConvAccountBlNo)");
    auto rows = bills::openRows(DataModule()->DBConn, text + QStringLiteral(" ORDER BY 1, 2"),
                                {{QStringLiteral("FromDt"), Variant(DateTime::fromQDate(FromDt->date()))},
                                 {QStringLiteral("ToDt"), Variant(DateTime::fromQDate(ToDt->date().addDays(1)))}});
    // Only the companies the operator may batch for.
    if (LimitObjectNo > 0) LoadAllowedComList(DataModule()->LoginInfo.LoginID, LimitObjectNo, 201, DataModule());
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (LimitObjectNo > 0 && !IsComInList(rows->Fields(4).AsString().trimmed())) continue;
        auto* item = new QListWidgetItem(QStringLiteral("%1  %2  %3").arg(rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed(),
                                                                          rows->Fields(3).AsCurrency().toString()),
                                         gridResult);
        item->setData(Qt::UserRole, rows->Fields(1).AsString().trimmed());
        item->setData(Qt::UserRole + 1, rows->Fields(0).AsString().trimmed());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

bool TPayBillPicker::Accept()
{
    const auto refuse = [this](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    if (Chosen().empty()) return refuse(QStringLiteral("未选择付款记录"));
    if (m_bills == PickedBills::Expense && MergePayee().isEmpty()) return refuse(QStringLiteral("未选择结算人"));
    if (m_bills == PickedBills::Wage) {
        auto kind = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT OpenAccountBankKindNo FROM TAC009 WHERE AccountNo = :No"),
                                    {{QStringLiteral("No"), Variant(ChosenAccount())}});
        if (kind->Eof() || kind->Fields(0).IsNull() || kind->Fields(0).AsInteger() != 1)
            return refuse(QStringLiteral("付款账号不是工行账户，不能付款！"));
    }
    return true;
}

std::vector<BatchBill> TPayBillPicker::Chosen() const
{
    std::vector<BatchBill> out;
    for (int i = 0; i < gridResult->count(); ++i)
        if (gridResult->item(i)->checkState() == Qt::Checked)
            out.push_back({gridResult->item(i)->data(Qt::UserRole + 1).toString(), gridResult->item(i)->data(Qt::UserRole).toString()});
    return out;
}

QString TPayBillPicker::ChosenAccount() const { return AccountNo->currentData().toString(); }

QString TPayBillPicker::MergePayee() const { return MergeSquareManNo->isVisibleTo(this) ? MergeSquareManNo->text().trimmed() : QString(); }

void TPayBillPicker::AskMergePayee(bool ask)
{
    MergeSquareManNo->setVisible(ask);
    if (QWidget* label = m_conditions->labelForField(MergeSquareManNo)) label->setVisible(ask);
}

} // namespace orvia::modules::bank
