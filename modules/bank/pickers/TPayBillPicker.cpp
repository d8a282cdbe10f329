/*
 * Lists the bills that can still go into a payment batch, lets the user tick some and checks them
 * before the picker closes. m_bills, set at construction, decides which bills are listed, which
 * controls exist and which checks apply. FormShow loads the companies and runs Query, which asks
 * for the conditions in a pop-up and fills the list; billsSql supplies the same set of bills to
 * the company, account and list queries. On OK, Accept checks the ticked items and sets
 * NextBatchNo, after which Chosen, ChosenAccount and, for expenses, m_mergePayee hold the result.
 */
#include "modules/bank/pickers/TPayBillPicker.h"

#include "modules/bank/files/PayFileRows.h"
#include "modules/bank/pickers/TMergePayeeDialog.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia::modules::bank {

// Controls that a kind of picker does not use are not created: QBlKindNo is for suppliers,
// CheckAll for expenses, and QSquareManNo, RecMan and InfoPanel for expenses and wages. Query
// tests these pointers before use, and code added later has to do the same.
TPayBillPicker::TPayBillPicker(QWidget* parent, PickedBills bills) : TvqDialog(parent), m_bills(bills)
{
    setObjectName(bills == PickedBills::Supplier  ? QStringLiteral("TTCB002Form_CreatePayFile")
                  : bills == PickedBills::Expense ? QStringLiteral("TTCB002Form_CreatePayFile_YG")
                                                  : QStringLiteral("TTCB002Form_CreatePayFile_GZ"));
    setWindowTitle(bills == PickedBills::Supplier ? QStringLiteral("选择银行付款") : QStringLiteral("选择银行付款单"));
    // The conditions are asked in a pop-up of their own each time the picker queries ("银行付款查询").
    ConditionPopup = new TvqDialog(this);
    ConditionPopup->setObjectName(QStringLiteral("ConditionPopup"));
    ConditionPopup->setWindowFlag(Qt::Dialog);
    ConditionPopup->setWindowTitle(bills == PickedBills::Supplier ? QStringLiteral("银行付款查询") : QStringLiteral("银行付款单查询"));
    QWidget* const popupArea = ConditionPopup->ClientArea();
    auto* conditions = new QFormLayout(popupArea);
    FromDt = new QDateEdit(popupArea);
    ToDt = new QDateEdit(popupArea);
    for (QDateEdit* d : {FromDt, ToDt}) d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Com = new QComboBox(popupArea);
    Com->setObjectName(QStringLiteral("Com"));
    AccountNo = new QComboBox(popupArea);
    AccountNo->setObjectName(QStringLiteral("AccountNo"));
    conditions->addRow(QStringLiteral("公司:"), Com);
    conditions->addRow(QStringLiteral("付款账户:"), AccountNo);
    if (bills == PickedBills::Supplier) {
        QBlKindNo = new QComboBox(popupArea);
        QBlKindNo->setObjectName(QStringLiteral("QBlKindNo"));
        QBlKindNo->addItem(QStringLiteral("  <全  部>"), QString());
        QBlKindNo->addItem(QStringLiteral("银行付款"), QStringLiteral("TCB002_2"));
        QBlKindNo->addItem(QStringLiteral("银行转户"), QStringLiteral("TCB007_2"));
        conditions->addRow(QStringLiteral("单据类型:"), QBlKindNo);
    }
    conditions->addRow(QStringLiteral("制单日期:"), FromDt);
    conditions->addRow(QStringLiteral("到"), ToDt);
    connect(Com, &QComboBox::currentIndexChanged, this, [this] { FilterAccounts(); });
    if (bills != PickedBills::Supplier) {
        const auto lookup = [&](const char* name, const char* caption) {
            auto* c = new TvqLookUpComboBox2(popupArea);
            c->setObjectName(QString::fromLatin1(name));
            c->setDispatchCode(QStringLiteral("TAF074"));
            conditions->addRow(QString::fromUtf8(caption), c);
            return c;
        };
        QSquareManNo = lookup("QSquareManNo", "结算人:");
        RecMan = lookup("RecMan", "制单人:");
    }
    auto* yes = ConditionPopup->AddButton(QStringLiteral("btnYes"), QStringLiteral("确定"));
    // The modal result is set only when the conditions pass, so after a refusal the pop-up stays
    // open for correction.
    connect(yes, &QPushButton::clicked, this, [this] {
        if (conditionsReady()) ConditionPopup->setModalResult(mrOk);
    });
    auto* no = ConditionPopup->AddButton(QStringLiteral("btnNo"), QStringLiteral("取消"));
    connect(no, &QPushButton::clicked, this, [this] { ConditionPopup->setModalResult(mrCancel); });
    // Query calls this member instead of the pop-up itself, so whoever replaces it can answer
    // without a modal window.
    RunConditionPopup = [](TvqDialog& popup) { return popup.ShowModal(); };
    auto* column = new QVBoxLayout(ClientArea());
    if (bills != PickedBills::Supplier) {
        // The company and account of the last query, read-only above the bills.
        InfoPanel = new QLabel(ClientArea());
        InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
        column->addWidget(InfoPanel);
    }
    gridResult = new QListWidget(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    if (bills == PickedBills::Expense) {
        CheckAll = new QCheckBox(QStringLiteral("全选"), ClientArea());
        CheckAll->setObjectName(QStringLiteral("CheckAll"));
        // Uses clicked, not toggled: Query unticks this box in code, and that must not run
        // TickAll.
        connect(CheckAll, &QCheckBox::clicked, this, [this](bool on) { TickAll(on); });
        column->addWidget(CheckAll);
    }
    column->addWidget(gridResult, 1);
    RecordCount = new QLabel(ClientArea());
    RecordCount->setObjectName(QStringLiteral("RecordCount"));
    column->addWidget(RecordCount);
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnQuery = AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询"));
    if (bills == PickedBills::Supplier) {
        btnUnAllSelect = AddButton(QStringLiteral("btnUnAllSelect"), QStringLiteral("全不选"));
        btnAllSelect = AddButton(QStringLiteral("btnAllSelect"), QStringLiteral("全选"));
        connect(btnAllSelect, &QPushButton::clicked, this, [this] { TickAll(true); });
        connect(btnUnAllSelect, &QPushButton::clicked, this, [this] { TickAll(false); });
    }
    connect(btnQuery, &QPushButton::clicked, this, [this] { Query(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    RunMergeDialog = [](TMergePayeeDialog& dialog) { return dialog.ShowModal(); };
}

void TPayBillPicker::FormShow()
{
    TvqDialog::FormShow();
    const QDate today = BusinessClock::currentDate();
    // Goes back to the first of the month: on the 17th it adds 1 - 17 = -16 days.
    FromDt->setDate(today.addDays(1 - today.day()));
    ToDt->setDate(today);
    // The companies must be loaded before Query, whose pop-up offers them. m_showing covers just
    // this first query, where a cancel also closes the picker.
    RefreshCompanies();
    m_showing = true;
    Query();
    m_showing = false;
}

// The text has no parameters of its own, so callers can wrap it as a subquery and bind only
// theirs. A bill already entered in TCB012 is left out, which keeps it from being offered for a
// second batch.
QString TPayBillPicker::billsSql() const
{
    // COALESCE lets an expense payment without an origin through; a plain comparison with null
    // would drop it.
    const QString payments = m_bills == PickedBills::Expense ? QStringLiteral(" AND P.SquareManTypeNo = 'YG' AND COALESCE(P.OriginBlKindNo, '') <> 'TCE007'")
                             : m_bills == PickedBills::Wage  ? QStringLiteral(" AND P.OriginBlKindNo = 'TCE007'")
                                                             : QStringLiteral(" AND P.SquareManTypeNo <> 'YG'");
    // The payee is named by the text typed on the bill, then by the unit or employee found, and
    // last by the bare code. MIN reduces several matching payee accounts to one bank kind, since a
    // subquery in this place may return only one value; without a match it is null, which
    // payeesHaveBankKinds relies on.
    QString text = QStringLiteral(
                       "SELECT P.BlKindNo, P.PayBN, COALESCE(P.SquareManTempName, W.CAUnitNm, Y.EmpNm, P.SquareManNo) AS PayeeName, P.SquareSum, P.ComNo, "
                       "P.AccountNo, P.SquareManNo, P.RecManNo, P.RecDt, (SELECT MIN(K.BankKind) FROM %1 K WHERE K.AccountNo = P.SquareManAccountNo "
                       "OR K.Accounts = P.SquareManAccountNo) AS PayeeBankKind FROM TCB002 P "
                       "LEFT OUTER JOIN TAF071 W ON P.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = P.SquareManNo "
                       "LEFT OUTER JOIN TAF074 Y ON P.SquareManTypeNo = 'YG' AND Y.EmpNo = P.SquareManNo "
                       "WHERE P.BlKindNo = 'TCB002_2' AND P.BlProcStateNo = 'REA' AND COALESCE(P.UniteSplitMark, '') <> 'T'").arg(PayeeAccountsSql()) +
                   payments + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TCB012 R WHERE R.PayBlKindNo = P.BlKindNo AND R.PayBN = P.PayBN)");
    // UNION ALL matches columns by position and takes the names of the first part, so a transfer's
    // number is read as PayBN and the receiving account's name as PayeeName. Both column lists
    // must change together.
    if (m_bills == PickedBills::Supplier)
        text += QStringLiteral(" UNION ALL SELECT T.BlKindNo, T.ConvAccountBlNo, G.AccountName, T.SquareSum, T.ComNo, T.PayAccountNo, T.ComNo, T.RecManNo, T.RecDt, "
                               "G.OpenAccountBankKindNo FROM TCB007 T LEFT OUTER JOIN TAC009 G ON G.AccountNo = T.GathAccountNo "
                               "WHERE T.BlKindNo = 'TCB007_2' AND T.BlProcStateNo = 'REA' "
                               "AND NOT EXISTS (SELECT 1 FROM TCB012 R WHERE R.PayBlKindNo = T.BlKindNo AND R.PayBN = T.ConvAccountBlNo)");
    return text;
}

void TPayBillPicker::RefreshCompanies()
{
    const QString keep = Com->currentData().toString();
    // Clearing and filling the box would otherwise fire its index signal and reload the accounts
    // along the way; FilterAccounts is called once at the end instead.
    const QSignalBlocker quiet(Com);
    Com->clear();
    // The allowed companies have to be loaded before IsComInList is asked below. A LimitObjectNo
    // of zero or less lifts the restriction.
    if (LimitObjectNo > 0) LoadAllowedComList(DataModule()->LoginInfo.LoginID, LimitObjectNo, 201, DataModule());
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DISTINCT B.ComNo, C.ComNm FROM (%1) B LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo "
                                                                     "ORDER BY B.ComNo")
                                                          .arg(billsSql()));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString com = rows->Fields(0).AsString().trimmed();
        if (LimitObjectNo > 0 && !IsComInList(com)) continue;
        Com->addItem(rows->Fields(1).AsString().trimmed().isEmpty() ? com : rows->Fields(1).AsString().trimmed(), com);
    }
    // findData gives -1 when the earlier company is gone, and max turns that into the first entry.
    // With no companies the index stays at -1, and conditionsReady refuses.
    Com->setCurrentIndex(std::max(0, Com->findData(keep)));
    FilterAccounts();
}

void TPayBillPicker::FilterAccounts()
{
    AccountNo->clear();
    if (Com->currentIndex() < 0) return;
    // The company's bank accounts in use, those its waiting bills name first (a bill without one is paid from the batch's).
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT A.AccountNo, A.AccountName FROM TAC009 A WHERE A.ComNo = :Com "
                                                                     "AND A.BankCashMark = 1 AND A.StopUseState = 1 ORDER BY CASE WHEN EXISTS "
                                                                     "(SELECT 1 FROM (%1) B WHERE B.AccountNo = A.AccountNo) THEN 0 ELSE 1 END, A.AccountNo")
                                                          .arg(billsSql()),
                                {{QStringLiteral("Com"), Variant(Com->currentData().toString())}});
    // The first item added becomes the current one, so the sort order of the query also decides
    // which account is preselected.
    for (rows->First(); !rows->Eof(); rows->Next())
        AccountNo->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
}

void TPayBillPicker::TickAll(bool on)
{
    for (int i = 0; i < gridResult->count(); ++i) gridResult->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Returns false so that a check can show its message and fail in one statement.
bool TPayBillPicker::refuse(const QString& text)
{
    MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Run by the pop-up's OK and again by Query, which may get mrOk from a replaced RunConditionPopup
// without that button. The same day for both dates is allowed.
bool TPayBillPicker::conditionsReady()
{
    if (ToDt->date() < FromDt->date()) return refuse(QStringLiteral("开始日期不能大于结束日期"));
    if (Com->currentIndex() < 0) return refuse(GetPhraseText(Variant(7351), &DataModule()->DBConn));
    if (AccountNo->currentIndex() < 0) return refuse(GetPhraseText(Variant(7607), &DataModule()->DBConn));
    return true;
}

// Returns true only when the list was filled again; after a cancel or a refusal the previous bills
// and their ticks remain.
bool TPayBillPicker::Query()
{
    ConditionPopup->setDataModule(DataModule());
    ConditionPopup->setModalResult(mrNone);
    // FormShow is still running during the first query, so a cancel is posted to the event loop
    // and takes effect once it has returned.
    if (RunConditionPopup(*ConditionPopup) != mrOk) {
        // Cancelled while the picker is being shown, the picker is cancelled; later the list stays as it was.
        if (m_showing) QTimer::singleShot(0, this, [this] { setModalResult(mrCancel); });
        return false;
    }
    if (!conditionsReady()) return false;
    gridResult->clear();
    if (CheckAll) CheckAll->setChecked(false);
    // The account's bills (and those naming none) of the days chosen, the last one whole: [from, to + 1 day).
    QString text = QStringLiteral("SELECT BlKindNo, PayBN, PayeeName, SquareSum, PayeeBankKind FROM (%1) B WHERE ComNo = :Com AND (AccountNo = :Account OR AccountNo IS NULL) "
                                  "AND RecDt >= :FromDt AND RecDt < :ToDt")
                       .arg(billsSql());
    std::vector<std::pair<QString, Variant>> params{{QStringLiteral("Com"), Variant(Com->currentData().toString())},
                                                    {QStringLiteral("Account"), Variant(ChosenAccount())},
                                                    {QStringLiteral("FromDt"), Variant(DateTime::fromQDate(FromDt->date()))},
                                                    {QStringLiteral("ToDt"), Variant(DateTime::fromQDate(ToDt->date().addDays(1)))}};
    // Adds an IN condition with one parameter per key. Two keys on SquareManNo give "SquareManNo
    // IN (:SquareManNo0,:SquareManNo1)"; mid(1) drops the colon for the parameter's name. A value
    // without chosen keys counts as one key, and with neither, or with no box, the text is
    // unchanged.
    const auto oneOf = [&](TvqLookUpComboBox2* box, const char* column) {
        if (!box) return;
        QStringList keys = box->ChosenKeys();
        if (keys.isEmpty() && !box->Value().isEmpty()) keys << box->Value();
        if (keys.isEmpty()) return;
        QStringList names;
        for (const QString& key : keys) {
            names << QStringLiteral(":%1%2").arg(QLatin1String(column)).arg(names.size());
            params.emplace_back(names.last().mid(1), Variant(key));
        }
        text += QStringLiteral(" AND %1 IN (%2)").arg(QLatin1String(column), names.join(u','));
    };
    if (QBlKindNo && !QBlKindNo->currentData().toString().isEmpty()) {
        text += QStringLiteral(" AND BlKindNo = :Kind");
        params.emplace_back(QStringLiteral("Kind"), Variant(QBlKindNo->currentData().toString()));
    }
    oneOf(QSquareManNo, "SquareManNo");
    oneOf(RecMan, "RecManNo");
    auto rows = bills::openRows(DataModule()->DBConn, text + QStringLiteral(" ORDER BY 1, 2"), params);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QListWidgetItem(QStringLiteral("%1  %2  %3").arg(rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed(),
                                                                          rows->Fields(3).AsCurrency().toString()),
                                         gridResult);
        // The item carries what later steps need, so they do not query again: number, kind, amount
        // as text, and whether the payee's bank kind is known. Chosen, chooseMergePayee and
        // payeesHaveBankKinds read these roles, so the offsets must agree.
        item->setData(Qt::UserRole, rows->Fields(1).AsString().trimmed());
        item->setData(Qt::UserRole + 1, rows->Fields(0).AsString().trimmed());
        item->setData(Qt::UserRole + 2, rows->Fields(3).AsCurrency().toString());
        item->setData(Qt::UserRole + 3, !rows->Fields(4).IsNull());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    RecordCount->setText(QStringLiteral("单据记录数：%1").arg(gridResult->count()));
    if (InfoPanel) InfoPanel->setText(QStringLiteral("公司: %1    账户: %2").arg(Com->currentText(), AccountNo->currentText()));
    return true;
}

// False keeps the picker open. The batch number is fetched last, so a refused selection does not
// ask for one.
bool TPayBillPicker::Accept()
{
    if (Chosen().empty()) return refuse(QStringLiteral("未选择付款记录"));
    if (m_bills != PickedBills::Wage && !payeesHaveBankKinds())
        return refuse(QStringLiteral("勾选记录中存在未设置收款账户银行种类，\r\n不能导出文件。"));
    if (m_bills == PickedBills::Expense && !chooseMergePayee()) return false;
    if (m_bills == PickedBills::Wage) {
        if (payingBankKind() != 1)
            return refuse(QStringLiteral("付款账号不是工行账户，不能付款！"));
        // Stops at the first payment with gaps, so the message names the employees of that payment
        // only.
        for (const BatchBill& bill : Chosen())
            if (const QStringList missing = employeesWithoutAccount(bill.no); !missing.isEmpty())
                return refuse(QStringLiteral("以下员工未设置工资账户：\r\n%1\r\n不能导出文件。").arg(missing.join(u',')));
    }
    NextBatchNo = GetNextBatchNo();
    return true;
}

// Zero stands for an unknown account as well as one without a bank kind, so a comparison with 1
// fails for both.
int TPayBillPicker::payingBankKind() const
{
    auto kind = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT OpenAccountBankKindNo FROM TAC009 WHERE AccountNo = :No"),
                                {{QStringLiteral("No"), Variant(ChosenAccount())}});
    return kind->Eof() || kind->Fields(0).IsNull() ? 0 : kind->Fields(0).AsInteger();
}

bool TPayBillPicker::payeesHaveBankKinds() const
{
    // Only the bank of the files needs each payee's bank; a batch paid from another bank goes as the bank takes it.
    if (payingBankKind() != 1) return true;
    // Unticked items may lack a bank kind; a single ticked one without it fails the whole
    // selection.
    for (int i = 0; i < gridResult->count(); ++i)
        if (gridResult->item(i)->checkState() == Qt::Checked && !gridResult->item(i)->data(Qt::UserRole + 3).toBool()) return false;
    return true;
}

// The expense batch entry with the highest ID in TCB012 gives the payee to propose; with no such
// entry the proposal is empty. The kind written here must match the one batchKind gives for
// expenses.
QString TPayBillPicker::lastMergePayee() const
{
    auto last = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT P.SquareManNo FROM TCB012 R INNER JOIN TCB002 P ON P.PayBN = R.PayBN "
                                                                     "AND P.BlKindNo = R.PayBlKindNo WHERE R.BlKindNo = 'TCB011_2' ORDER BY R.ID DESC"));
    return last->Eof() ? QString() : last->Fields(0).AsString().trimmed();
}

bool TPayBillPicker::chooseMergePayee()
{
    // Created on first need and kept, so later calls reuse the window and must set its amount and
    // payee again.
    if (!MergeDialog) {
        MergeDialog = new TMergePayeeDialog(this);
        MergeDialog->setDataModule(DataModule());
    }
    Currency sum;
    // Adds up the amounts kept on the ticked items; text that does not parse counts as zero.
    for (int i = 0; i < gridResult->count(); ++i)
        if (gridResult->item(i)->checkState() == Qt::Checked)
            sum += Currency::parse(gridResult->item(i)->data(Qt::UserRole + 2).toString()).value_or(Currency());
    // The fixed English locale gives the same form whatever the machine's settings: 12345.6 is
    // shown as 12,345.60.
    MergeDialog->FSum->setText(QLocale(QLocale::English).toString(sum.toDouble(), 'f', 2));
    MergeDialog->Initialize();
    MergeDialog->FSquareManNo->SetValue(lastMergePayee());
    if (RunMergeDialog(*MergeDialog) != mrOk) return false;
    m_mergePayee = MergeDialog->Payee();
    return !m_mergePayee.isEmpty();
}

QString TPayBillPicker::batchKind() const
{
    return m_bills == PickedBills::Expense ? QStringLiteral("TCB011_2") : m_bills == PickedBills::Wage ? QStringLiteral("TCB011_2Wage") : QStringLiteral("TCB011");
}

// The procedure gives the number in its parameter @BLNO, not in a row.
QString TPayBillPicker::GetNextBatchNo() const
{
    auto call = bills::callProcedure(DataModule()->DBConn, QStringLiteral("GetBillNoForNew"), {{QStringLiteral("@BLTYSN"), Variant(batchKind())}});
    return call->Parameters().ParamByName(QStringLiteral("@BLNO")).Value.toString().trimmed();
}

// A null account and an empty one both count as missing, and an employee without a name is listed
// by number. An empty result means the payment can go on.
QStringList TPayBillPicker::employeesWithoutAccount(const QString& payBn) const
{
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT COALESCE(EmpNm, EmpNo) FROM VCE008_1 WHERE PayType = 2 AND RelevancyBN = :No "
                                                                     "AND COALESCE(SquareManAccounts, '') = '' ORDER BY ID"),
                                {{QStringLiteral("No"), Variant(payBn)}});
    QStringList names;
    for (rows->First(); !rows->Eof(); rows->Next()) names << rows->Fields(0).AsString().trimmed();
    return names;
}

// Built from the ticks at the moment of the call, in list order, with the kind first and the
// number second.
std::vector<BatchBill> TPayBillPicker::Chosen() const
{
    std::vector<BatchBill> out;
    for (int i = 0; i < gridResult->count(); ++i)
        if (gridResult->item(i)->checkState() == Qt::Checked)
            out.push_back({gridResult->item(i)->data(Qt::UserRole + 1).toString(), gridResult->item(i)->data(Qt::UserRole).toString()});
    return out;
}

// Gives the account's code, held as the item's data; empty while no account is selected.
QString TPayBillPicker::ChosenAccount() const { return AccountNo->currentData().toString(); }




} // namespace orvia::modules::bank
