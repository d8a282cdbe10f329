/*
 * Lets the user pick bank records without a bill number from one account and turn them into
 * receipts. Query() drops the ticks and calls read(), which fills Records; a click in the mark
 * column goes to Toggle(), which keeps the choice as IDs in m_ticked, apart from the rows, so that
 * it outlives a reread. A record without a party keeps its tick only if registerCounterparty()
 * succeeds. BuildReceipts() asks for the types, sends the ticked IDs through the rule and queries
 * afresh. Errors raised by the query or the rule end here as messages.
 */
#include "modules/cash/bankrecords/TTCB013_BuildGetDialog.h"

#include "modules/cash/bankrecords/TTAC012InputForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::cash {

TTCB013_SelGetTypeDlg::TTCB013_SelGetTypeDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCB013_SelGetTypeDlg"));
    setWindowTitle(QStringLiteral("选择收款类型"));
    LabelCaption()->setText(QStringLiteral("选择收款类型"));
    auto* rows = new QFormLayout(ClientArea());
    GathPayTypeNo = new TvqLookUpComboBox2(ClientArea());
    GathPayTypeNo->setObjectName(QStringLiteral("vqDBLookUpComboBox21"));
    GathPayTypeNo->setDispatchCode(QStringLiteral("TAS025"));
    OtherGathPayClsNo = new TvqLookUpComboBox2(ClientArea());
    OtherGathPayClsNo->setObjectName(QStringLiteral("vqDBLookUpComboBox25"));
    OtherGathPayClsNo->setDispatchCode(QStringLiteral("TAC008"));
    OtherGathPayClsNo->setEnabled(false);
    rows->addRow(QStringLiteral("付款种类:"), GathPayTypeNo);
    rows->addRow(QStringLiteral("其它付款类型:"), OtherGathPayClsNo);
    connect(GathPayTypeNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // Kinds "1" and "2" are current accounts: no other type.
        const bool other = !GathPayTypeNo->Value().isEmpty() && GathPayTypeNo->Value() != u"1" && GathPayTypeNo->Value() != u"2";
        // Chosen() reads this box whether it is enabled or not, so a type left from an earlier
        // kind must go: choosing "3", then a type, then "1" hands back an empty type.
        if (!other) OtherGathPayClsNo->SetValue(QString());
        OtherGathPayClsNo->setEnabled(other);
    });
    // Go by the captions here: the confirming button is named btnCancel, the cancelling one
    // btnClose.
    connect(AddButton(QStringLiteral("btnCancel"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Accept()) setModalResult(mrOk);
    });
    connect(AddButton(QStringLiteral("btnClose"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

bool TTCB013_SelGetTypeDlg::Accept()
{
    // The second box counts only while it is enabled, so kind "1" passes with no other type, while
    // kind "3" needs one.
    const char* missing = GathPayTypeNo->Value().isEmpty()                                          ? "付款种类不能为空！"
                          : OtherGathPayClsNo->isEnabled() && OtherGathPayClsNo->Value().isEmpty() ? "其它付款类型不能为空！"
                                                                                                    : nullptr;
    if (!missing) return true;
    MessageBox(this, QString::fromUtf8(missing), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// The money type is not asked for here and goes to the server empty.
ReceiptTypes TTCB013_SelGetTypeDlg::Chosen() const { return {GathPayTypeNo->Value(), OtherGathPayClsNo->Value(), {}}; }

TTCB013_BuildGetDialog::TTCB013_BuildGetDialog(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent), m_rule(dataModule.DBConn)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TCB013_BuildGetDialog"));
    setWindowTitle(QStringLiteral("待转收款记录查询"));
    LabelCaption()->setText(QStringLiteral("待转收款记录查询"));
    resize(900, 560);
    Records.SetConnection(&dataModule.DBConn);
    Records.SetLockType(ltBatchOptimistic);
    // The tick is a calculated field, not a column of the query; its value comes from m_ticked
    // alone, so ticking changes no record.
    Records.CreateField(QStringLiteral("mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    Records.OnCalcFields.add([this](TDataSet& d) {
        d.FieldByName(QStringLiteral("mark")).SetValue(Variant(m_ticked.contains(d.FieldByName(QStringLiteral("ID")).AsLargeInt())));
    });
    auto* outer = new QVBoxLayout(ClientArea());
    auto* conditions = new QHBoxLayout;
    const auto combo = [this](const char* name, const char* code) {
        auto* c = new TvqLookUpComboBox2(ClientArea());
        c->setObjectName(QString::fromLatin1(name));
        c->setDispatchCode(QString::fromLatin1(code));
        return c;
    };
    conditions->addWidget(new QLabel(QStringLiteral("公司:"), ClientArea()));
    FCom = combo("FCom", "TAF022");
    conditions->addWidget(FCom, 1);
    conditions->addWidget(new QLabel(QStringLiteral("账户:"), ClientArea()));
    FAccount = combo("FAccount", "TAC009_1");
    conditions->addWidget(FAccount, 1);
    conditions->addWidget(new QLabel(QStringLiteral("结算日期:"), ClientArea()));
    FDateFrom = new TDateEdit(ClientArea());
    FDateFrom->setObjectName(QStringLiteral("FDateFrom"));
    conditions->addWidget(FDateFrom);
    conditions->addWidget(new QLabel(QStringLiteral("到"), ClientArea()));
    FDateTo = new TDateEdit(ClientArea());
    FDateTo->setObjectName(QStringLiteral("FDateTo"));
    conditions->addWidget(FDateTo);
    auto* query = new QPushButton(QStringLiteral("查询"), ClientArea());
    query->setObjectName(QStringLiteral("btnQuery"));
    connect(query, &QPushButton::clicked, this, [this] { Query(); });
    conditions->addWidget(query);
    outer->addLayout(conditions);
    gridResult = new TDBGrid(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    outer->addWidget(gridResult, 1);
    m_source = new TDataSource(this);
    m_source->setDataSet(&Records);
    gridResult->SetDataSource(m_source);
    // Only the mark column ticks; a click elsewhere just selects the row. The test for rows comes
    // before the ID is read, as there is no current record without them.
    gridResult->OnCellClick = [this](TColumn& c) {
        if (c.FieldName().compare(u"mark", Qt::CaseInsensitive) == 0 && Records.Active() && !Records.IsEmpty())
            Toggle(Records.FieldByName(QStringLiteral("ID")).AsLargeInt());
    };
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    ok->setToolTip(QStringLiteral("生成收款单"));
    connect(ok, &QPushButton::clicked, this, [this] { BuildReceipts(); });
    connect(AddButton(QStringLiteral("btnExit"), QStringLiteral("退出")), &QPushButton::clicked, this, [this] { close(); });
    // The filter must be in force before the first account is selected, or the choice could fall
    // on an account of another company.
    connect(FCom, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        FAccount->setFilter(QStringLiteral("ComNo=%1").arg(sql::quotedLiteral(FCom->Value())));
        FAccount->setFiltered(true);
        FAccount->SelectFirstLimitID();
    });
}

TTCB013_BuildGetDialog::~TTCB013_BuildGetDialog() = default;

// Ticks belong to one result: they are cleared before the read so that none carries over to other
// conditions. A reread that must keep them calls read() directly.
void TTCB013_BuildGetDialog::Query()
{
    m_ticked.clear();
    read();
}

// Reads the records for the present conditions and leaves m_ticked alone. The conditions are
// checked before Records is closed, so a refused one leaves the rows shown as they were. Either
// date may be empty, which leaves that side of the period open.
void TTCB013_BuildGetDialog::read()
{
    try {
        if (FCom->Value().isEmpty()) throw Exception(QStringLiteral("必须录入\"公司\"查询条件！"));
        if (FAccount->Value().isEmpty()) throw Exception(QStringLiteral("必须录入\"账户\"查询条件！"));
        if (!FDateFrom->isEmpty() && !FDateTo->isEmpty() && FDateTo->date() < FDateFrom->date())
            throw Exception(QStringLiteral("结算结束日期不能小于结算开始日期！"));
        // The date conditions are added only for dates that are filled in; the parameters below
        // are set under the same tests, so the two must change together.
        QString text = QStringLiteral("SELECT ID, ComNo, AccountNo, BankSquareDt, SquareManTempName, SquareManNo, SquareManName, SquareManTempAccounts, BankSquareNo, "
                                      "BankSquareSum, Brief FROM VCB013 WHERE COALESCE(BlNo, '') = '' AND GathPayKindNo = '借' AND ComNo = :Com AND AccountNo = :Account");
        if (!FDateFrom->isEmpty()) text += QStringLiteral(" AND BankSquareDt >= :DateFrom");
        if (!FDateTo->isEmpty()) text += QStringLiteral(" AND BankSquareDt < :DateTo");
        Records.Close();
        // The order matters beyond the display: BuildReceipts() walks the rows and sends the IDs
        // in this order.
        Records.SetCommandText(text + QStringLiteral(" ORDER BY BankSquareDt, ID"));
        Records.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(FCom->Value()));
        Records.Parameters().ParamByName(QStringLiteral("Account")).SetValue(Variant(FAccount->Value()));
        if (!FDateFrom->isEmpty()) Records.Parameters().ParamByName(QStringLiteral("DateFrom")).SetValue(Variant(DateTime::fromQDate(FDateFrom->date())));
        // The end day counts in full: the bound is the next day, exclusive. With the 31st entered,
        // a record of 15:30 that day is below midnight of the 1st and is found.
        if (!FDateTo->isEmpty()) Records.Parameters().ParamByName(QStringLiteral("DateTo")).SetValue(Variant(DateTime::fromQDate(FDateTo->date().addDays(1))));
        Records.Open();
        for (auto [name, caption] : {std::pair{"BankSquareDt", "结算日期"}, {"SquareManTempName", "对方单位名称"}, {"SquareManName", "结算人"},
                                     {"SquareManTempAccounts", "对方账号"}, {"BankSquareNo", "银行结算号"}, {"BankSquareSum", "结算金额"}, {"Brief", "摘要"}})
            if (TField* f = Records.FindField(QString::fromLatin1(name))) f->SetDisplayLabel(QString::fromUtf8(caption));
        // Hidden but still needed in the query: Toggle() finds rows by ID and tests SquareManNo.
        for (const char* hidden : {"ID", "ComNo", "AccountNo", "SquareManNo"}) Records.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
        Records.FieldByName(QStringLiteral("BankSquareSum")).SetDisplayFormat(QStringLiteral("#,##0.00"));
        Records.FieldByName(QStringLiteral("BankSquareDt")).SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("出错"), MB_OK | MB_ICONERROR);
    }
}

// Turns one record's tick on or off. Setting it may open the registration of its counterparty and,
// through that, a reread of all rows.
void TTCB013_BuildGetDialog::Toggle(int64_t id)
{
    // Removing comes first: a ticked record is unticked and done, with no search. Otherwise
    // Locate() must make the record current, since the lines below and registerCounterparty() read
    // the current row; an ID not among the rows is not ticked.
    if (m_ticked.remove(id) || !Records.Locate(QStringLiteral("ID"), Variant(id))) {
        gridResult->viewport()->update();
        return;
    }
    // Ticked before the registration, because that rereads the rows and their marks are calculated
    // from m_ticked.
    m_ticked.insert(id);
    if (Records.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed().isEmpty() && !registerCounterparty()) {
        // Declined, not permitted or failed: the tick is taken back and the cursor moves on to the
        // record after this one.
        m_ticked.remove(id);
        if (Records.Locate(QStringLiteral("ID"), Variant(id))) Records.Next();
    }
    gridResult->viewport()->update();
}

// The operation "新增" on the outside units' accounts, as the server asks it of the registration.
bool TTCB013_BuildGetDialog::mayAddUnitAccounts() const
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    // Login 1 passes without a look at the permission list.
    if (dm->LoginInfo.LoginID == 1) return true;
    if (!dm->Permission) return false;
    TADODataSet held;
    if (!dm->Permission->GetOperateList(dm->GetObjectNoOfBillKind(QStringLiteral("TAC012")), held)) return false;
    // The first column holds the operation numbers, and "201" is the one that allows adding. A
    // missing permission object, a failed lookup or a list without it all mean no.
    for (held.First(); !held.Eof(); held.Next())
        if (held.Fields(0).AsString().trimmed() == u"201") return true;
    return false;
}

// Gives the current record's counterparty account a party; true only when the server named one.
// Needs Records to stand on the record concerned, as Toggle() leaves it. Each early return comes
// before the reread, so the rows stay as they are.
bool TTCB013_BuildGetDialog::registerCounterparty()
{
    // "No" is the default button, so a stray Enter registers nothing.
    if (MessageBox(this, QStringLiteral("该单位未注册账户信息，是否现在新增？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    if (!mayAddUnitAccounts()) {
        MessageBox(this, QStringLiteral("没有新增往来单位账户的权限!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Kept now because the reread closes Records and loses the current row.
    const int64_t id = Records.FieldByName(QStringLiteral("ID")).AsLargeInt();
    TTAC012InputForm input(Records.FieldByName(QStringLiteral("SquareManTempAccounts")).AsString().trimmed(), this);
    // runAccountInput, when set, takes the place of the modal window and must return mrOk to go
    // on.
    if ((runAccountInput ? runAccountInput(input) : input.ShowModal()) != mrOk) return false;
    const UnitAccountInput v = input.Values();
    AccountMatch match;
    try {
        match = m_rule.RegisterUnitAccount(v.unit, v.bank, v.accounts, v.used);
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return false;
    }
    // An account already held is no failure: the notice is shown, and the work goes on if the
    // answer names its party.
    if (match.existed) MessageBox(this, QStringLiteral("该账号已存在!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    if (!match.Matched()) {
        MessageBox(this, QStringLiteral("结算人匹配失败。"), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Every record of that counterparty account now names its party: read them again, ticks kept.
    read();
    // Back to the record clicked, as the reopened rows start elsewhere.
    Records.Locate(QStringLiteral("ID"), Variant(id));
    return true;
}

// Returns the text shown at the end, whether success or failure, and an empty text when there was
// nothing to convert or the user backed out. Backing out of the type dialog keeps the ticks.
QString TTCB013_BuildGetDialog::BuildReceipts()
{
    if (!Records.Active() || Records.IsEmpty()) return {};
    if (m_ticked.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择收款记录。"), QStringLiteral("错误"), MB_OK | MB_ICONINFORMATION);
        return {};
    }
    TTCB013_SelGetTypeDlg types(this);
    if ((runTypeDialog ? runTypeDialog(types) : types.ShowModal()) != mrOk) return {};
    std::vector<int64_t> records;
    // Walking the rows instead of m_ticked gives the IDs in the order shown and leaves out a
    // ticked record that a reread no longer found.
    for (Records.First(); !Records.Eof(); Records.Next())
        if (const int64_t id = Records.FieldByName(QStringLiteral("ID")).AsLargeInt(); m_ticked.contains(id)) records.push_back(id);
    QString message;
    try {
        message = m_rule.BuildReceipts(records, types.Chosen()).Message();
    } catch (const Exception& e) {
        // Nothing was converted: the whole conversion rolled back; the reason follows.
        const QString failed = QStringLiteral("生成收款单失败，请重新操作！\n") + e.message();
        // The walk above left the cursor past the last row. The ticks stay, so the user can try
        // again at once.
        Records.First();
        MessageBox(this, failed, QStringLiteral("信息"), MB_OK | MB_ICONERROR);
        return failed;
    }
    MessageBox(this, message, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    // Clears the ticks and rereads; records that now carry a bill number no longer meet the
    // query's condition and drop out of the list.
    Query();
    return message;
}

} // namespace orvia::modules::cash
