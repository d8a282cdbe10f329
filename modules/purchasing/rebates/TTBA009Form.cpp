/*
 * Lets a user enter, list and query bills that transfer a company's purchase rebates out by month.
 * Describe gives the base form the table, list view and fields, and the constructor adds the input
 * and query controls. Opening the master dataset links change handlers to TxSum, ComNo and
 * OperationDt, which preview the tax, warn of a month already used and refresh the balance.
 * FormEditBefore keeps the date a bill had, which CheckBeforePost needs later for its closed-month
 * test. The rule made by CreateRule works on the same datasets and computes the stored tax split
 * again at save.
 */
#include "modules/purchasing/rebates/TTBA009Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/rebates/TTBA009InputRule.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace orvia::modules::purchasing {

namespace {

const QString Kind = QStringLiteral("TBA009");

const FieldCaption Captions[] = {
    {"BlNo", "单据号码"}, {"OperationDt", "年月"}, {"ComNo", "公司"}, {"ComNm", "公司"}, {"RecDt", "制单日期"},
    {"RecManNo", "制单人"}, {"RecManNm", "制单人"}, {"TxSum", "含税金额"}, {"Taxrate", "税率"}, {"UnTxSum", "未税金额"},
    {"Tax", "税额"}, {"BlActStateName", "活动状态"}, {"BlProcStateName", "单据状态"}, {"Memo", "备注"},
    {"CheckStateName", "审批状态"}};

// The fixed English locale gives the same text on any machine: 1234.5 becomes "1,234.50", matching
// the "#,##0.00" format of the money fields.
QString moneyText(const Currency& value) { return QLocale(QLocale::English).toString(value.toDouble(), 'f', 2); }

// A null field gives an invalid QDate, which callers test with isValid() before they use the day.
QDate dayOf(const TField& f) { return f.IsNull() ? QDate() : f.AsDateTime().toQDateTime().date(); }

} // namespace

// Edits go to the table TBA009, while the list reads VBA009. BlNo serves both as key and as bill
// number, and the bill has no detail dataset.
TBillFormDescriptor TTBA009Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.KeyField = d.BillNoField = QStringLiteral("BlNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBA009"),
                QStringLiteral("BlNo,BlKindNo,BlProcStateNo,BlActStateNo,OperationDt,YearMonth,ComNo,RecDt,RecManNo,Memo,TxSum,Taxrate,"
                               "UnTxSum,Tax"),
                QStringLiteral("BlNo")};
    d.Result = {QStringLiteral("VBA009"), QStringLiteral("SELECT * FROM VBA009"), {}, QStringLiteral("OperationDt")};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")}};
    d.MoneyFields = {QStringLiteral("TxSum"), QStringLiteral("UnTxSum"), QStringLiteral("Tax")};
    return d;
}

TTBA009Form::TTBA009Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBA009Form"));
    setWindowTitle(QStringLiteral("进货返款转出单"));
    // The cast is unchecked, so the base form must have given this panel a QFormLayout. The rows
    // are added in the order they are to appear.
    auto* rows = static_cast<QFormLayout*>(panSingleTable()->layout());
    MasterLookup(QStringLiteral("ComNo"), QStringLiteral("TAF022"), QStringLiteral("公司:"));
    auto* month = new TDBDateEdit(panSingleTable());
    month->setObjectName(QStringLiteral("wwDBDateTimePicker2"));
    // Only the display is cut to the month. The field still holds a full date, which the rule
    // reduces to "yyyyMM" when the bill is saved.
    month->setDisplayFormat(QStringLiteral("yyyy-MM"));
    month->setDataSource(DataSourceMaster());
    month->setDataField(QStringLiteral("OperationDt"));
    rows->addRow(QStringLiteral("年月:"), month);
    // Bound to no field: refreshBalance writes its text, so it has to be called whenever the
    // company may have changed.
    m_balance = new QLineEdit(panSingleTable());
    m_balance->setObjectName(QStringLiteral("wwDBEdit2"));
    m_balance->setReadOnly(true);
    rows->addRow(QStringLiteral("结存返款:"), m_balance);
    MasterEdit(QStringLiteral("TxSum"), QStringLiteral("含税金额:"));
    // Read-only because code supplies values here: previewTax writes the rate, untaxed amount and
    // tax, and InitNewRecord sets the maker and the date made. Typed figures for the split would
    // be overwritten by the rule at save.
    for (const auto& [field, caption] : {std::pair{"Taxrate", "税率:"}, {"UnTxSum", "未税金额:"}, {"Tax", "税额:"}, {"BlNo", "单据号码:"},
                                         {"RecDt", "制单日期:"}, {"RecManNo", "制单人:"}})
        MasterEdit(QString::fromLatin1(field), QString::fromUtf8(caption))->setReadOnly(true);
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注:"));

    auto* host = new QWidget(panCondition());
    host->setObjectName(QStringLiteral("panConditionEdits"));
    auto* conditions = new QFormLayout(host);
    // The query panel may come with a layout or without one; a second layout cannot be installed
    // on a widget that already has one, so an existing one is reused.
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(host);
    else (new QVBoxLayout(panCondition()))->addWidget(host);
    m_qCom = AddLookupRow(*conditions, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qBlNo = AddTextRow(*conditions, QStringLiteral("单据号:"), QStringLiteral("wwDBEdit7"));
    const TDayRangeEdits months = AddDayRangeRow(*conditions, QStringLiteral("起止年月:"), QStringLiteral("DateTimeFrom"),
                                                 QStringLiteral("DateTimeTo"), DataModule() ? &DataModule()->DBConn : nullptr);
    m_qFrom = months.from;
    m_qTo = months.to;
    // The edits still hold whole dates; GetQueryCondition widens them to full months.
    for (TDateEdit* edit : {m_qFrom, m_qTo}) edit->setDisplayFormat(QStringLiteral("yyyy-MM"));
    m_qMaker = AddLookupRow(*conditions, QStringLiteral("制单人:"), QStringLiteral("RecManNo1"), QStringLiteral("TAF074"));
    m_qApproval = new QComboBox(host);
    m_qApproval->setObjectName(QStringLiteral("SPRGroup"));
    // The order matters: GetQueryCondition goes by index, where 1 is approved, 2 is not approved
    // and 0 adds no condition.
    m_qApproval->addItems({QStringLiteral("全部"), QStringLiteral("已审批"), QStringLiteral("未审批")});
    conditions->addRow(QStringLiteral("审批状态:"), m_qApproval);
    // Read once for the life of the form. While the function is off, previewTax works with a rate
    // of 0 and does not look up the company.
    m_taxOfCompany = DataModule() && IsFunctionInUse(QStringLiteral("90"), &DataModule()->DBConn);
}

// The handlers capture `this` and hang on fields of a dataset that belongs to the base class, so
// they are let go before this part of the form is destroyed.
TTBA009Form::~TTBA009Form() { m_links.clear(); }

// The rule gets pointers to the form's own datasets, so it must not outlive the form. Without a
// data module there is no connection to give it, hence the exception.
std::unique_ptr<TRule> TTBA009Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTBA009InputRule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

// Captions and money formats are applied to whichever dataset opens, the list included; the
// handlers below belong to the master alone.
void TTBA009Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    LabelUnnamedFields(dataSet, Captions);
    for (const char* money : {"TxSum", "UnTxSum", "Tax"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(money))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    if (&dataSet != &datasetMaster) return;
    // The links of an earlier opening are dropped first, so that reopening the master does not
    // leave two sets of handlers running for one change.
    m_links.clear();
    m_links.push_back(datasetMaster.FieldByName(QStringLiteral("TxSum")).OnChange.connect([this](TField&) { previewTax(); }));
    m_links.push_back(datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) {
        previewTax();
        warnTakenMonth();
        refreshBalance();
    }));
    m_links.push_back(datasetMaster.FieldByName(QStringLiteral("OperationDt")).OnChange.connect([this](TField&) { warnTakenMonth(); }));
}

// Taken 1000, returned 200 and transferred out 300 leaves 500. COALESCE makes a company without
// bills count as 0, and a SELECT without FROM gives exactly one row, so the fields can be read
// without an emptiness test. The result can be negative. Only stored bills count: an amount still
// being typed is not yet deducted, and a bill being edited counts with its saved amount.
Currency TTBA009Form::CompanyBalance(const QString& company)
{
    if (!DataModule() || company.isEmpty()) return {};
    // The rebates taken on receipts, less those returns gave back and those transferred out, over every date.
    auto sums = bills::openRows(
        DataModule()->DBConn,
        QStringLiteral("SELECT (SELECT COALESCE(SUM(TxSum), 0) FROM VBC021 WHERE BlKindNo = 'TBC001' AND ComNo = :A) AS Taken, "
                       "(SELECT COALESCE(SUM(TxSum), 0) FROM VBC021 WHERE BlKindNo = 'TBC001_2' AND ComNo = :B) AS Returned, "
                       "(SELECT COALESCE(SUM(TxSum), 0) FROM TBA009 WHERE ComNo = :C) AS TransferredOut"),
        {{QStringLiteral("A"), company}, {QStringLiteral("B"), company}, {QStringLiteral("C"), company}});
    return sums->Fields(0).AsCurrency() - sums->Fields(1).AsCurrency() - sums->Fields(2).AsCurrency();
}

void TTBA009Form::refreshBalance()
{
    if (!m_balance || !datasetMaster.Active()) return;
    // An empty dataset in browse state has no current record and so no company. During an insert
    // into an empty dataset there is one, and its ComNo is read.
    const QString company = datasetMaster.IsEmpty() && datasetMaster.State() == dsBrowse
                                ? QString()
                                : datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    m_balance->setText(company.isEmpty() ? QString() : moneyText(CompanyBalance(company)));
}

// The base form calls this as its state changes, which keeps the balance in step with the bill
// shown. Each call with a company runs the balance query again.
void TTBA009Form::RefreshActionStates()
{
    TvqBaseCustomizeTableForm::RefreshActionStates();
    refreshBalance();
}

bool TTBA009Form::FormEditBefore()
{
    if (!TvqBaseCustomizeTableForm::FormEditBefore()) return false;
    // Taken after the base form has agreed to the edit and before the user can change anything,
    // since CheckBeforePost compares the new date with this one.
    m_dayBeforeEdit = datasetMaster.Active() && !datasetMaster.IsEmpty() ? datasetMaster.FieldByName(QStringLiteral("OperationDt")).AsDateTime()
                                                                         : DateTime();
    refreshBalance();
    return true;
}

// Runs on changes of TxSum and ComNo but writes only Taxrate, UnTxSum and Tax, which have no
// handlers here, so it does not trigger itself. The fields can be written only in edit or insert
// state, hence the second test.
void TTBA009Form::previewTax()
{
    if ((GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) || !DataModule()) return;
    if (datasetMaster.State() != dsEdit && datasetMaster.State() != dsInsert) return;
    const QString company = datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    if (company.isEmpty()) return;
    double rate = 0.0;
    if (m_taxOfCompany) {
        auto read = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT Taxrate FROM TAF022 WHERE ComNo = :Com"),
                                    {{QStringLiteral("Com"), company}});
        // An unknown company or one without a rate clears the rate and tells the user, and no
        // split is worked out.
        if (read->IsEmpty() || read->Fields(0).IsNull()) {
            datasetMaster.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant::null());
            MessageBox(this, GetPhrase(8148), GetPhrase(7008) + QStringLiteral("(8148)"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        rate = read->Fields(0).AsFloat();
    }
    datasetMaster.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant(rate));
    const TField& amount = datasetMaster.FieldByName(QStringLiteral("TxSum"));
    if (amount.IsNull()) return;
    // The amount includes tax: 113 at a rate of 0.13 gives 113 / 1.13 = 100 untaxed and 13 tax.
    // Taking the tax as the difference makes the two parts add up to the amount despite rounding.
    const Currency untaxed = Currency::fromDouble(amount.AsCurrency().toDouble() / (rate + 1.0));
    datasetMaster.FieldByName(QStringLiteral("UnTxSum")).SetAsCurrency(untaxed);
    datasetMaster.FieldByName(QStringLiteral("Tax")).SetAsCurrency(amount.AsCurrency() - untaxed);
}

void TTBA009Form::warnTakenMonth()
{
    // Only a bill being changed is warned here; a new one is refused by the rule when saved.
    if (GetFormState() != FormStates::Edit || !DataModule()) return;
    const QString company = datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    const QDate day = dayOf(datasetMaster.FieldByName(QStringLiteral("OperationDt")));
    // While the company or the date is still missing there is no month to look up; the handler
    // runs again when the other field is filled.
    if (company.isEmpty() || !day.isValid()) return;
    // The bill's own number is passed so that it does not count as its own duplicate. A date of
    // 2024-03-15 is looked up as "202403". This only informs the user and leaves the change in
    // place.
    if (TTBA009InputRule::MonthTaken(DataModule()->DBConn, company, day.toString(QStringLiteral("yyyyMM")),
                                     datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed()))
        MessageBox(this, TTBA009InputRule::TakenMonthText(), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
}

void TTBA009Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The company of the listed bill, while it is in use.
    QString company;
    if (datasetResult.Active() && !datasetResult.IsEmpty()) {
        const QString listed = datasetResult.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
        auto inUse = bills::openRows(dm->DBConn, QStringLiteral("SELECT ComNo FROM TAF022 WHERE ComNo = :Com AND StopUseState = 1"),
                                     {{QStringLiteral("Com"), listed}});
        // If the listed company is out of use, or nothing is listed, the company stays blank for
        // the user to choose and the date falls back to today's.
        if (!inUse->IsEmpty()) company = listed;
    }
    // The month after the company's latest bill, else today's.
    QDate day = BusinessClock::currentDate();
    if (!company.isEmpty()) {
        auto latest = bills::openRows(dm->DBConn, QStringLiteral("SELECT MAX(OperationDt) FROM TBA009 WHERE ComNo = :Com"),
                                      {{QStringLiteral("Com"), company}});
        // addMonths keeps the day where it can and otherwise takes the month's last day:
        // 2024-01-31 becomes 2024-02-29, so no month is skipped.
        if (const QDate last = dayOf(latest->Fields(0)); last.isValid()) day = last.addMonths(1);
    }
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(value); };
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    set("OperationDt", Variant(DateTime::fromQDate(day)));
    set("RecManNo", me.isEmpty() ? Variant::null() : Variant(me));
    set("RecDt", Variant(DateTime::fromQDate(GetServerDateTime(&dm->DBConn).date())));
    set("BlKindNo", Kind);
    set("BlProcStateNo", QStringLiteral("STA"));
    set("BlActStateNo", QStringLiteral("Active"));
    set("TxSum", Variant::null());
    // Set last, so that the ComNo handlers find the date and the cleared amount already in place.
    if (!company.isEmpty()) set("ComNo", company);
}

bool TTBA009Form::CheckBeforePost()
{
    if (DataModule()) {
        // Not into a month the company's business has closed.
        const QString company = datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
        const DateTime day = datasetMaster.FieldByName(QStringLiteral("OperationDt")).AsDateTime();
        // A new bill is tested by its own date alone; a changed one is also compared with the date
        // it had before editing, kept by FormEditBefore. The outcome counts only when both company
        // and date are given, as the test below shows; missing values are left to the checks that
        // follow.
        const bool closed = GetFormState() == FormStates::Append
                                ? !checks::IsAfterCheckoutMonth(QStringLiteral("SETTLEACCOUNT"), company, day, &DataModule()->DBConn)
                                : checks::GetCheckoutCompareState(QStringLiteral("SETTLEACCOUNT"), company, day, m_dayBeforeEdit,
                                                                  &DataModule()->DBConn) == 3;
        if (!company.isEmpty() && !datasetMaster.FieldByName(QStringLiteral("OperationDt")).IsNull() && closed) {
            MessageBox(this, QStringLiteral("业务日期不能小于结账日期！！！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    return TvqBaseCustomizeTableForm::CheckBeforePost();
}

TSqlCondition TTBA009Form::GetQueryCondition() const
{
    TSqlCondition c;
    // A neutral first term, so that each later one can start with AND whether or not the others
    // are present.
    c.sql(QStringLiteral("1=1"));
    AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    AddContainsTerm(c, QStringLiteral("BlNo"), m_qBlNo->text());
    AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qMaker);
    // Whole months: from the first day of the first to the first day after the last.
    const QDate from = m_qFrom->isEmpty() ? QDate() : QDate(m_qFrom->date().year(), m_qFrom->date().month(), 1);
    const QDate to = m_qTo->isEmpty() ? QDate() : QDate(m_qTo->date().year(), m_qTo->date().month(), 1);
    if (from.isValid() && to.isValid() && to < from) throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    if (from.isValid()) c.sql(QStringLiteral(" AND OperationDt2 >= ")).value(Variant(DateTime::fromQDate(from)));
    if (to.isValid()) c.sql(QStringLiteral(" AND OperationDt2 < ")).value(Variant(DateTime::fromQDate(to.addMonths(1))));
    if (m_qApproval->currentIndex() == 1) c.sql(QStringLiteral(" AND BlProcStateNo <> 'STA' AND BlProcStateNo <> 'INS'"));
    if (m_qApproval->currentIndex() == 2) c.sql(QStringLiteral(" AND BlProcStateNo IN ('STA', 'INS')"));
    return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
}

} // namespace orvia::modules::purchasing
