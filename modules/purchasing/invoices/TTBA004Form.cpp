/*
 * Edits single purchase invoices and builds the query that lists them. Rows are edited in the
 * table TBA004, while the list comes from the view VBA004. Field handlers attached when the master
 * opens keep the invoice total and the party lookup in step with what is typed. Besides its use on
 * its own, the form serves the detail tab, which calls AppendFor to start an invoice from a bill
 * and DeleteFromTab to remove one. Those two calls set short-lived members that change how the
 * ordinary append and delete steps behave.
 */
#include "modules/purchasing/invoices/TTBA004Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/common/TSettlementPartyLookups.h"
#include "modules/purchasing/invoices/TTBA004InputRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QScopedValueRollback>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace orvia::modules::purchasing {

namespace {

const QString Kind = QStringLiteral("TBA004");

// Code and name columns share a caption, such as ComNo and ComNm, because the table and the view
// both pass through the same labelling in DataSetOpened.
const FieldCaption Captions[] = {
    {"BlNo", "单据号"},          {"ComNo", "公司"},          {"ComNm", "公司"},           {"SquareManTypeNo", "结算人类型"},
    {"SquareManTypeName", "结算人类型"}, {"CAUnitNo", "往来单位"}, {"CAUnitNm", "往来单位"}, {"InvNo", "发票号"},
    {"InvTypeNo", "发票类型"},   {"InvTypeName", "发票类型"}, {"MakeOutDt", "开票日期"}, {"UnTxSum", "未税金额"},
    {"Tax", "税额"},             {"InvSum", "发票金额"},     {"InvVerifyNo", "发票核销号"}, {"RecDt", "制单日期"},
    {"RecManNo", "制单人"},      {"EmpNm", "制单人"},        {"Memo", "备注"},            {"AccountStateName", "出账状态"},
    {"VerifyStateName", "核销状态"}};

bool entering(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }

} // namespace

TBillFormDescriptor TTBA004Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.KeyField = d.BillNoField = QStringLiteral("BlNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBA004"),
                QStringLiteral("BlNo,ComNo,SquareManTypeNo,CAUnitNo,RecManNo,InvVerifyNo,InvNo,InvSum,Tax,UnTxSum,InvTypeNo,MakeOutDt,RecDt,"
                               "Memo"),
                QStringLiteral("BlNo")};
    d.Result = {QStringLiteral("VBA004"), QStringLiteral("SELECT * FROM VBA004"), {}, QStringLiteral("CAUnitNm")};
    d.MoneyFields = {QStringLiteral("InvSum"), QStringLiteral("Tax"), QStringLiteral("UnTxSum")};
    return d;
}

TTBA004Form::TTBA004Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBA004Form"));
    // When the phrase lookup gives back the bare number, there is no text for it and the built-in
    // title is used.
    setWindowTitle(GetPhrase(5171) == QLatin1String("5171") ? QStringLiteral("采购发票清单录入") : GetPhrase(5171));
    auto* rows = static_cast<QFormLayout*>(panSingleTable()->layout());
    MasterEdit(QStringLiteral("BlNo"), QStringLiteral("单据号:"))->setReadOnly(true);
    MasterLookup(QStringLiteral("ComNo"), QStringLiteral("TAF022"), QStringLiteral("公司:"));
    MasterLookup(QStringLiteral("SquareManTypeNo"), QStringLiteral("TAS021_1"), QStringLiteral("结算人类型:"));
    // The party: a supplier (or a unit that is customer and supplier too) or another company, in one place.
    m_party = new TSettlementPartyLookups(*this, QStringLiteral("往来单位:"), QStringLiteral("TAF071"), QStringLiteral("CAUnitNo_WLDW"),
                                          QStringLiteral("TAF022"), QStringLiteral("CAUnitNo_GS"), true);
    m_party->Unit()->SetFilter(QStringLiteral("CAUnitTypeNo <> 1"));
    m_party->Unit()->SetFiltered(true);
    MasterEdit(QStringLiteral("InvNo"), QStringLiteral("发票号:"));
    MasterLookup(QStringLiteral("InvTypeNo"), QStringLiteral("TAS022"), QStringLiteral("发票类型:"));
    auto* day = new TDBDateEdit(panSingleTable());
    day->setObjectName(QStringLiteral("edtMakeOutDt"));
    day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    day->setDataSource(DataSourceMaster());
    day->setDataField(QStringLiteral("MakeOutDt"));
    rows->addRow(QStringLiteral("开票日期:"), day);
    // An optional minus, digits, and at most two decimals.
    const QRegularExpression amount(QStringLiteral("-?\\d{0,35}(\\.\\d{0,2})?"));
    // These two are the only amounts typed by hand. The validator lets -12.50 through but not
    // 12.505.
    for (const auto& [field, caption] : {std::pair{"UnTxSum", "未税金额:"}, {"Tax", "税额:"}})
        MasterEdit(QString::fromLatin1(field), QString::fromUtf8(caption))->setValidator(new QRegularExpressionValidator(amount, this));
    // Not for typing: sumAmounts works out InvSum and InitNewRecord sets RecDt. InvVerifyNo is
    // only shown here, since nothing in this form writes it.
    for (const auto& [field, caption] : {std::pair{"InvSum", "发票金额:"}, {"InvVerifyNo", "发票核销号:"}, {"RecDt", "制单日期:"}})
        MasterEdit(QString::fromLatin1(field), QString::fromUtf8(caption))->setEnabled(false);
    MasterLookup(QStringLiteral("RecManNo"), QStringLiteral("TAF074"), QStringLiteral("制单人:"))->setEnabled(false);
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注:"));
    // The company of a "GS" party is another than the invoice's own.

    auto* host = new QWidget(panCondition());
    host->setObjectName(QStringLiteral("panConditionEdits"));
    auto* conditions = new QFormLayout(host);
    // A widget can hold just one layout, so the edits join the panel's layout if it has one and a
    // new one is made only otherwise.
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(host);
    else (new QVBoxLayout(panCondition()))->addWidget(host);
    m_qBlNo = AddTextRow(*conditions, QStringLiteral("单据号:"), QStringLiteral("qBlNo"));
    m_qCom = AddLookupRow(*conditions, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qPartyType = AddLookupRow(*conditions, QStringLiteral("结算人类型:"), QStringLiteral("qSquareManTypeNo"), QStringLiteral("TAS021"));
    // No employees as settlement parties of an invoice.
    m_qPartyType->setFilter(QStringLiteral("Code <> 'YG'"));
    m_qPartyType->setFiltered(true);
    m_qParty = AddLookupRow(*conditions, QStringLiteral("往来单位:"), QStringLiteral("qCAUnitNo"), QStringLiteral("VAF120"));
    m_qParty->setFilter(QStringLiteral("SquareManTypeNo <> 'YG'"));
    m_qParty->setFiltered(true);
    // A party chosen earlier may not belong to the new types, so it is cleared before the list is
    // narrowed. Choosing WLDW and GS gives SquareManTypeNo IN ('WLDW','GS'); choosing no type goes
    // back to everything but YG.
    connect(m_qPartyType, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        m_qParty->SetValue(QString());
        const QStringList types = ChosenLookupKeys(m_qPartyType);
        QStringList quoted;
        for (const QString& t : types) quoted << sql::quotedLiteral(t);
        m_qParty->setFilter(types.isEmpty() ? QStringLiteral("SquareManTypeNo <> 'YG'")
                                            : QStringLiteral("SquareManTypeNo IN (%1)").arg(quoted.join(u',')));
        m_qParty->setFiltered(true);
    });
    m_qInvType = AddLookupRow(*conditions, QStringLiteral("发票类型:"), QStringLiteral("qInvTypeNo"), QStringLiteral("TAS022"));
    m_qInvNo = AddTextRow(*conditions, QStringLiteral("发票号:"), QStringLiteral("qInvNo"));
    // The tuples hold the addresses of the member pointers, so that the loop can store each edit
    // it makes in its member.
    for (auto [edit, caption, name] : {std::tuple{&m_qInvSum, "发票金额:", "qInvSum"}, {&m_qUnTxSum, "未税金额:", "qUnTaxSum"},
                                       {&m_qTax, "税额:", "qTaxSum"}}) {
        *edit = AddTextRow(*conditions, QString::fromUtf8(caption), QString::fromLatin1(name));
        (*edit)->setPlaceholderText(QStringLiteral("请输入数字"));
        auto* numbers = new QDoubleValidator(*edit);
        numbers->setDecimals(4);
        // Standard notation keeps exponents such as 1e5 out of the field.
        numbers->setNotation(QDoubleValidator::StandardNotation);
        (*edit)->setValidator(numbers);
    }
    m_qMaker = AddLookupRow(*conditions, QStringLiteral("制单人:"), QStringLiteral("qRecManNo"), QStringLiteral("TAF074"));
    m_qVerifyNo = AddTextRow(*conditions, QStringLiteral("发票核销号:"), QStringLiteral("qInvVerifyNo"));
    // The detail tab gives its form a data module only after construction, so there may be none
    // here and the day rows must accept a null connection.
    TADOConnection* connection = DataModule() ? &DataModule()->DBConn : nullptr;
    m_byMakeOut = new QRadioButton(QStringLiteral("开票日期:"), host);
    m_byMakeOut->setObjectName(QStringLiteral("RadioButton1"));
    const TDayRangeEdits makeOut = AddDayRangeRow(*conditions, m_byMakeOut, QStringLiteral("qMakeOutDtFrom"), QStringLiteral("qMakeOutDtTo"), connection);
    m_makeOutFrom = makeOut.from;
    m_makeOutTo = makeOut.to;
    m_byRec = new QRadioButton(QStringLiteral("制单日期:"), host);
    m_byRec->setObjectName(QStringLiteral("RadioButton2"));
    const TDayRangeEdits made = AddDayRangeRow(*conditions, m_byRec, QStringLiteral("qRecDtFrom"), QStringLiteral("qRecDtTo"), connection);
    m_recFrom = made.from;
    m_recTo = made.to;
    // The clicked signal comes from the operator's click and not from setChecked, which is why the
    // starting choice below also calls chooseDayPair itself.
    connect(m_byMakeOut, &QRadioButton::clicked, this, [this] { chooseDayPair(true); });
    connect(m_byRec, &QRadioButton::clicked, this, [this] { chooseDayPair(false); });
    m_byMakeOut->setChecked(true);
    chooseDayPair(true);
    m_qAccount = new QComboBox(host);
    m_qAccount->setObjectName(QStringLiteral("AccountState"));
    LinkVerificationColumn(ResultGrid(), datasetResult);
    // The order of the entries matters: GetQueryCondition adds no term for index 0 and compares
    // AccountState with the index less one, so 1 asks for 0 and 2 asks for 1.
    m_qAccount->addItems({QStringLiteral("全部"), QStringLiteral("未出账"), QStringLiteral("已出账")});
    conditions->addRow(QStringLiteral("出账状态:"), m_qAccount);
}

// Each handler holds a pointer to this form, so they are disconnected first, while the form's
// members still exist.
TTBA004Form::~TTBA004Form() { m_links.clear(); }

std::unique_ptr<TRule> TTBA004Form::CreateRule()
{
    // The rule takes a reference to the connection, so without a data module this stops with an
    // error.
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTBA004InputRule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

// Gives null when there is no rule or it is of another class; the callers here test for that.
TTBA004InputRule* TTBA004Form::InvoiceRule() { return dynamic_cast<TTBA004InputRule*>(GetRule()); }

void TTBA004Form::chooseDayPair(bool byMakeOut)
{
    // The pair that is switched off is emptied as well as disabled. GetQueryCondition passes on
    // both pairs without asking which one is chosen, so a day left behind would still be handed
    // over as a condition.
    for (auto [from, to, on] : {std::tuple{m_makeOutFrom, m_makeOutTo, byMakeOut}, {m_recFrom, m_recTo, !byMakeOut}}) {
        if (!on) {
            from->clearDate();
            to->clearDate();
        }
        from->setEnabled(on);
        to->setEnabled(on);
    }
}

void TTBA004Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    LabelUnnamedFields(dataSet, Captions);
    // FindField is used because this runs for the list as well as the master, and a dataset
    // without the column is simply passed over.
    for (const char* money : {"InvSum", "UnTxSum", "Tax"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(money))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    if (TField* f = dataSet.FindField(QStringLiteral("RecDt"))) f->SetDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm"));
    if (&dataSet != &datasetMaster) return;
    // The master can be opened again, so the old connections are dropped before new ones are made;
    // otherwise they would pile up in m_links.
    m_links.clear();
    // InvSum gets no handler of its own, so writing the total does not set off another sum.
    for (const char* amount : {"Tax", "UnTxSum"})
        m_links.push_back(datasetMaster.FieldByName(QString::fromLatin1(amount)).OnChange.connect([this](TField&) { sumAmounts(); }));
    m_links.push_back(
        datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).OnChange.connect([this](TField&) { m_party->TypeChanged(); }));
    m_party->ShowForType();
}

void TTBA004Form::sumAmounts()
{
    // A change reported while the row is neither edited nor inserted leaves the total alone.
    if (!entering(datasetMaster)) return;
    const auto amount = [this](const char* field) { return datasetMaster.FieldByName(QString::fromLatin1(field)).AsCurrency(); };
    // An untaxed 100.00 with tax of 13.00 gives an invoice total of 113.00.
    datasetMaster.FieldByName(QStringLiteral("InvSum")).SetAsCurrency(amount("UnTxSum") + amount("Tax"));
}

void TTBA004Form::InitNewRecord()
{
    // The list row whose company, party and type continuous input copies, read before the new row is made.
    const bool copy = GetContinueAppend() && datasetResult.Active() && !datasetResult.IsEmpty();
    // The order of the fields below counts: CAUnitNo must stay third, because it is fetched again
    // further down as copied[2].
    std::vector<std::pair<QString, Variant>> copied;
    if (copy)
        for (const char* field : {"SquareManTypeNo", "ComNo", "CAUnitNo", "InvTypeNo"})
            copied.emplace_back(QString::fromLatin1(field), datasetResult.FieldByName(QString::fromLatin1(field)).Value());
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    if (!dm) return;
    const auto set = [this](const QString& field, const Variant& value) { datasetMaster.FieldByName(field).SetValue(value); };
    // An operator with no HandlerNo leaves RecManNo null instead of storing an empty text.
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    set(QStringLiteral("RecManNo"), me.isEmpty() ? Variant::null() : Variant(me));
    // Entered at the server's time, to the minute.
    const QDateTime now = GetServerDateTime(&dm->DBConn).toQDateTime();
    set(QStringLiteral("RecDt"), Variant(DateTime::fromQDateTime(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())))));
    // The party is written last. Setting the type fires its OnChange handler, which calls
    // TypeChanged on the party lookups, so a party set earlier would be exposed to that step.
    if (copy) {
        for (const auto& [field, value] : copied)
            if (field != QLatin1String("CAUnitNo")) set(field, value);
        set(QStringLiteral("CAUnitNo"), copied[2].second);
    } else {
        set(QStringLiteral("SquareManTypeNo"), QStringLiteral("WLDW"));
    }
    // A default party wins over one copied from the list, as it is set after it. AppendFor fills
    // it just before it runs the append action.
    if (!DefaultCAUnitNo.trimmed().isEmpty()) set(QStringLiteral("CAUnitNo"), DefaultCAUnitNo.trimmed());
}

// Returns true when the operation must stop, after telling the operator the group number. It
// judges the current row of the list, not the master, and lets the operation go on when there is
// no row or the row has no group.
bool TTBA004Form::refuseVerified(const QString& refusal)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const TField& group = datasetResult.FieldByName(QStringLiteral("InvVerifyNo"));
    if (group.IsNull() || group.AsString().trimmed().isEmpty()) return false;
    MessageBox(this, refusal + QStringLiteral("\n\r当前发票已被核销！(核销号：") + group.AsString().trimmed() + u')', captionHint(),
               MB_OK | MB_ICONINFORMATION);
    return true;
}

bool TTBA004Form::FormEditBefore()
{
    // Asked before the base class starts its own checks, so a verified invoice gets this message
    // first.
    if (refuseVerified(QStringLiteral("不能修改！"))) return false;
    return TvqBaseCustomizeTableForm::FormEditBefore();
}

bool TTBA004Form::FormDeleteBefore()
{
    // A deletion from the tab skips this test, because DeleteFromTab has the rule take the invoice
    // out of its group first.
    if (!m_fromTab && refuseVerified(QStringLiteral("不能删除！"))) return false;
    return TvqBaseCustomizeTableForm::FormDeleteBefore();
}

QString TTBA004Form::GetDeleteConfirmText() const
{
    // The tab has already put its own question in DeleteInvoice, so no second confirmation text is
    // supplied.
    return m_fromTab ? QString() : TvqBaseCustomizeTableForm::GetDeleteConfirmText();
}

void TTBA004Form::AppendFor(const TSourceBill& source)
{
    // A fresh row starts with the party type WLDW, so only a party of that type may serve as its
    // default.
    DefaultCAUnitNo = source.partyType == QLatin1String("WLDW") ? source.party : QString();
    if (!Action(QStringLiteral("actAppend"))->Execute()) return;
    if (TTBA004InputRule* rule = InvoiceRule()) {
        rule->SourceTable = source.table;
        rule->SourceBlNo = source.blNo;
    }
    // The type goes in before the party, for the same reason as in InitNewRecord. The whole open
    // amount is taken as untaxed with zero tax, and the handlers follow: 700.00 gives an InvSum of
    // 700.00 until the operator enters the tax.
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(value); };
    set("ComNo", source.company);
    set("SquareManTypeNo", source.partyType);
    set("CAUnitNo", source.party);
    set("UnTxSum", Variant(source.amount));
    set("Tax", Variant(Currency()));
    // Meant for this one append; left in place it would also be put into invoices entered by hand
    // later.
    DefaultCAUnitNo.clear();
}

bool TTBA004Form::DeleteFromTab(const QString& invoiceNo)
{
    // Narrows the list to this one invoice, since the deletion works on the list's current row. If
    // Locate then fails, the invoice is no longer there and nothing is deleted.
    Query(TSqlCondition().sql(QStringLiteral("BlNo = ")).value(invoiceNo.trimmed()).LiteralText());
    if (!datasetResult.Locate(QStringLiteral("BlNo"), Variant(invoiceNo.trimmed()))) return false;
    // Puts the flag back on every way out, an exception included, so that later deletions in the
    // form are again checked and confirmed.
    const QScopedValueRollback<bool> fromTab(m_fromTab, true);
    TTBA004InputRule* rule = InvoiceRule();
    if (rule) rule->UnlinkBeforeDelete = true;
    Delete();
    if (rule) rule->UnlinkBeforeDelete = false;
    // The operator or a check may have stopped the deletion, so the result is taken from
    // DeleteDone and not assumed.
    return DeleteDone;
}

void TTBA004Form::AfterBillSaved()
{
    TvqBaseCustomizeTableForm::AfterBillSaved();
    // Sent only for a form that has a target, as the detail tab's has, and after the base class
    // has finished its own work.
    if (NotifyTarget) emit InvoiceSaved(this);
}

void TTBA004Form::ShowOperateError(const std::exception& e)
{
    // Two invoices of one number saved at once: the unique index refused the second.
    if (checks::IsUniqueViolation(e) && datasetMaster.Active() && InvoiceRule() &&
        InvoiceRule()->InvoiceNumberTaken(datasetMaster.FieldByName(QStringLiteral("InvNo")).AsString().trimmed(),
                                          datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed())) {
        // A unique violation does not by itself say which value clashed. The number is therefore
        // looked up again with this invoice's own BlNo passed along, and this text appears only if
        // it proves taken.
        MessageBox(this, TTBA004InputRule::DuplicateNumberText(), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Every other error, including a unique violation on something other than the invoice number,
    // is shown in the base class's way.
    TvqBaseCustomizeTableForm::ShowOperateError(e);
}

TSqlCondition TTBA004Form::GetQueryCondition() const
{
    TSqlCondition c;
    // A number alone decides.
    if (const QString number = m_qBlNo->text().trimmed(); !number.isEmpty()) {
        // A condition that is true for every row, so that each later term can begin with AND
        // whether or not others precede it.
        c.sql(QStringLiteral("1=1"));
        AddContainsTerm(c, QStringLiteral("BlNo"), number);
        return c;
    }
    const QString group = m_qVerifyNo->text().trimmed();
    static const QRegularExpression whole(QStringLiteral("^-?\\d+$"));
    // Refuses text such as 12a with a message instead of running a query; -12 and 12 pass, and an
    // empty field is left out of the check.
    if (!group.isEmpty() && !whole.match(group).hasMatch()) throw Exception(QStringLiteral("发票核销号 必须为整数。"));
    c.sql(QStringLiteral("1=1"));
    // The group is a number in the database, so it is cast to text for the contains term.
    AddContainsTerm(c, QStringLiteral("CAST(InvVerifyNo AS VARCHAR(20))"), group);
    AddContainsTerm(c, QStringLiteral("InvNo"), m_qInvNo->text());
    AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    AddChoiceTerm(c, QStringLiteral("SquareManTypeNo"), m_qPartyType);
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), m_qParty);
    AddChoiceTerm(c, QStringLiteral("InvTypeNo"), m_qInvType);
    for (auto [edit, field] : {std::pair{m_qUnTxSum, "UnTxSum"}, {m_qTax, "Tax"}, {m_qInvSum, "InvSum"}}) {
        bool ok = false;
        // Text that is not a number, including an empty field, adds no term, whereas a typed 0
        // does ask for amounts of exactly zero.
        const double value = edit->text().trimmed().toDouble(&ok);
        if (ok) c.sql(QStringLiteral(" AND %1 = ").arg(QString::fromLatin1(field))).value(Variant(Currency::fromDouble(value)));
    }
    AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qMaker);
    if (m_qAccount->currentIndex() > 0) c.sql(QStringLiteral(" AND AccountState = ")).value(Variant(m_qAccount->currentIndex() - 1));
    // At most one of the two pairs holds days, because chooseDayPair empties and disables the
    // other.
    AddDayRangeTerm(c, QStringLiteral("MakeOutDt"), m_makeOutFrom, m_makeOutTo);
    AddDayRangeTerm(c, QStringLiteral("RecDt"), m_recFrom, m_recTo);
    return c;
}

} // namespace orvia::modules::purchasing
