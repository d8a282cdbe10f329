/*
 * Runs the bank records' form: a filter panel, a read-only list with totals, and the actions that
 * import, match, recalculate and delete records. The panel's Query() and the dialog's
 * QueryByDialog() both end in runList(), which builds the SQL, opens datasetResult and refreshes
 * the grid, balance and totals. Actions that may change records finish by querying again, so the
 * list follows the database. build() must run before the controls are used, and m_shown keeps the
 * panel's change handlers from querying while code fills it.
 */
#include "modules/bank/records/TTCB013Form_Bank.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/ActionHandleTags.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "database/schema/BankRecordGuard.h"
#include "modules/bank/records/TBankOpeningsDialog.h"
#include "modules/bank/records/TStatementImport.h"
#include "modules/bank/records/TStatementRowsDialog.h"
#include "modules/bank/records/TTCB013ImportForms.h"
#include "modules/cash/bankrecords/TTCB013Rule.h"
#include "modules/cash/bankrecords/TTCB013_BuildGetDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QFile>
#include <algorithm>
#include <utility>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::bank {

namespace {

// English grouping whatever the system's locale: 1234.5 is shown as "1,234.50".
QString money(const Currency& c) { return QLocale(QLocale::English).toString(c.toDouble(), 'f', 2); }

// Field name and caption of each visible column. The same table supplies the SELECT list and the
// labels in runList, so a name added here must exist in VCB013.
const char* const ListColumns[][2] = {
    {"BankSquareDt", "结算日期"},  {"GathPayKindNo", "方向"},           {"BankSquareSum", "结算金额"},     {"Balance", "余额"},
    {"SquareManTempName", "对方单位名称"}, {"SquareManTempAccounts", "对方账号"}, {"SquareManTempBankNo", "对方行号"}, {"SquareManTypeName", "结算人类型"},
    {"SquareManName", "结算人"},   {"BankSquareNo", "银行结算号"},     {"Used", "用途"},                  {"Postscript", "附言"},
    {"Brief", "摘要"},             {"MoneyKind", "币种"},               {"OpenAccountBankName", "开户银行"}, {"BlKindNo", "单据种类"},
    {"BlNo", "单据号码"},
};

} // namespace

// Only the dialog hooks are set up here; the controls and actions stay null until build() runs.
TTCB013Form_Bank::TTCB013Form_Bank(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TTCB013Form_Bank"));
    setCaption(QStringLiteral("银行收付管理"));
    resize(1100, 650);
    // The steps that wait for the user are held in replaceable functions, so the actions below can
    // run with other answers put in their place.
    ChooseStatementFile = [this] { return QFileDialog::getOpenFileName(this, QStringLiteral("从网银文件导入"), QString(), QStringLiteral(".dpt (*.dpt)")); };
    AskStatementDate = [this]() -> QDate {
        bool ok = false;
        const QString day = QInputDialog::getText(this, QStringLiteral("从网银文件导入"), QStringLiteral("文件日期:"), QLineEdit::Normal,
                                                  GetServerDateTime(&DataModule()->DBConn).date().toString(QStringLiteral("yyyy-MM-dd")), &ok);
        // Cancelling and a malformed day both give an invalid date, at which ImportStatementFile
        // stops without a message.
        return ok ? QDate::fromString(day.trimmed(), QStringLiteral("yyyy-MM-dd")) : QDate();
    };
    RunImportBank = [](TTCB013ImportBankForm& d) { d.ShowModal(); };
    RunOpenings = [](TBankOpeningsDialog& d) { d.ShowModal(); };
    RunStatementRows = [](TStatementRowsDialog& d) { return d.ShowModal() == mrOk; };
    RunBuildReceipts = [](cash::TTCB013_BuildGetDialog& d) { d.ShowModal(); };
    AskRefreshBalance = [this](QString& account, QDate& from) {
        bool ok = false;
        const QString day = QInputDialog::getText(this, QStringLiteral("刷新余额"), QStringLiteral("开始日期:"), QLineEdit::Normal,
                                                  from.toString(QStringLiteral("yyyy-MM-dd")), &ok);
        // Text that is not a yyyy-MM-dd day leaves `from` invalid; RefreshBalance then reports the
        // day as missing.
        from = QDate::fromString(day.trimmed(), QStringLiteral("yyyy-MM-dd"));
        return ok && !account.isEmpty();
    };
    RunQuery = [](TBankRecordQueryDialog& d) { return d.ShowModal() == mrOk; };
    Confirm = [this](const QString& question) {
        return MessageBox(this, question, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
}

TTCB013Form_Bank::~TTCB013Form_Bank()
{
    // The data set is a member and is destroyed before the base class deletes the child grid, so
    // the grid must let go of it first. The grid is null if build() never ran.
    if (gridResult) gridResult->SetDataSource(nullptr);
}

// Must run only once per form; SetPope and FormShow both test m_actions, so whichever comes first
// builds.
void TTCB013Form_Bank::build()
{
    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    AddActionList(m_actions);
    const auto action = [this](const char* name, const char* caption, std::function<void()> run) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        a->OnExecute = [run = std::move(run)](TAction*) { run(); };
        return a;
    };
    ActQuery = action("actQuery", "查询", [this] { QueryByDialog(); });
    ActEdit = action("actEdit", "修改", [this] { EditCurrent(); });
    ActImportFile = action("actAppend", "从网银文件导入", [this] { ImportStatementFile(); });
    ActImportFromBank = action("ActImportFromBank", "从工行互联系统导入", [this] { ImportFromBank(); });
    ActGuideStartData = action("ActGuideStartData", "期初维护", [this] { EditOpenings(); });
    ActMatchSquareMan = action("ActMatchSquareMan", "匹配结算人", [this] { MatchSquareMen(); });
    ActBuildPay = action("ActBuildPay", "生成收款单", [this] { BuildReceipts(); });
    ActRefreshBalance = action("ActRefreshBalance", "刷新余额", [this] { RefreshBalance(); });
    ActDelete = action("actDelete", "删除", [this] { DeleteCurrent(); });
    // These actions work on listed records and are disabled while the list is closed or empty.
    // runList updates the actions after loading, so the state follows each new result.
    const auto listed = [this](TAction* a) { a->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty()); };
    ActMatchSquareMan->OnUpdate = listed;
    ActDelete->OnUpdate = listed;
    ActEdit->OnUpdate = listed;

    auto* outer = new QVBoxLayout(ClientArea());
    outer->setContentsMargins(4, 4, 4, 4);
    auto* buttons = new QHBoxLayout;
    for (TAction* a : {ActQuery, ActEdit, ActImportFile, ActImportFromBank, ActGuideStartData, ActMatchSquareMan, ActBuildPay, ActRefreshBalance, ActDelete}) {
        auto* b = new TToolButton(ClientArea());
        b->setDefaultAction(a);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);
    auto* filter = new QHBoxLayout;
    const auto combo = [this](const char* name, const char* code) {
        auto* c = new TvqLookUpComboBox2(ClientArea());
        c->setObjectName(QString::fromLatin1(name));
        c->setDispatchCode(QString::fromLatin1(code));
        return c;
    };
    filter->addWidget(new QLabel(QStringLiteral("公司:"), ClientArea()));
    FCom = combo("FCom", "TAF022");
    filter->addWidget(FCom, 1);
    filter->addWidget(new QLabel(QStringLiteral("账户:"), ClientArea()));
    FAccount = combo("FAccount", "TAC009_1");
    filter->addWidget(FAccount, 1);
    filter->addWidget(new QLabel(QStringLiteral("结算日期:"), ClientArea()));
    FDateFrom = new TDateEdit(ClientArea());
    FDateFrom->setObjectName(QStringLiteral("FDateFrom"));
    filter->addWidget(FDateFrom);
    filter->addWidget(new QLabel(QStringLiteral("到"), ClientArea()));
    FDateTo = new TDateEdit(ClientArea());
    FDateTo->setObjectName(QStringLiteral("FDateTo"));
    filter->addWidget(FDateTo);
    outer->addLayout(filter);
    auto* account = new QHBoxLayout;
    const auto shown = [&](const char* name, const char* caption) {
        account->addWidget(new QLabel(QString::fromUtf8(caption), ClientArea()));
        auto* e = new QLineEdit(ClientArea());
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        account->addWidget(e, 1);
        return e;
    };
    FOpenAccountBank = shown("FOpenAccountBank", "开户银行:");
    FAccounts = shown("FAccounts", "账号:");
    FBalance = shown("FBalance", "当前余额:");
    outer->addLayout(account);
    gridResult = new TDBGrid(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    datasetResult.SetName(QStringLiteral("datasetResult"));
    RegisterDataSet(&datasetResult);
    m_source = new TDataSource(this);
    m_source->setDataSet(&datasetResult);
    // Together with the read-only grid this keeps the list for viewing; changes go through the
    // actions.
    m_source->AutoEdit = false;
    gridResult->SetDataSource(m_source);
    new TGridColumnAutoFit(gridResult);
    outer->addWidget(gridResult, 1);
    Totals = new QLabel(ClientArea());
    Totals->setObjectName(QStringLiteral("Totals"));
    outer->addWidget(Totals);

    // A new company narrows the accounts to its own and takes the first of them before the query
    // runs, so the list is not asked for the new company with the old account.
    connect(FCom, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // The value becomes part of the filter's text, so it is quoted as a literal; a quote
        // character in it would otherwise end the string early.
        FAccount->setFilter(QStringLiteral("ComNo=%1").arg(sql::quotedLiteral(FCom->Value())));
        FAccount->setFiltered(true);
        FAccount->SelectFirstLimitID();
        if (m_shown) Query();
    });
    connect(FAccount, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        if (m_shown) Query();
    });
    // Tied to the end of editing, so a half-typed day does not start a query.
    for (TDateEdit* d : {FDateFrom, FDateTo})
        connect(d, &QDateEdit::editingFinished, this, [this] {
            if (m_shown) Query();
        });
}

void TTCB013Form_Bank::SetPope()
{
    TvqStandardForm::SetPope();
    // The actions must exist before they can be tagged below.
    if (!m_actions) build();
    if (!DataModule() || ObjectNo <= 0) return;
    // The query, the edit and the building of receipts are not in this list, nor in the loop
    // below, so this method sets no tag on them.
    TagWritingActions(DataModule()->DBConn, ObjectNo, *m_actions,
                      {ActImportFile, ActImportFromBank, ActGuideStartData, ActMatchSquareMan, ActRefreshBalance, ActDelete});
    // The bank link's import, the matching and the balances write the records as the file's import does.
    for (TAction* a : {ActImportFromBank, ActGuideStartData, ActMatchSquareMan, ActRefreshBalance}) a->setTag(ActImportFile->Tag());
    m_actions->setRights(rights());
}

void TTCB013Form_Bank::FormShow()
{
    TvqStandardForm::FormShow();
    // m_shown also marks the first showing as done: showing the form again keeps the user's filter
    // and list.
    if (!DataModule() || m_shown) return;
    if (!m_actions) build();
    datasetResult.SetConnection(&DataModule()->DBConn);
    SetFormLeash(*this, QStringLiteral("TCB013"), 201);
    try {
        CreatLeashList(*this, QStringLiteral("TCB013"), m_leash);
    } catch (const std::exception&) {
        // Rights that cannot be read hide what they guard (below, at each query).
        m_leash = std::make_unique<TMonNumCostList>();
        // The fallback entry must be present: applyAmountRights takes an empty list to mean that
        // all amounts may be shown. It covers the two amount columns of this form's data set.
        TMonNumCostEntry amounts;
        amounts.DataSetName = datasetResult.Name();
        amounts.DataSet = &datasetResult;
        amounts.MoneyFields = QStringLiteral("BankSquareSum,Balance");
        m_leash->push_back(std::move(amounts));
    }
    // Company, account and days are filled in this order because the account list depends on the
    // company. m_shown is still false, so the change handlers run no query on half-filled
    // conditions.
    ChooseFirstPermittedCompany(*FCom, DataModule()->DBConn);
    FAccount->setFilter(QStringLiteral("ComNo=%1").arg(sql::quotedLiteral(FCom->Value())));
    FAccount->setFiltered(true);
    FAccount->SelectFirstLimitID();
    // Today comes from the server's clock, so a wrong clock on the client does not shift the
    // range. addMonths(-1) keeps the day of the month where it can: the 31st becomes the last day
    // of a shorter month.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    FDateFrom->setDate(today.addMonths(-1));
    FDateTo->setDate(today);
    // From here on a change in the panel queries by itself; the first query is started by hand
    // below.
    m_shown = true;
    Query();
}

BankRecordConditions TTCB013Form_Bank::filterConditions() const
{
    BankRecordConditions c;
    c.com = FCom->Value();
    c.account = FAccount->Value();
    // An empty day stays an invalid QDate, which runList takes as no limit on that side.
    if (!FDateFrom->isEmpty()) c.from = FDateFrom->date();
    if (!FDateTo->isEmpty()) c.to = FDateTo->date();
    return c;
}

void TTCB013Form_Bank::Query()
{
    // Compared only when both days are given; equal days are a valid range of one day. On refusal
    // the old list stays.
    if (!FDateFrom->isEmpty() && !FDateTo->isEmpty() && FDateTo->date() < FDateFrom->date()) {
        MessageBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), QStringLiteral("提示"), MB_OK);
        return;
    }
    runList(filterConditions());
}

void TTCB013Form_Bank::QueryByDialog()
{
    TBankRecordQueryDialog dialog(*DataModule(), filterConditions(), this);
    // Cancelling leaves the panel and the list as they were.
    if (!RunQuery(dialog)) return;
    const BankRecordConditions c = dialog.Conditions();
    // The panel takes the query's company, account and days without querying again.
    const bool shown = std::exchange(m_shown, false);
    FCom->SetValue(c.com);
    // The account list is narrowed to the new company before the account is set, as in the
    // company's own change handler.
    FAccount->setFilter(QStringLiteral("ComNo=%1").arg(sql::quotedLiteral(c.com)));
    FAccount->setFiltered(true);
    FAccount->SetValue(c.account);
    FDateFrom->setDate(c.from);
    FDateTo->setDate(c.to);
    m_shown = shown;
    // Runs on the dialog's conditions, not on the panel's, since the panel has no place for
    // direction, parties or amounts. The next Query() reads the panel alone and so drops those
    // extra conditions.
    runList(c);
}

void TTCB013Form_Bank::EditCurrent()
{
    // No record is opened for editing; the action only shows the fixed message.
    MessageBox(this, QString::fromUtf8(schema::BankRecordFixedMessage), QStringLiteral("提示"), MB_OK);
}

void TTCB013Form_Bank::runList(const BankRecordConditions& c)
{
    WaitCursor wait;
    // The records after the account's opening day, from the first day chosen to the last one whole.
    auto opening = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT MAX(BankSquareDt) FROM TCB013 WHERE AccountNo = :Account AND GathPayKindNo IS NULL"),
                                   {{QStringLiteral("Account"), Variant(c.account)}});
    QDateTime from = c.from.isValid() ? QDateTime(c.from, QTime(0, 0)) : QDateTime();
    // MAX returns one row even when no record matches, so a missing opening shows as a null field
    // and not as an empty result.
    if (!opening->Fields(0).IsNull()) {
        const QDateTime afterOpening(opening->Fields(0).AsDateTime().date().addDays(1), QTime(0, 0));
        // The later of the two starts wins. With an opening on the 10th, a chosen start on the
        // 1st, or none, becomes the 11th at 00:00, while a start on the 20th stays.
        if (!from.isValid() || from < afterOpening) from = afterOpening;
    }
    // The columns in the order the list shows them, the movement first.
    QStringList columns{QStringLiteral("ID"), QStringLiteral("ComNo"), QStringLiteral("AccountNo"), QStringLiteral("SquareManTypeNo"), QStringLiteral("SquareManNo")};
    // The five names before these are selected but not shown. ID and AccountNo are needed later by
    // DeleteCurrent, and ID also by MatchSquareMen.
    for (const auto& [name, label] : ListColumns) columns << QString::fromLatin1(name);
    // Opening records carry no direction, and the last condition keeps them out of the list. Only
    // column names are put into the text; the values are bound as parameters.
    QString text = QStringLiteral("SELECT %1 FROM VCB013 WHERE ComNo = :Com AND AccountNo = :Account AND GathPayKindNo IS NOT NULL").arg(columns.join(u','));
    std::vector<std::pair<QString, Variant>> params{{QStringLiteral("Com"), Variant(c.com)}, {QStringLiteral("Account"), Variant(c.account)}};
    // Adds a condition and its value together, so a placeholder in the text can't be left without
    // its parameter.
    const auto add = [&](const QString& condition, const QString& name, const Variant& value) {
        text += QStringLiteral(" AND ") + condition;
        params.emplace_back(name, value);
    };
    if (from.isValid()) add(QStringLiteral("BankSquareDt >= :FromDt"), QStringLiteral("FromDt"), Variant(DateTime::fromQDateTime(from)));
    // The end is exclusive at the next midnight: a last day of the 30th asks for times before the
    // 31st at 00:00, so a record at 23:59:59 on the 30th is still found.
    if (c.to.isValid()) add(QStringLiteral("BankSquareDt < :ToDt"), QStringLiteral("ToDt"), Variant(DateTime::fromQDate(c.to.addDays(1))));
    if (c.sumFrom) add(QStringLiteral("BankSquareSum >= :SumFrom"), QStringLiteral("SumFrom"), Variant(*c.sumFrom));
    if (c.sumTo) add(QStringLiteral("BankSquareSum <= :SumTo"), QStringLiteral("SumTo"), Variant(*c.sumTo));
    if (!c.partyType.isEmpty()) add(QStringLiteral("SquareManTypeNo = :PartyType"), QStringLiteral("PartyType"), Variant(c.partyType));
    if (!c.direction.isEmpty()) add(QStringLiteral("GathPayKindNo = :Direction"), QStringLiteral("Direction"), Variant(c.direction));
    // One placeholder per party: two parties give IN (:Party0,:Party1). An empty list must skip
    // this, since IN () is not valid SQL and no party chosen means no restriction.
    if (!c.parties.isEmpty()) {
        QStringList names;
        for (int i = 0; i < c.parties.size(); ++i) {
            names << QStringLiteral(":Party%1").arg(i);
            params.emplace_back(QStringLiteral("Party%1").arg(i), Variant(c.parties[i]));
        }
        text += QStringLiteral(" AND SquareManNo IN (%1)").arg(names.join(u','));
    }
    // The data set is closed before its command changes, and the values are set only after the
    // text that names their parameters.
    datasetResult.Close();
    // ID settles the order of records with the same time. TotalsText depends on this order,
    // because it takes the first row's balance for the opening and the last row's for the closing.
    datasetResult.SetCommandText(text + QStringLiteral(" ORDER BY BankSquareDt, ID"));
    for (const auto& [name, value] : params) datasetResult.Parameters().ParamByName(name).SetValue(value);
    datasetResult.Open();
    // Hides all fields first, so that columns fetched only for the code stay out of the grid but
    // can still be read by name.
    for (int i = 0; i < datasetResult.FieldCount(); ++i) datasetResult.Fields(i).SetVisible(false);
    for (const auto& [name, label] : ListColumns)
        if (TField* f = datasetResult.FindField(QString::fromLatin1(name))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(label));
        }
    for (const char* m : {"BankSquareSum", "Balance"}) datasetResult.FieldByName(QString::fromLatin1(m)).SetDisplayFormat(QStringLiteral("#,##0.00"));
    datasetResult.FieldByName(QStringLiteral("BankSquareDt")).SetDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Applied after each opening and before the grid's columns are rebuilt from the fields. The
    // result also decides on the balance and the totals, which lie outside the grid.
    const bool amountsShown = applyAmountRights();
    gridResult->Columns().RebuildFromFields(datasetResult);
    // The list runs from oldest to newest, so this puts the user on the latest record.
    datasetResult.Last();
    showAccount();
    FBalance->setVisible(amountsShown);
    // Without the right to see amounts only the count is shown, since the totals would give away
    // the sums hidden in the grid.
    Totals->setText(amountsShown ? TotalsText() : QStringLiteral("记录数:%1").arg(datasetResult.RecordCount()));
    m_actions->UpdateActions();
}

bool TTCB013Form_Bank::applyAmountRights()
{
    // No entries means that nothing is restricted.
    if (!m_leash || m_leash->empty()) return true;
    // The query's handle (an untagged query reads as 0: -1 marks entries never applied).
    const int handle = std::max(0, ActQuery->Tag());
    try {
        SetFieldLeash(*this, handle, QStringLiteral("TCB013"), m_leash.get());
    } catch (const std::exception&) {
        // When the rights can't be applied, the amounts are marked hidden rather than left as they
        // were. The entries also get the current handle, so they no longer count as never applied
        // when SetFieldLeash runs again.
        for (TMonNumCostEntry& e : *m_leash) {
            e.AppliedHandleNo = handle;
            e.MoneyVisible = false;
        }
        SetFieldLeash(*this, handle, QStringLiteral("TCB013"), m_leash.get());
    }
    // A single hidden entry is enough to hide the balance and the totals too.
    return std::all_of(m_leash->begin(), m_leash->end(), [](const TMonNumCostEntry& e) { return e.MoneyVisible; });
}

void TTCB013Form_Bank::showAccount()
{
    auto a = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT OpenAccountBank, Accounts FROM TAC009 WHERE AccountNo = :Account"),
                             {{QStringLiteral("Account"), Variant(FAccount->Value())}});
    FOpenAccountBank->setText(a->Eof() ? QString() : a->Fields(0).AsString().trimmed());
    FAccounts->setText(a->Eof() ? QString() : a->Fields(1).AsString().trimmed());
    // The current balance ignores the days and other conditions of the list. Opening records count
    // here, so an account with nothing but its opening shows that balance.
    auto latest = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT Balance FROM TCB013 WHERE ComNo = :Com AND AccountNo = :Account "
                                                                       "ORDER BY BankSquareDt DESC, ID DESC"),
                                  {{QStringLiteral("Com"), Variant(FCom->Value())}, {QStringLiteral("Account"), Variant(FAccount->Value())}});
    // No record, or a latest record without a balance, is shown as 0.00.
    FBalance->setText(money(latest->Eof() || latest->Fields(0).IsNull() ? Currency() : latest->Fields(0).AsCurrency()));
}

QString TTCB013Form_Bank::TotalsText() const
{
    // Reading the rows moves the data set's cursor, which a const method can't do directly. The
    // bookmark below puts the cursor back, so the user's current record is kept.
    auto& rows = const_cast<TADODataSet&>(datasetResult);
    if (!rows.Active()) return {};
    const bool any = !rows.IsEmpty();
    Currency opening, closing, debit, credit;
    int count = 0;
    const TBookmark keep = any ? rows.GetBookmark() : TBookmark();
    for (rows.First(); !rows.Eof(); rows.Next(), ++count) {
        TField& sum = rows.FieldByName(QStringLiteral("BankSquareSum"));
        const Currency amount = sum.IsNull() ? Currency() : sum.AsCurrency();
        const bool in = rows.FieldByName(QStringLiteral("GathPayKindNo")).AsString().trimmed() == u"借";
        const Currency balance = rows.FieldByName(QStringLiteral("Balance")).IsNull() ? Currency() : rows.FieldByName(QStringLiteral("Balance")).AsCurrency();
        // The opening is worked back from the first row, whose balance already includes its own
        // movement. A balance of 1,200.00 after "借" 200.00 gives 1,000.00; after "贷" 200.00 it
        // gives 1,400.00. An empty list leaves it at zero.
        if (count == 0) opening = in ? balance - amount : balance + amount;
        // Overwritten on each row, so the last row's balance remains.
        closing = balance;
        if (!sum.IsNull()) (in ? debit : credit) += amount;
    }
    if (any) rows.GotoBookmark(keep);
    return QStringLiteral("记录数:%1    期初金额:%2    余额:%3    借方金额合计:%4    贷方金额合计:%5")
        .arg(count)
        .arg(money(opening), money(closing), money(debit), money(credit));
}

void TTCB013Form_Bank::ImportStatementFile()
{
    const QString path = ChooseStatementFile();
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageBox(this, QStringLiteral("不能打开文件“%1”：%2").arg(path, file.errorString()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return;
    }
    const QByteArray bytes = file.readAll();
    QDate day;
    // For files that begin with this marker the user is asked for the day. For others Plan
    // receives an invalid date.
    if (bytes.startsWith("[CURRENTDETAIL]")) {
        day = AskStatementDate();
        if (!day.isValid()) return;
    }
    try {
        TStatementImport import(DataModule()->DBConn);
        StatementImportPlan plan = import.Plan(bytes, day);
        // With nothing new there is no table to look over, so the faults are shown in the message
        // instead.
        if (plan.transactions.empty()) {
            MessageBox(this, (QStringList(QStringLiteral("没有新的交易记录。")) + plan.faults).join(QStringLiteral("\r\n")), QStringLiteral("提示"), MB_OK);
            return;
        }
        TStatementRowsDialog rows(std::move(plan), this);
        rows.setDataModule(DataModule());
        // Nothing has been written up to here, so cancelling, or keeping no rows, returns without
        // querying again.
        if (!RunStatementRows(rows) || rows.Kept().empty()) return;
        const int added = import.Save(rows.Kept());
        // The running balances of each account touched, from its earliest new transaction on.
        QMap<QString, QDateTime> earliest;
        // Two kept transactions of one account at 09:30 and 08:15 on the same day leave 08:15, so
        // a single recalculation per account covers both.
        for (const PendingTransaction& p : rows.Kept())
            if (!earliest.contains(p.accountNo) || p.transaction.time < earliest.value(p.accountNo)) earliest.insert(p.accountNo, p.transaction.time);
        // Runs after Save has returned. If a recalculation raises, the recorded transactions are
        // not undone here; the message appears and the list is loaded again.
        for (auto it = earliest.cbegin(); it != earliest.cend(); ++it) recalcFrom(it.key(), Variant(DateTime::fromQDateTime(it.value())));
        MessageBox(this, QStringLiteral("导入%1笔交易。").arg(added), QStringLiteral("提示"), MB_OK);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
    // Also reached after an error, because some accounts may have been recorded before it.
    Query();
}

void TTCB013Form_Bank::ImportFromBank()
{
    TTCB013ImportBankForm dialog(this);
    dialog.setDataModule(DataModule());
    RunImportBank(dialog);
    // Queried however the dialog was closed, as it may have added records before the user left it.
    Query();
}

void TTCB013Form_Bank::EditOpenings()
{
    // The dialog is opened for one company, so it can't start without one.
    if (FCom->Value().isEmpty()) {
        MessageBox(this, QStringLiteral("公司不能为空！"), QStringLiteral("提示"), MB_OK);
        return;
    }
    TBankOpeningsDialog dialog(*DataModule(), FCom->Value(), this);
    RunOpenings(dialog);
    Query();
}

void TTCB013Form_Bank::MatchSquareMen()
{
    try {
        // Called without arguments, so the matching is not limited to the account or days in the
        // list. A failure is reported and the list is still reloaded.
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("MatchBankRecordParties;1"), {});
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
    // The ID must be read before Query() closes the data set. It is used afterwards to return to
    // the same record, and is null when there was none.
    const Variant id = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(QStringLiteral("ID")).Value() : Variant::null();
    Query();
    if (!id.isNull()) datasetResult.Locate(QStringLiteral("ID"), id);
}

void TTCB013Form_Bank::BuildReceipts()
{
    cash::TTCB013_BuildGetDialog dialog(*DataModule(), this);
    dialog.FCom->SetValue(FCom->Value());
    // The change signal is raised before the account and days are filled in, so a handler that
    // picks an account for the company can't overwrite the values set below.
    emit dialog.FCom->VQOnChange();
    dialog.FAccount->SetValue(FAccount->Value());
    dialog.FDateFrom->setDate(FDateFrom->date());
    dialog.FDateTo->setDate(FDateTo->date());
    RunBuildReceipts(dialog);
    Query();
}

// Shared by the file import, the balance refresh and the deletion. It handles no errors itself:
// the callers have it inside their own try blocks, and so must a new one.
void TTCB013Form_Bank::recalcFrom(const QString& account, const Variant& from)
{
    bills::callProcedure(DataModule()->DBConn, QStringLiteral("RCB013_Bank;1"),
                         {{QStringLiteral("@AccountNo"), Variant(account)}, {QStringLiteral("@FromDt"), from}});
}

void TTCB013Form_Bank::RefreshBalance()
{
    // Copies are handed to AskRefreshBalance, which may change them; the panel keeps its own
    // account and days.
    QString account = FAccount->Value();
    QDate from = FDateFrom->isEmpty() ? QDate() : FDateFrom->date();
    if (!AskRefreshBalance(account, from)) return;
    // Tested in this order, so only the first missing value is reported.
    const char* missing = FCom->Value().isEmpty() ? "公司不能为空！" : account.isEmpty() ? "账户不能为空！" : !from.isValid() ? "开始日期不能为空！" : nullptr;
    if (missing) {
        MessageBox(this, QString::fromUtf8(missing), QStringLiteral("提示"), MB_OK);
        return;
    }
    try {
        // The wait cursor is limited to the try block and is gone before a message box opens,
        // whether the call succeeds or raises.
        WaitCursor wait;
        recalcFrom(account, Variant(DateTime::fromQDate(from)));
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        // Leaves before the query and the success message, so success is reported only after the
        // recalculation has run through.
        return;
    }
    Query();
    MessageBox(this, QStringLiteral("刷新余额成功！"), QStringLiteral("提示"), MB_OK);
}

void TTCB013Form_Bank::DeleteCurrent()
{
    // Tested here as well as in the action's update, so the method can be called directly without
    // a current record.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!Confirm(QStringLiteral("确实要删除当前记录吗？"))) return;
    // The account and time are read before the deletion, since the recalculation needs them once
    // the record is gone.
    const int64_t id = datasetResult.FieldByName(QStringLiteral("ID")).AsLargeInt();
    const QString account = datasetResult.FieldByName(QStringLiteral("AccountNo")).AsString().trimmed();
    const Variant when = datasetResult.FieldByName(QStringLiteral("BankSquareDt")).Value();
    try {
        // The order matters: a recalculation made before the deletion would still count the
        // record. A record without a time is deleted but starts no recalculation.
        cash::TTCB013Rule(DataModule()->DBConn).DeleteRecords({id});
        // The balances after the record run again from the one before it (or the opening).
        if (!when.isNull()) recalcFrom(account, when);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
    // Also runs after an error, because the deletion may have gone through before the
    // recalculation raised.
    Query();
}

} // namespace orvia::modules::bank
