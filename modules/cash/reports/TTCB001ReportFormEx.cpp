/*
 * Collects the conditions of the account balance table and passes them to its query as named
 * parameters instead of a condition text. Pairs of opposite boxes choose the currency basis and
 * the view of merged and split bills, while company, account type and currency narrow the accounts
 * offered. CheckQueryConditions refuses a run without days, or by foreign currency without a
 * currency chosen. SetQueryParams turns the controls into values, with neutral ones for an empty
 * run. ShowRelatedSums labels the receipts and payments and shows or hides their inside and
 * outside parts, on showing the form, after a query and on a click.
 */
#include "modules/cash/reports/TTCB001ReportFormEx.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>

namespace orvia::modules::cash {

namespace {

// ShowRelatedSums replaces the headings of the receipt and payment amounts: GathSumIn starts as
// 对内收款 and becomes 收款金额|对内收款.
const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"}, {"AccountTypeName", u"账户类型"}, {"AccountName", u"账户"}, {"SquareDt", u"结算日期"}, {"BeginSum", u"期初余额"},
    {"GathSum", u"收款金额"}, {"GathSumIn", u"对内收款"}, {"GathSumOut", u"对外收款"}, {"PaySum", u"付款金额"}, {"PaySumIn", u"对内付款"},
    {"PaySumOut", u"对外付款"}, {"SurplusSum", u"期末余额"}, {"SquareTypeName", u"结算方式"}, {"BlKindName", u"单据种类"},
    {"GathPayTypeName", u"收付种类"}, {"SquareManTypeName", u"结算人类型"}, {"SquareManName", u"结算人"}, {"SquareManTempName", u"临时结算人"},
    {"BlNo", u"单据号码"}, {"OperationDeptName", u"部门"}, {"OperationEmpName", u"经办人"}, {"AffirmDt", u"确认日期"}, {"SquareNo", u"结算编号"},
    {"Memo", u"摘要"}, {"MoneyGathPayTypeName", u"资金收付类型"}};

// The function that brings account types into the fund reports.
const QString AccountTypesFunction = QStringLiteral("114");

// The codes 01 and 02 give '01','02'. No codes give an empty text, which is no valid SQL list, so
// callers check for that first or pass a single code.
QString quoted(const QStringList& codes)
{
    QStringList out;
    for (const QString& c : codes) out << sql::quotedLiteral(c);
    return out.join(u',');
}

// Two boxes of which exactly one is checked.
void makeOpposite(QCheckBox& a, QCheckBox& b, const std::function<void()>& changed = {})
{
    // setChecked sends no clicked signal, so the two handlers do not set each other off.
    // Unchecking one box checks the other, and `changed` runs once both are settled. It is
    // captured by copy because the parameter is gone by the time of a click.
    QObject::connect(&a, &QCheckBox::clicked, &b, [&a, &b, changed] {
        b.setChecked(!a.isChecked());
        if (changed) changed();
    });
    QObject::connect(&b, &QCheckBox::clicked, &a, [&a, &b, changed] {
        a.setChecked(!b.isChecked());
        if (changed) changed();
    });
}

} // namespace

TTCB001ReportFormEx::TTCB001ReportFormEx(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TTCB001ReportFormEx", "账户余额表", "RCB001_1_Ex;1", "TCB001");
    AddDateRange("起止日期:");
    auto* currency = new QHBoxLayout;
    BBCheck = AddBox(*currency, "BBCheck", "按本币统计");
    WBCheck = AddBox(*currency, "WBCheck", "按外币统计");
    // Checking a box in code does not run currencyChanged, so the currency chooser is disabled by
    // hand below to match.
    BBCheck->setChecked(true);
    ConditionRows()->addRow(QString(), currency);
    MoneyKindNo = AddChooser("MoneyKindNo", "币种:", "TAC062");
    MoneyKindNo->setDisplayNullText(QString());
    MoneyKindNo->setEnabled(false);
    qComNo = AddChooser("qComNo", "公司:", "TAF022_All", Rights::Companies);
    qAccountTypeNo = AddChooser("qAccountTypeNo", "账户类型:", "TAC011");
    qAccountNo = AddChooser("qAccountNo", "账户:", "TAC009_AccType");
    auto* seen = new QHBoxLayout;
    // These two are independent of each other; the four boxes after them form two opposite pairs.
    UnGath = AddBox(*seen, "UnGath", "含未确认收款");
    UnPay = AddBox(*seen, "UnPay", "含未确认付款");
    UnUnite = AddBox(*seen, "UnUnite", "合并前");
    Unite = AddBox(*seen, "Unite", "合并后");
    UnSplit = AddBox(*seen, "UnSplit", "拆分前");
    Split = AddBox(*seen, "Split", "拆分后");
    // Each pair needs one box checked from the start, since makeOpposite only acts on clicks.
    UnUnite->setChecked(true);
    UnSplit->setChecked(true);
    ConditionRows()->addRow(QStringLiteral("查看:"), seen);
    qShowDetailSum = AddRefreshBox("qShowDetailSum", "显示关联");
    qShowDetailSum->setChecked(false);
    qShowDetailSum->setToolTip(QStringLiteral("是否显示对内、对外收/付款金额"));
    connect(qShowDetailSum, &QCheckBox::clicked, this, [this] { ShowRelatedSums(); });

    // Runs after both currency boxes are settled. Local currency empties the currency chooser as
    // well as disabling it, and either way the chosen accounts go, as they may not be kept in the
    // new currency.
    const auto currencyChanged = [this] {
        MoneyKindNo->setEnabled(WBCheck->isChecked());
        if (BBCheck->isChecked()) MoneyKindNo->SetValue(QString());
        qAccountNo->SetValue(QString());
    };
    makeOpposite(*BBCheck, *WBCheck, currencyChanged);
    makeOpposite(*UnUnite, *Unite);
    makeOpposite(*UnSplit, *Split);
    // Another company or currency leaves the accounts chosen for the last
    // one; the accounts offered follow the companies, types and currency.
    for (TvqLookUpComboBox2* chooser : {qComNo, MoneyKindNo, qAccountTypeNo})
        connect(chooser, &TvqLookUpComboBox2::VQOnChange, this, [this, chooser] {
            // A change of account type alone narrows the list but leaves the accounts already
            // chosen.
            if (chooser != qAccountTypeNo) qAccountNo->SetValue(QString());
            FilterAccounts();
        });
}

void TTCB001ReportFormEx::FormCreate()
{
    TPurchaseReportForm::FormCreate();
    // Sets the first filter, as the choosers' handlers only run on a change.
    FilterAccounts();
}

void TTCB001ReportFormEx::FilterAccounts()
{
    const QString filter = AccountFilter();
    qAccountNo->setFilter(filter);
    // An empty filter means no narrowing, so filtering is switched off.
    qAccountNo->setFiltered(!filter.isEmpty());
}

void TTCB001ReportFormEx::FormShow()
{
    TPurchaseReportForm::FormShow();
    ShowRelatedSums();
}

void TTCB001ReportFormEx::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司");
    TvqDM* dm = DataModule();
    if (IsFunctionInUse(AccountTypesFunction, dm ? &dm->DBConn : nullptr)) AddPlainItem(items, "AccountTypeNo", "AccountTypeName", u"账户类型");
    // The balances are those of accounts, so this is the one item marked Fixed.
    AddPlainItem(items, "AccountNo", "AccountName", u"账户", true).Fixed = true;
    // SetQueryParams looks up this item and the next by their field names to set @ByMonth, so a
    // new name has to go there too.
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "YearMonthDayNo", "YearMonthDay", u"日");
}

// Receipts and payments add up over the rows, but balances do not. An account that opens at 100,
// takes in 50 and next day pays out 30 opens its days at 100 and 150; their sum of 250 is a
// balance it never had. BeginSum and SurplusSum therefore use other variants than TSumVariant.
void TTCB001ReportFormEx::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    list.Add<TDownBeginVariant>(QStringLiteral("BeginSum"), true);
    list.Add<TSumVariant>(QStringLiteral("GathSum"));
    list.Add<TSumVariant>(QStringLiteral("PaySum"));
    for (const char* carried : {"SurplusSum", "GathSumIn", "GathSumOut", "PaySumIn", "PaySumOut"})
        list.Add<TDownVariant>(QString::fromLatin1(carried), QString(), true);
}

bool TTCB001ReportFormEx::CheckQueryConditions()
{
    if (!DaysGiven("日期不能为空！")) return false;
    // Amounts in different currencies can't be put into one balance, so a foreign run needs
    // exactly one.
    if (WBCheck->isChecked() && MoneyKindNo->Value().trimmed().isEmpty()) {
        MessageBox(this, QStringLiteral("按外币统计时,需要选择一个币种！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TPurchaseReportForm::CheckQueryConditions();
}

// Either result can stand inside the brackets of an IN: quoted codes, or a subquery over TAF022
// when no company is chosen.
QString TTCB001ReportFormEx::CompanyList()
{
    const QStringList companies = Keys(*qComNo);
    return companies.isEmpty() ? QStringLiteral("SELECT ComNo FROM TAF022") : quoted(companies);
}

// Accounts chosen by hand win, and the types are then not looked at. Otherwise the accounts of the
// chosen types are listed, or of all types if none is chosen. Company and currency play no part
// here, as they go to the query as parameters of their own.
QString TTCB001ReportFormEx::AccountList()
{
    if (const QStringList chosen = Keys(*qAccountNo); !chosen.isEmpty()) return quoted(chosen);
    // An empty code first, so that the list is never empty.
    QString list = sql::quotedLiteral(QString());
    TvqDM* dm = DataModule();
    if (!dm) return list;
    const QStringList types = Keys(*qAccountTypeNo);
    TADODataSet accounts;
    accounts.SetConnection(&dm->DBConn);
    accounts.SetCommandText(QStringLiteral("SELECT AccountNo, AccountTypeNo FROM TAC009 ORDER BY AccountNo"));
    accounts.Open();
    // With type 01 chosen, an account A1 of type 01 and an account A2 of type 02, only 'A1' is
    // added after the first code. The type is trimmed so that padding in the column does not spoil
    // the comparison.
    for (accounts.First(); !accounts.Eof(); accounts.Next())
        if (types.isEmpty() || types.contains(accounts.Fields(1).AsString().trimmed()))
            list += QStringLiteral(",") + quoted({accounts.Fields(0).AsString().trimmed()});
    return list;
}

// Companies and types together give one term for each pair, so 2 companies and 3 types make 6
// terms joined by OR. With only one of the two chosen, the other loop adds nothing.
QString TTCB001ReportFormEx::AccountFilter()
{
    const QStringList companies = Keys(*qComNo), types = Keys(*qAccountTypeNo);
    QStringList terms;
    if (!companies.isEmpty() && !types.isEmpty()) {
        for (const QString& c : companies)
            for (const QString& t : types) terms << QStringLiteral("(ComNo = %1 AND AccountTypeNo = %2)").arg(quoted({c}), quoted({t}));
    } else {
        for (const QString& c : companies) terms << QStringLiteral("(ComNo = %1)").arg(quoted({c}));
        for (const QString& t : types) terms << QStringLiteral("(AccountTypeNo = %1)").arg(quoted({t}));
    }
    QString filter = terms.join(QStringLiteral(" OR "));
    if (WBCheck->isChecked() && !MoneyKindNo->Value().trimmed().isEmpty()) {
        const QString currency = QStringLiteral("MoneyKindNo=%1").arg(quoted({MoneyKindNo->Value().trimmed()}));
        // AND binds tighter than OR, so without the brackets the currency would hold for the last
        // term only.
        filter = filter.isEmpty() ? currency : QStringLiteral("(%1) and %2").arg(filter, currency);
    }
    return filter;
}

// An empty run gets fixed values for everything but the days, so neither list is built and no
// account is read. @United and @Split are the reverse of the boxes they read: UnUnite checked
// sends false. Reading one box of each pair is enough because makeOpposite keeps the other its
// opposite.
void TTCB001ReportFormEx::SetQueryParams(TParameters& params, bool emptyRun)
{
    const auto set = [&params](const char* name, const Variant& value) { params.ParamByName(QString::fromLatin1(name)).SetValue(value); };
    set("@FromDate", DateTimePickerFrom->value());
    set("@ToDate", DateTimePickerTo->value());
    bool byMonth = false;
    // Choosing either the month or the day sets the flag; a day grouping has no parameter of its
    // own.
    for (const char* field : {"YearMonthNo", "YearMonthDayNo"})
        if (const TSelectItem* item = GroupItems.Find(QString::fromLatin1(field)); item && item->Selected()) byMonth = true;
    set("@ComList", emptyRun ? QStringLiteral("/") : CompanyList());
    set("@AccountList", emptyRun ? QString() : AccountList());
    set("@ByMonth", !emptyRun && byMonth);
    set("@UnGath", !emptyRun && UnGath->isChecked());
    set("@UnPay", !emptyRun && UnPay->isChecked());
    set("@Foreign", !emptyRun && WBCheck->isChecked());
    set("@MoneyKindNo", emptyRun ? QString() : MoneyKindNo->Value().trimmed());
    set("@United", emptyRun || !UnUnite->isChecked());
    set("@Split", emptyRun || !UnSplit->isChecked());
}

void TTCB001ReportFormEx::AfterQuery(TDataSet& result)
{
    TPurchaseReportForm::AfterQuery(result);
    ShowRelatedSums();
}

void TTCB001ReportFormEx::ShowRelatedSums()
{
    const bool shown = qShowDetailSum->isChecked();
    TDataSet& rows = ResultDataset;
    // A field not in the result is passed over, so this can also run from FormShow. GathSum and
    // PaySum pass no visibility and keep theirs.
    const auto label = [&rows](const char* field, const char* caption, std::optional<bool> visible = std::nullopt) {
        if (TField* f = rows.FindField(QString::fromLatin1(field))) {
            f->SetDisplayLabel(QString::fromUtf8(caption));
            if (visible) f->SetVisible(*visible);
        }
    };
    label("GathSum", shown ? "收款金额|总收款" : "收款金额");
    label("PaySum", shown ? "付款金额|总付款" : "付款金额");
    // The parts keep the caption with the bar even while hidden, as only their visibility depends
    // on the box.
    label("GathSumIn", "收款金额|对内收款", shown);
    label("GathSumOut", "收款金额|对外收款", shown);
    label("PaySumIn", "付款金额|对内付款", shown);
    label("PaySumOut", "付款金额|对外付款", shown);
    ApplyColumnVisibility();
}

} // namespace orvia::modules::cash
