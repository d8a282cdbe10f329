/*
 * Reports the payments and receipts of the group's companies over a range of days and, for keepers
 * of the total account, shows a strip of totals below the list. FormCreate settles once whether
 * the operator is such a keeper. Each run passes the condition checks, then SetQueryParams copies
 * the conditions into members, and AfterQuery feeds the same copies to a second procedure for the
 * strip. The copies keep list and totals on the same conditions even if the controls change in
 * between.
 */
#include "modules/cash/internal/TTCB017_ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/AccountBalances.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"ComNm", u"公司"},          {"YearMonth", u"年月"},    {"YearMonthDay", u"日"},      {"RecTime", u"制单时间"},  {"BeginSum", u"期初余额"}, {"GathSum", u"收款金额"},   {"PaySum", u"付款金额"},
    {"SurplusSum", u"期末余额"}, {"SquareManName", u"对方公司"}, {"BlNo", u"单据号"},  {"BlKindName", u"单据种类"}, {"EmpNm", u"制单人"},
    {"SquareDt", u"确认日期"}};

// Shows at least two decimals and at most four: 1234.5 becomes 1,234.50 and 1234.5678 becomes
// 1,234.5678.
QString amount(const Currency& c) { return formatFloat(QStringLiteral("#,##0.00##"), c.toDouble()); }

} // namespace

TTCB017_ReportForm::TTCB017_ReportForm(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TTCB017_ReportForm", "内部银行统计表", "RCB017;1", "TCB017");
    AddDateRange("起止日期:");
    QComNo = AddChooser("QComNo", "公司:", "TAF022", Rights::Companies);
    QComNo->setDisplayNullText(QStringLiteral("<全  部>"));
    auto* seen = new QHBoxLayout;
    UnGath = AddBox(*seen, "UnGath", "含未确认收款");
    UnPay = AddBox(*seen, "UnPay", "含未确认付款");
    ConditionRows()->addRow(QString(), seen);

    SumPanel = new QWidget(this);
    SumPanel->setObjectName(QStringLiteral("SumPanel"));
    auto* sums = new QHBoxLayout(SumPanel);
    // Adds a caption and an empty value label side by side and returns the value label, which
    // showTotals fills later.
    const auto label = [&](const char* name, const char* caption) {
        sums->addWidget(new QLabel(QString::fromUtf8(caption), SumPanel));
        auto* value = new QLabel(SumPanel);
        value->setObjectName(QString::fromLatin1(name));
        sums->addWidget(value);
        return value;
    };
    BeginSum = label("BeginSum", "期初余额(元)：");
    sums->addWidget(new QLabel(QStringLiteral("发生额(元)："), SumPanel));
    GetSum1 = label("GetSum1", "收款：");
    PaySum1 = label("PaySum1", "付款：");
    EndSum = label("EndSum", "期末余额(元)：");
    sums->addStretch(1);
    if (auto* column = qobject_cast<QVBoxLayout*>(layout())) column->addWidget(SumPanel);
    // Stays hidden until showTotals has figures to put in it.
    SumPanel->hide();
}

// Sets m_keeper, which goes to the server as @Keeper and decides whether the totals appear. Login
// 1 counts as a keeper without a lookup; anyone else must be listed in TAC010 for an account
// marked as the total account.
void TTCB017_ReportForm::FormCreate()
{
    TPurchaseReportForm::FormCreate();
    TvqDM* dm = DataModule();
    if (!dm) return;
    if (dm->LoginInfo.LoginID == 1) {
        m_keeper = true;
        return;
    }
    auto kept = bills::openRows(dm->DBConn,
                                QStringLiteral("SELECT EmpNo FROM TAC010 WHERE EmpNo = :Emp AND AccountNo IN (SELECT AccountNo FROM TAC009 WHERE TotalAccountMark = 1)"),
                                {{QStringLiteral("Emp"), Variant(dm->LoginInfo.HandlerNo.trimmed())}});
    m_keeper = !kept->IsEmpty();
}

void TTCB017_ReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "ComNo", "ComNm", u"公司", true);
    // SetQueryParams finds this item by its key to set @DivisionMonth, so the key must be the same
    // in both places.
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月", true);
    AddPlainItem(items, "YearMonthDayNo", "YearMonthDay", u"日");
}

// Receipts and payments can be summed, balances cannot. If one day opens at 100 and receives 50,
// the next opens at 150; adding the openings would give 250, money that was never there. The two
// balance columns therefore use variants of their own.
void TTCB017_ReportForm::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    list.Add<TDownBeginVariant>(QStringLiteral("BeginSum"), true);
    list.Add<TSumVariant>(QStringLiteral("GathSum"));
    list.Add<TSumVariant>(QStringLiteral("PaySum"));
    list.Add<TDownVariant>(QStringLiteral("SurplusSum"), QString(), true);
}

// The first failed check stops the run; the total account comes first because no choice of
// conditions can make up for its absence.
bool TTCB017_ReportForm::CheckQueryConditions()
{
    if (GetTotalAccountNo().isEmpty()) {
        MessageBox(this, QStringLiteral("没有设置总账户，无法制表！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!DaysGiven("日期不能为空！")) return false;
    return TPurchaseReportForm::CheckQueryConditions();
}

// Returns SQL text rather than plain keys: either a subselect over all companies or the chosen
// keys, each quoted as a literal and joined by commas.
QString TTCB017_ReportForm::CompanyList()
{
    // The chosen companies, else the operator's; every company while he is not limited (the server limits him again).
    const QStringList companies = Keys(*QComNo);
    if (companies.isEmpty()) return QStringLiteral("SELECT ComNo FROM TAF022");
    QStringList quoted;
    for (const QString& c : companies) quoted << sql::quotedLiteral(c);
    return quoted.join(u',');
}

// An empty run sends "/" as the company list and turns every flag off, but still takes the dates
// from the pickers. AfterQuery recognises such a run by that "/".
void TTCB017_ReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    bool byMonth = false;
    if (const TSelectItem* item = GroupItems.Find(QStringLiteral("YearMonthNo")); item && item->Selected()) byMonth = true;
    m_from = DateTimePickerFrom->value();
    m_to = DateTimePickerTo->value();
    m_companies = emptyRun ? QStringLiteral("/") : CompanyList();
    m_unGath = !emptyRun && UnGath->isChecked();
    m_unPay = !emptyRun && UnPay->isChecked();
    const auto set = [&params](const char* name, const Variant& value) { params.ParamByName(QString::fromLatin1(name)).SetValue(value); };
    set("@DateFrom", m_from);
    set("@DateTo", m_to);
    set("@ComNoList", m_companies);
    set("@DivisionMonth", !emptyRun && byMonth);
    set("@ConUnGath", m_unGath);
    set("@ConUnPay", m_unPay);
    set("@Keeper", !emptyRun && m_keeper);
}

void TTCB017_ReportForm::AfterQuery(TDataSet& result)
{
    TPurchaseReportForm::AfterQuery(result);
    // Hiding matters after an earlier run, whose totals would otherwise remain under a list they
    // do not belong to.
    if (!m_keeper || m_companies == u"/") {
        SumPanel->hide();
        return;
    }
    showTotals();
}

void TTCB017_ReportForm::showTotals()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    TADOStoredProc proc;
    proc.SetConnection(&dm->DBConn);
    proc.SetProcedureName(QStringLiteral("RCB017_Sum;1"));
    // Loads the procedure's parameter list from the server, so that the names set below can be
    // found.
    proc.Parameters().Refresh();
    // The strip covers the whole period, so the division by month is off whatever the grouping;
    // only keepers get this far, hence the fixed @Keeper.
    for (const auto& [name, value] : {std::pair{"@DateFrom", m_from}, {"@DateTo", m_to}, {"@ComNoList", Variant(m_companies)},
                                      {"@DivisionMonth", Variant(false)}, {"@ConUnGath", Variant(m_unGath)}, {"@ConUnPay", Variant(m_unPay)},
                                      {"@Keeper", Variant(true)}})
        proc.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value);
    proc.Open();
    if (proc.IsEmpty()) {
        SumPanel->hide();
        return;
    }
    const auto sum = [&proc](const char* f) { return proc.FieldByName(QString::fromLatin1(f)).AsCurrency(); };
    // With an opening of 1000, receipts of 300 confirmed and 50 unconfirmed, and payments of 200
    // and 20, the closing balance is 1000 + 300 + 50 - 200 - 20 = 1130.
    const Currency begin = sum("BeginSum"), gath = sum("AffirmGathSum"), unGath = sum("UnAffirmGathSum"), pay = sum("AffirmPaySum"),
                   unPay = sum("UnaffirmPaySum");
    BeginSum->setText(amount(begin));
    GetSum1->setText(amount(gath) + QStringLiteral("（已确认） ") + amount(unGath) + QStringLiteral("（未确认）"));
    PaySum1->setText(amount(pay) + QStringLiteral("（已确认） ") + amount(unPay) + QStringLiteral("（未确认）"));
    // Unconfirmed sums count here whatever the boxes say.
    EndSum->setText(amount(begin + gath + unGath - pay - unPay));
    SumPanel->show();
}

} // namespace orvia::modules::cash
