/*
 * Shows the stored bank balances in a grid with subtotals and lets the user have them fetched
 * again. The controls are built once, by SetPope or FormShow, whichever runs first; the first
 * FormShow with a data module then fills the account types, sets m_shown and lists the ledger.
 * From then on a change of filter or checkbox runs BuildLedgerList, which reads the accounts,
 * passes them through LedgerRows and refills ClientDataSet. RefreshBalance takes its account
 * numbers from those rows, and after a successful query rebuilds them from the database.
 */
#include "modules/bank/ledger/TTCB033Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ActionHandleTags.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "modules/bank/ledger/TBankBalanceLedger.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/VQUnionGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::bank {

namespace {

// Bank accounts of the companies with the latest balance stored for each.
const QString ListText = QStringLiteral(
    "SELECT A.ComNo, A.ComNm, COALESCE(A.OpenAccountBankKindNo, 0) AS OpenAccountBankKindNo, A.AccountName, A.Accounts, B.Balance, B.Time "
    "FROM VAC009 A LEFT OUTER JOIN TCB033 B ON B.AccountNo = A.Accounts AND B.ID = (SELECT MAX(M.ID) FROM TCB033 M WHERE M.AccountNo = A.Accounts) "
    "WHERE A.FBankCashMark = 1");

// Only kind 1 has its own name; an account without a kind arrives here as 0 and falls under the
// other banks.
QString bankKindName(int kind) { return kind == 1 ? QStringLiteral("工商银行") : QStringLiteral("其它银行"); }

} // namespace

TTCB033Form::TTCB033Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TTCB033Form"));
    setCaption(QStringLiteral("网银台账"));
    resize(1000, 600);
    // The order of these fields is a contract: BuildLedgerList appends its records by position.
    for (auto [name, type, size, label] : {std::tuple{"ComNo", ftWideString, 20, "公司编码"}, {"ComNm", ftWideString, 20, "公司"},
                                           {"OpenAccountBankKindNo", ftInteger, 0, "银行种类编码"}, {"OpenAccountBankKindName", ftWideString, 10, "银行"},
                                           {"AccountName", ftWideString, 20, "账户"}, {"Accounts", ftWideString, 20, "账号"},
                                           {"Balance", ftCurrency, 0, "余额"}, {"Time", ftDateTime, 0, "查询时间"}})
        ClientDataSet.FieldDefs().Add(QString::fromLatin1(name), type, size);
    ClientDataSet.CreateDataSet();
    for (auto [name, label] : {std::pair{"ComNm", "公司"}, {"OpenAccountBankKindName", "银行"}, {"AccountName", "账户"}, {"Accounts", "账号"},
                               {"Balance", "余额"}, {"Time", "查询时间"}})
        ClientDataSet.FieldByName(QString::fromLatin1(name)).SetDisplayLabel(QString::fromUtf8(label));
    // The two codes stay in the records but get no column; the names beside them are what the user
    // sees.
    for (const char* hidden : {"ComNo", "OpenAccountBankKindNo"}) ClientDataSet.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    ClientDataSet.FieldByName(QStringLiteral("Balance")).SetDisplayFormat(QStringLiteral("#,##0.00"));
    ClientDataSet.FieldByName(QStringLiteral("Time")).SetDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

TTCB033Form::~TTCB033Form()
{
    m_merge.reset();
    // ClientDataSet is a member and is destroyed before the base class deletes the child widgets,
    // so the grid must let go of it here. The grid is null if the controls were never built.
    if (wwDBGrid) wwDBGrid->SetDataSource(nullptr);
}

// m_actions doubles as the mark that the controls exist, which is why both callers test it before
// calling.
void TTCB033Form::build()
{
    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionList(m_actions);
    ActRefreshBalance = m_actions->addAction(QStringLiteral("ActRefreshBalance"), QStringLiteral("查询余额"));
    ActRefreshBalance->OnExecute = [this](TAction*) { RefreshBalance(); };

    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("公司:"), ClientArea()));
    QComNo = new TvqLookUpComboBox2(ClientArea());
    QComNo->setObjectName(QStringLiteral("QComNo"));
    QComNo->setDispatchCode(QStringLiteral("TAF022"));
    top->addWidget(QComNo, 1);
    top->addWidget(new QLabel(QStringLiteral("银行:"), ClientArea()));
    QBankKind = new QComboBox(ClientArea());
    QBankKind->setObjectName(QStringLiteral("QBankKind"));
    // The item's data is the filter value; an empty one adds no condition.
    QBankKind->addItem(QStringLiteral("<全  部>"), QString());
    QBankKind->addItem(QStringLiteral("工商银行"), QStringLiteral("1"));
    QBankKind->addItem(QStringLiteral("其它银行"), QStringLiteral("0"));
    top->addWidget(QBankKind);
    m_accountTypeLabel = new QLabel(QStringLiteral("账户类型:"), ClientArea());
    top->addWidget(m_accountTypeLabel);
    AccountType = new QComboBox(ClientArea());
    AccountType->setObjectName(QStringLiteral("AccountType"));
    top->addWidget(AccountType);
    auto* refresh = new QPushButton(ActRefreshBalance->text(), ClientArea());
    refresh->setObjectName(QStringLiteral("btnRefreshBalance"));
    connect(refresh, &QPushButton::clicked, ActRefreshBalance, [this] { ActRefreshBalance->Execute(); });
    top->addWidget(refresh);
    auto* exit = new QPushButton(QStringLiteral("退出"), ClientArea());
    exit->setObjectName(QStringLiteral("btnExit"));
    connect(exit, &QPushButton::clicked, this, [this] { close(); });
    top->addWidget(exit);
    outer->addLayout(top);
    wwDBGrid = new TDBGrid(ClientArea());
    wwDBGrid->setObjectName(QStringLiteral("wwDBGrid"));
    wwDBGrid->SetReadOnly(true);
    wwDBGrid->SetRowSelect(true);
    m_source = new TDataSource(this);
    m_source->setDataSet(&ClientDataSet);
    wwDBGrid->SetDataSource(m_source);
    new TGridColumnAutoFit(wwDBGrid);
    m_merge = std::make_unique<TVQUnionGrid>(wwDBGrid);
    outer->addWidget(wwDBGrid, 1);
    auto* bottom = new QHBoxLayout;
    chkBank = new QCheckBox(QStringLiteral("显示银行"), ClientArea());
    chkBank->setObjectName(QStringLiteral("chkBank"));
    chkAccount = new QCheckBox(QStringLiteral("显示账户"), ClientArea());
    chkAccount->setObjectName(QStringLiteral("chkAccount"));
    // The boxes are ticked before the signal is connected, and later signals are ignored until
    // m_shown is set, so no list is built while the form is being put together.
    for (QCheckBox* c : {chkBank, chkAccount}) {
        c->setChecked(true);
        bottom->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] {
            if (m_shown) BuildLedgerList();
        });
    }
    bottom->addStretch(1);
    outer->addLayout(bottom);
    connect(QComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (m_shown) BuildLedgerList();
    });
    // FormShow adds the account types after this connection, and the first item added to an empty
    // combo box changes its index; m_shown keeps that from starting a query.
    for (QComboBox* c : {QBankKind, AccountType})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (m_shown) BuildLedgerList();
        });
}

// Rights are applied only with a data module and a positive ObjectNo; the controls are built
// either way.
void TTCB033Form::SetPope()
{
    TvqStandardForm::SetPope();
    if (!m_actions) build();
    if (!DataModule() || ObjectNo <= 0) return;
    TagWritingActions(DataModule()->DBConn, ObjectNo, *m_actions, {ActRefreshBalance});
    m_actions->setRights(rights());
}

void TTCB033Form::FormShow()
{
    TvqStandardForm::FormShow();
    // Later shows leave the list as it stands. Without a data module m_shown stays false, so a
    // later show can still fill the form.
    if (!DataModule() || m_shown) return;
    if (!m_actions) build();
    AccountType->addItem(QStringLiteral("<全  部>"), QString());
    auto types = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT AccountTypeNo, AccountTypeName FROM TAC011 ORDER BY AccountTypeNo"));
    for (types->First(); !types->Eof(); types->Next()) AccountType->addItem(types->Fields(1).AsString().trimmed(), types->Fields(0).AsString().trimmed());
    m_shown = true;
    BuildLedgerList();
}

void TTCB033Form::BuildLedgerList()
{
    WaitCursor wait;
    QString text = ListText;
    bills::SqlArgs params;
    // A filter left empty adds neither text nor parameter, so with none set the list holds all the
    // accounts that ListText selects.
    if (!QComNo->Value().isEmpty()) {
        text += QStringLiteral(" AND A.ComNo = :Com");
        params.push_back({QStringLiteral("Com"), Variant(QComNo->Value())});
    }
    if (const QString kind = QBankKind->currentData().toString(); !kind.isEmpty()) {
        text += QStringLiteral(" AND COALESCE(A.OpenAccountBankKindNo, 0) = :Kind");
        params.push_back({QStringLiteral("Kind"), Variant(kind.toInt())});
    }
    if (const QString type = AccountType->currentData().toString(); !type.isEmpty()) {
        text += QStringLiteral(" AND A.AccountTypeNo = :Type");
        params.push_back({QStringLiteral("Type"), Variant(type)});
    }
    // LedgerRows needs a company's accounts together and its bank kinds together, so these sort
    // keys come before the account name. The company code follows the name to keep two companies
    // of the same name apart, and the descending kind puts 1 above 0.
    auto rows = bills::openRows(DataModule()->DBConn, text + QStringLiteral(" ORDER BY A.ComNm, A.ComNo, COALESCE(A.OpenAccountBankKindNo, 0) DESC, A.AccountName"), params);
    std::vector<LedgerAccount> accounts;
    QMap<QString, Variant> times;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const auto field = [&](const char* name) -> TField& { return rows->FieldByName(QString::fromLatin1(name)); };
        const int kind = field("OpenAccountBankKindNo").AsInteger();
        LedgerAccount a{field("ComNo").AsString().trimmed(), field("ComNm").AsString().trimmed(), kind, bankKindName(kind),
                        field("AccountName").AsString().trimmed(), field("Accounts").AsString().trimmed(), std::nullopt};
        // A null balance stays unset: the cell is blank, yet the account adds zero to its
        // subtotals.
        if (!field("Balance").IsNull()) a.balance = field("Balance").AsCurrency();
        // LedgerAccount has no time of its own, so the times are kept aside by account number and
        // joined again when the rows are appended.
        times.insert(a.accounts, field("Time").Value());
        accounts.push_back(a);
    }
    const bool showBank = chkBank->isChecked(), showAccount = chkAccount->isChecked();
    ClientDataSet.EmptyDataSet();
    // A row without an account number, as every subtotal is, gets no query time.
    for (const LedgerAccount& r : LedgerRows(accounts, showBank, showAccount))
        ClientDataSet.AppendRecord({Variant(r.comNo), Variant(r.comNm), Variant(r.bankKind), Variant(r.bankKindName), Variant(r.accountName),
                                    Variant(r.accounts), r.balance ? Variant(*r.balance) : Variant::null(),
                                    r.accounts.isEmpty() ? Variant::null() : times.value(r.accounts)});
    // Visibility is set before the columns are rebuilt, since the grid takes them from the fields.
    ClientDataSet.FieldByName(QStringLiteral("OpenAccountBankKindName")).SetVisible(showBank);
    ClientDataSet.FieldByName(QStringLiteral("AccountName")).SetVisible(showAccount);
    ClientDataSet.FieldByName(QStringLiteral("Accounts")).SetVisible(showAccount);
    ClientDataSet.FieldByName(QStringLiteral("Time")).SetVisible(showAccount);
    QBankKind->setVisible(showBank);
    m_accountTypeLabel->setVisible(showAccount);
    AccountType->setVisible(showAccount);
    wwDBGrid->Columns().RebuildFromFields(ClientDataSet);
    ClientDataSet.First();
    // The blocks of the previous list are dropped before the new rows are merged; the bank column
    // takes part only while it is shown.
    m_merge->Reset();
    m_merge->MergeHierarchy(showBank ? QStringLiteral("ComNm,OpenAccountBankKindName") : QStringLiteral("ComNm"));
    m_merge->SetActive(true);
}

// Subtotal rows have no number and are skipped, so with the accounts hidden the result is empty
// and RefreshBalance refuses.
QStringList TTCB033Form::GetShownAccounts() const
{
    QStringList out;
    // Walking the rows moves the cursor, hence the cast; the bookmark puts it back where the user
    // had it.
    auto& self = const_cast<TClientDataSet&>(ClientDataSet);
    if (self.IsEmpty()) return out;
    const TBookmark keep = self.GetBookmark();
    for (self.First(); !self.Eof(); self.Next())
        if (const QString a = self.FieldByName(QStringLiteral("Accounts")).AsString().trimmed(); !a.isEmpty()) out << a;
    self.GotoBookmark(keep);
    return out;
}

void TTCB033Form::RefreshBalance()
{
    try {
        // The accounts are collected before the question, so the user is asked only when there is
        // something to query.
        const QStringList accounts = GetShownAccounts();
        if (accounts.isEmpty()) throw Exception(QStringLiteral("界面没有可查询余额的账户！"));
        if (MessageBox(this, QStringLiteral("您确定要查询界面账户的余额吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        TBankBalanceLedger(DataModule()->DBConn).RefreshBalances(accounts);
    } catch (const Exception& e) {
        // Messages with these three openings already tell the user what failed; any other error
        // gets the failure heading in front. Either way the old list stays.
        MessageBox(this, e.message().startsWith(u"查询账户余额失败") || e.message().startsWith(u"没有设置") || e.message().startsWith(u"界面没有")
                             ? e.message()
                             : QStringLiteral("查询账户余额失败：\r\n") + e.message(),
                   QStringLiteral("提示"), MB_OK);
        return;
    }
    MessageBox(this, QStringLiteral("查询账户余额成功！"), QStringLiteral("提示"), MB_OK);
    BuildLedgerList();
}

} // namespace orvia::modules::bank
