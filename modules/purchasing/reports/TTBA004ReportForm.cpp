/*
 * Builds a payables report from the first day of the cut-off month to the cut-off day, driven by
 * query parameters instead of condition text. The hidden start date follows the visible end date,
 * and a choice left blank is sent as the wildcard "%". Once rows are loaded, CalcTotals filters
 * them by settlement state, totals them and then drops groups that come to zero. The balance shown
 * on a bill is worked out for display only, while the stored amount is what gets summed.
 */
#include "modules/purchasing/reports/TTBA004ReportForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/TreeFilters.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Edits.h"
#include "protocol/TParameters.h"

#include <QCheckBox>

namespace orvia::modules::purchasing {

namespace {

const std::vector<sales::TOrderLinesReportForm::TColumn> Columns = {
    {"OperationDt", u"业务日期"}, {"BlNo", u"单据号码"}, {"ComNm", u"公司"}, {"SquareManNo", u"结算人内码"},
    {"SquareManCode", u"结算人编码"}, {"CAUnitNm", u"结算人"}, {"BlKindName", u"单据种类"}, {"InvVerifyNo", u"发票核销号"},
    {"StartMoney", u"期初余额"}, {"BrMoney", u"应付金额"}, {"RtMoney", u"已付金额"}, {"EndMoney", u"余额"},
    {"MoneyVerifyNo", u"款核销号"}, {"KJF", u"款结否"}, {"PJF", u"票结否"}, {"RecManName", u"制单人"}, {"EmpNm", u"业务员"}};

// The bills a type keeps besides the opening rows (typefield 0).
const char* const Kept[] = {"", "'0','1'", "'0','2'", "'0','3'", "'0','4'"};

// "%" matches any text in an SQL LIKE, so it stands for "no choice made". A real value is passed
// on without surrounding blanks.
QString anyOr(const QString& value) { return value.trimmed().isEmpty() ? QStringLiteral("%") : value.trimmed(); }

} // namespace

TTBA004ReportForm::TTBA004ReportForm(QWidget* parent) : TPurchaseReportForm(Columns, parent)
{
    NamePurchaseReport("TTBA004ReportForm", "采购发票报表", "PRO_TBA004_NewReport;1", "TBA004");
    AddDateRange("截止日期:");
    // The report runs from the first of the cut-off day's month.
    DateTimePickerFrom->setVisible(false);
    qCom = AddChooser("qCom", "公司:", "TAF022", Rights::Companies);
    qCust = AddChooser("qCust", "结算人:", "VAF120_5");
    SquareManTypeNo = AddPartyType("结算人类型:", {QStringLiteral("全部"), QStringLiteral("公司"), QStringLiteral("往来单位")},
                                   {QStringLiteral("-1"), QStringLiteral("GS"), QStringLiteral("WLDW")}, *qCust,
                                   {QStringLiteral("GS"), QStringLiteral("WLDW")});
    QRecManNo = AddChooser("QRecManNo", "制单人:", "TAF074");
    QEmpNo = AddChooser("QEmpNo", "业务员:", "TAF074");
    wwCheckBox1 = AddRefreshBox("wwCheckBox1", "含余额为零:");
    // The index of a choice picks the entry of Kept in CalcTotals, so captions and entries must
    // keep the same order and number.
    wwRadioGroup1 = AddRefreshChoice("wwRadioGroup1", "",
                                     {QStringLiteral("全部"), QStringLiteral("款未结 且 票未结"), QStringLiteral("款已结 且 票已结"),
                                      QStringLiteral("款未结 且 票已结"), QStringLiteral("款已结 且 票未结")});
    qCom->OnCloseUp = [this](bool) { qComChange(); };
    // Choosing the 17th sets the start to the 1st of the same month, which keeps the hidden picker
    // in step.
    connect(DateTimePickerTo, &QDateEdit::dateChanged, this,
            [this](const QDate& day) { DateTimePickerFrom->setDate(QDate(day.year(), day.month(), 1)); });
}

void TTBA004ReportForm::FormCreate()
{
    TPurchaseReportForm::FormCreate();
    // The workstation's day.
    const QDate today = BusinessClock::currentDate();
    DateTimePickerTo->setDate(today);
    // Set directly as well, because dateChanged is not sent when the end picker already holds
    // today's date.
    DateTimePickerFrom->setDate(QDate(today.year(), today.month(), 1));
}

void TTBA004ReportForm::FormShow()
{
    TPurchaseReportForm::FormShow();
    // The defaults are chosen on the first showing only, so a form hidden and shown again keeps
    // the user's choices.
    if (m_shown) return;
    m_shown = true;
    // Index 2 is the third choice, whose value is WLDW.
    SquareManTypeNo->setItemIndex(2);
    ChooseFirst(*qCom);
}

// Only an empty choice is refused. Several companies may stay chosen, but SetQueryParams sends
// just the first.
void TTBA004ReportForm::qComChange()
{
    if (!Keys(*qCom).isEmpty()) return;
    ShowMessage(GetPhrase(7031));
    ChooseFirst(*qCom);
}

void TTBA004ReportForm::InitGroupItems(TSelectItems& items)
{
    AddPlainItem(items, "YearMonthNo", "YearMonth", u"年月");
    AddPlainItem(items, "SquareManNo", "CAUnitNm", u"结算人", true);
}

void TTBA004ReportForm::InitTotalVariants(TAggregateList& list)
{
    TPurchaseReportForm::InitTotalVariants(list);
    // EndMoney can be summed because each row stores its own amount. The running balance seen on
    // screen is made in SetupFieldEvents and does not enter the sum.
    for (const char* sum : {"BrMoney", "RtMoney", "EndMoney"}) list.Add<TSumVariant>(QString::fromLatin1(sum));
}

// The base is not called; all parameters are set here.
void TTBA004ReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    const QStringList companies = Keys(*qCom);
    const QString type = SquareManTypeNo->Value().trimmed();
    params.ParamByName(QStringLiteral("@FromDate")).SetValue(DateTimePickerFrom->value());
    params.ParamByName(QStringLiteral("@Todate")).SetValue(DateTimePickerTo->value());
    // The opening run asks for a company no row has.
    params.ParamByName(QStringLiteral("@comno")).SetValue(emptyRun ? QStringLiteral("1=2") : companies.isEmpty() ? QStringLiteral("%") : companies.front());
    // The value "-1" stands for all types and becomes "%", while GS or WLDW goes through
    // unchanged.
    params.ParamByName(QStringLiteral("@SquareManTypeNo")).SetValue(emptyRun ? QString() : type == u"-1" ? QStringLiteral("%") : anyOr(type));
    // value(0) gives an empty string when nothing is chosen, which anyOr turns into "%", so an
    // empty key list needs no test of its own.
    params.ParamByName(QStringLiteral("@squareManno")).SetValue(emptyRun ? QString() : anyOr(Keys(*qCust).value(0)));
    params.ParamByName(QStringLiteral("@RecManNo")).SetValue(anyOr(Keys(*QRecManNo).value(0)));
    params.ParamByName(QStringLiteral("@EmpNo")).SetValue(anyOr(Keys(*QEmpNo).value(0)));
}

void TTBA004ReportForm::SetupFieldEvents(TDataSet& dataSet)
{
    TPurchaseReportForm::SetupFieldEvents(dataSet);
    // A bill's balance shows as its party's balance after it (its own amount stays the one summed).
    if (TField* balance = dataSet.FindField(QStringLiteral("EndMoney")); balance && dataSet.FindField(QStringLiteral("StartMoney")))
        balance->OnGetText.add([&dataSet](TField& f, QString& text, bool) {
            // The fields are looked up at each call, so the amounts are those of the data set's
            // current row.
            const TField* start = dataSet.FindField(QStringLiteral("StartMoney"));
            const TField* brought = dataSet.FindField(QStringLiteral("BrMoney"));
            const TField* paid = dataSet.FindField(QStringLiteral("RtMoney"));
            const TField* kind = dataSet.FindField(QStringLiteral("RcdFlg"));
            // Returning here leaves the text as it was. That covers a null balance, a missing
            // field and rows whose RcdFlg is not 100.
            if (!start || !brought || !paid || f.IsNull() || !kind || kind->AsInteger() != 100) return;
            // An opening 1,000.00 with 250.50 owed and 100.00 paid is shown as "1,150.50".
            const Currency after = start->AsCurrency() + brought->AsCurrency() - paid->AsCurrency();
            text = formatFloat(QStringLiteral("#,##0.00"), after.toDouble());
        });
}

void TTBA004ReportForm::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    TRecordNode* root = node.Root();
    if (!root || !node.ResultSet || !node.ResultSet->Active()) return;
    TDataSet& rows = *node.ResultSet;
    // Undoes the hiding of an earlier refresh, so each choice starts from all loaded rows.
    ShowAllNodes(root);
    // Choice 3 passes '0','3' and so keeps the opening rows with the bills of type 3. Choice 0
    // skips the filter, and the first entry of Kept is not used.
    if (const int type = wwRadioGroup1->ItemIndex(); type > 0)
        FilterRowsByField(rows, QStringLiteral("typefield"), Variant(QString::fromLatin1(Kept[type])), root, 7, false);
    // The totals must exist before the zero test below, which compares each group's EndMoney
    // total.
    CalcNodeTotalsFromProc(rows, root, aggregates);
    // A party's total is what it is owed at the end: the lowest groups that come to 0 go when asked.
    if (!wwCheckBox1->isChecked()) {
        FilterGroupsByValue(TotalItems.IndexOf(QStringLiteral("EndMoney")), Variant(0), root, 1, false);
        // Hiding groups changes what the levels above them hold, so the totals are worked out a
        // second time.
        CalcNodeTotals(root, aggregates);
    }
}

} // namespace orvia::modules::purchasing
