/*
 * Builds the account balance report from a row of conditions, a stored procedure and balances
 * worked out on the grouped rows. The range and the companies' opening months are checked, the
 * parameters are filled from the controls and group items, and AfterQuery sorts the rows and runs
 * the balance before the totals. The two display boxes only repeat CalcTotals on rows already
 * fetched. The month group item is shared state: it follows the date range and tells the procedure
 * whether to split by month.
 */
#include "modules/statements/ledgerreports/TReportTCC003Form.h"

#include "modules/statements/ledgerreports/VoucherBalanceSteps.h"

#include "framework/controls/TSelectItems.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportRecordNode.h"
#include "framework/reports/TreeFilters.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace orvia::modules::statements {

namespace {

// The operation whose companies the operator may choose.
constexpr int CompanyHandle = 301;
// Compared with the rows' VoucherNo when only movements are shown, so it must agree with the text
// the result carries there.
const QString OpeningText = QStringLiteral("期初");
const QString Tip = QStringLiteral("提示");

// FieldName is the key by which Chosen and MonthGroupFollowsRange find the item again.
void plainItem(TSelectItems& items, const char* code, const char* name, const QString& caption, bool chosen, bool fixed = false)
{
    TSelectItem& item = items.Add();
    item.FieldName = QString::fromLatin1(code);
    item.NameField = QString::fromLatin1(name);
    item.Caption = caption;
    item.Fixed = fixed;
    item.SetSelected(chosen);
}

} // namespace

TReportTCC003Form::TReportTCC003Form(QWidget* parent) : TReportTCC003Form(parent, QStringLiteral("RCC003;1"))
{
    setObjectName(QStringLiteral("TReportTCC003Form"));
    setCaption(QStringLiteral("科目余额表"));
}

// A report with the same conditions can pass its own procedure here. The controls are built at
// once because FormCreate sets their dates.
TReportTCC003Form::TReportTCC003Form(QWidget* parent, const QString& procedure) : TvqReportFormExtend(parent)
{
    ResultDataset.SetProcedureName(procedure);
    SortAfterQuery = true;
    buildConditions();
}

void TReportTCC003Form::buildConditions()
{
    ConditionRow = new QWidget(ClientArea());
    ConditionRow->setObjectName(QStringLiteral("ConditionPanel"));
    auto* row = new QHBoxLayout(ConditionRow);
    row->setContentsMargins(6, 4, 6, 4);
    DateTimePickerFrom = new QDateEdit(ConditionRow);
    DateTimePickerFrom->setObjectName(QStringLiteral("DateTimePickerFrom"));
    DateTimePickerTo = new QDateEdit(ConditionRow);
    DateTimePickerTo->setObjectName(QStringLiteral("DateTimePickerTo"));
    // Only year and month are shown, but each picker still holds a day. The code below therefore
    // cuts dates to the first of the month before it compares or sends them.
    for (QDateEdit* picker : {DateTimePickerFrom, DateTimePickerTo}) picker->setDisplayFormat(QStringLiteral("yyyy-MM"));
    ComNo = new TvqLookUpComboBox2(ConditionRow);
    ComNo->setObjectName(QStringLiteral("ComNo"));
    ComNo->setDispatchCode(QStringLiteral("TAF022_All"));
    ComNo->setDisplayNullText(TvqLookUpComboBox2::AllText);
    ComNo->setFixedWidth(160);
    FSubjectNo = new TvqLookUpComboBox2(ConditionRow);
    FSubjectNo->setObjectName(QStringLiteral("FSubjectNo"));
    FSubjectNo->setDispatchCode(QStringLiteral("TAF134"));
    FSubjectNo->setDisplayNullText(TvqLookUpComboBox2::AllText);
    FSubjectNo->setFixedWidth(160);
    CheckNoRec = new QCheckBox(QStringLiteral("含未记账凭证"), ConditionRow);
    CheckNoRec->setObjectName(QStringLiteral("CheckNoRec"));
    CheckLeaveMoney = new QCheckBox(QStringLiteral("显示余额为零科目"), ConditionRow);
    CheckLeaveMoney->setObjectName(QStringLiteral("CheckLeaveMoney"));
    CheckLeaveMoney->setChecked(true);
    MoneyTypeNew = new QCheckBox(QStringLiteral("只显示发生额"), ConditionRow);
    MoneyTypeNew->setObjectName(QStringLiteral("MoneyTypeNew"));
    row->addWidget(new QLabel(QStringLiteral("凭证日期:"), ConditionRow));
    row->addWidget(DateTimePickerFrom);
    row->addWidget(new QLabel(QStringLiteral("到"), ConditionRow));
    row->addWidget(DateTimePickerTo);
    row->addWidget(new QLabel(QStringLiteral("公司:"), ConditionRow));
    row->addWidget(ComNo);
    row->addWidget(new QLabel(QStringLiteral("会计科目:"), ConditionRow));
    row->addWidget(FSubjectNo);
    row->addWidget(CheckNoRec);
    row->addWidget(CheckLeaveMoney);
    row->addWidget(MoneyTypeNew);
    row->addStretch();
    if (auto* box = qobject_cast<QBoxLayout*>(ClientArea()->layout())) box->insertWidget(0, ConditionRow);
    for (QDateEdit* picker : {DateTimePickerFrom, DateTimePickerTo})
        connect(picker, &QDateEdit::dateChanged, this, [this] { MonthGroupFollowsRange(); });
    // The clicked signal answers the operator, not a setChecked in code. These two boxes change
    // only what is shown of the fetched rows; CheckNoRec is not among them because it is a
    // procedure parameter and takes effect with the next query.
    for (QCheckBox* box : {CheckLeaveMoney, MoneyTypeNew}) connect(box, &QCheckBox::clicked, this, [this] { recalculate(); });
}

// The range starts as the current month, from its first day to today. Setting the dates also calls
// MonthGroupFollowsRange, which does nothing while the month item does not exist.
void TReportTCC003Form::FormCreate()
{
    QDate today = BusinessClock::currentDate();
    if (TvqDM* dm = DataModule()) {
        try {
            today = GetServerDateTime(&dm->DBConn).date();
        } catch (const std::exception&) {
            // the workstation's date serves when the server cannot say
        }
    }
    DateTimePickerFrom->setDate(QDate(today.year(), today.month(), 1));
    DateTimePickerTo->setDate(today);
    TvqReportFormExtend::FormCreate();
}

// The keys ticked in the lookup come first. If there are none, a single value counts, unless it is
// the marker for a multiple choice, which is no company number. An empty result means no
// restriction by company.
QString TReportTCC003Form::CompanyList() const
{
    QStringList chosen = ComNo->ChosenKeys();
    if (chosen.isEmpty() && !ComNo->Value().trimmed().isEmpty() && ComNo->Value() != TvqLookUpComboBox2::MultiChoiceKey) chosen << ComNo->Value().trimmed();
    return chosen.join(u',');
}

// A field without a group item counts as not chosen, so a report that leaves the item out sends 0
// for it.
bool TReportTCC003Form::Chosen(const QString& fieldName) const
{
    const TSelectItem* item = GroupItems.Find(fieldName);
    return item && item->Selected();
}

// Returns the deepest level chosen, not how many are: with levels 1 and 3 chosen it gives 3, and
// with none 0.
int TReportTCC003Form::ChosenSubjectLevels() const
{
    int deepest = 0;
    for (int n = 1; n <= SubjectLevels; ++n)
        if (Chosen(QStringLiteral("SubjectLevel%1").arg(n))) deepest = n;
    return deepest;
}

// A range within one month clears the month group and a longer one sets it: March to March gives
// no split, March to April does, and so does March to March of the next year. A choice made by
// hand is overwritten.
void TReportTCC003Form::MonthGroupFollowsRange()
{
    TSelectItem* month = GroupItems.Find(QStringLiteral("YearMonthNo"));
    if (!month) return;
    const QDate from = DateTimePickerFrom->date(), to = DateTimePickerTo->date();
    month->SetSelected(from.year() != to.year() || from.month() != to.month());
}

void TReportTCC003Form::SetRangeParams(TParameters& params, bool emptyRun)
{
    // The empty run asks for a month before any voucher, of the operator's own companies: only the columns arrive.
    const QDate from = emptyRun ? EmptyRunMonth() : DateTimePickerFrom->date(), to = emptyRun ? EmptyRunMonth() : DateTimePickerTo->date();
    // Whole months are sent whatever day the pickers hold. The end is the first of the following
    // month less one day, so a range ending in February gets the 28th or the 29th as the year
    // requires.
    const QDate first(from.year(), from.month(), 1), last = QDate(to.year(), to.month(), 1).addMonths(1).addDays(-1);
    const auto set = [&](const char* name, const Variant& value) { params.ParamByName(QString::fromLatin1(name)).SetValue(value); };
    set("@BeginDate", Variant(DateTime::fromQDate(first)));
    set("@EndDate", Variant(DateTime::fromQDate(last)));
    set("@ComNo", emptyRun ? QString() : CompanyList());
    set("@WithUnposted", CheckNoRec->isChecked() ? 1 : 0);
    set("@ByCompany", Chosen(QStringLiteral("ComNo")) ? 1 : 0);
    set("@Levels", ChosenSubjectLevels());
}

// Adds the subject and the month split to the shared range parameters. The empty run drops the
// subject choice but still sends the month split.
void TReportTCC003Form::SetQueryParams(TParameters& params, bool emptyRun)
{
    SetRangeParams(params, emptyRun);
    params.ParamByName(QStringLiteral("@SubjectNo")).SetValue(emptyRun ? QString() : FSubjectNo->ChosenKeys().join(u','));
    params.ParamByName(QStringLiteral("@ByMonth")).SetValue(Chosen(QStringLiteral("YearMonthNo")) ? 1 : 0);
}

void TReportTCC003Form::AddSubjectItems(TSelectItems& items, bool typeChosen)
{
    plainItem(items, "SubjectTypeNo", "SubjectTypeName", QStringLiteral("科目类型"), typeChosen);
    for (int n = 1; n <= SubjectLevels; ++n) {
        // The named arrays keep the characters alive while plainItem reads them through the
        // pointers; it copies them into strings of its own.
        const QByteArray code = "SubjectLevel" + QByteArray::number(n), name = "SubjectLevelNm" + QByteArray::number(n);
        // Level 1 is chosen and fixed from the start, so the procedure is asked for at least one
        // level as long as it stays selected.
        plainItem(items, code.constData(), name.constData(), QStringLiteral("%1级科目").arg(n), n == 1, n == 1);
    }
}

void TReportTCC003Form::InitGroupItems(TSelectItems& items)
{
    plainItem(items, "ComNo", "ComNm", QStringLiteral("公司"), false);
    // The month item starts unselected; the date range decides on it later.
    plainItem(items, "YearMonthNo", "YearMonth", QStringLiteral("年月"), false);
    AddSubjectItems(items, true);
}

void TReportTCC003Form::SetupDataSetFields(TDataSet& dataSet)
{
    const struct {
        const char* field;
        const char16_t* caption;
    } captions[] = {{"ComNm", u"公司"},         {"YearMonth", u"年月"},          {"SubjectTypeName", u"科目类型"}, {"SubjectName", u"会计科目"},
                    {"VoucherDt", u"凭证日期"}, {"VoucherNo", u"凭证号"},        {"Brief", u"摘要"},           {"BeginLendSum", u"期初余额|借方"},
                    {"BeginLoadSum", u"期初余额|贷方"}, {"LendSum", u"本期发生额|借方"}, {"LoadSum", u"本期发生额|贷方"}, {"EndLendSum", u"期末余额|借方"},
                    {"EndLoadSum", u"期末余额|贷方"},   {"YearLendSum", u"本年累计额|借方"}, {"YearLoadSum", u"本年累计额|贷方"},
                    {"SquareManName", u"结算人"}, {"SquareManCode", u"结算人编码"},     {"ShiftToType", u"出账类型"}};
    // A field the result lacks is skipped, so one list serves results with different columns.
    for (const auto& c : captions)
        if (TField* f = dataSet.FindField(QString::fromLatin1(c.field))) f->SetDisplayLabel(QString::fromUtf16(c.caption));
    for (int n = 1; n <= SubjectLevels; ++n) {
        if (TField* f = dataSet.FindField(QStringLiteral("SubjectLevelNm%1").arg(n))) f->SetDisplayLabel(QStringLiteral("%1级科目").arg(n));
        if (TField* f = dataSet.FindField(QStringLiteral("SubSubjectName%1").arg(n))) f->SetDisplayLabel(QStringLiteral("%1级往来科目").arg(n));
        if (TField* f = dataSet.FindField(QStringLiteral("SubSubjectNo%1").arg(n))) f->SetVisible(false);
    }
    // Hidden fields stay in the dataset and can still be read: RowSn orders the rows in
    // AfterQuery, and VoucherID opens the voucher.
    for (const char* hidden : {"ComNo", "YearMonthNo", "SubjectTypeNo", "SubjectNo", "VoucherID", "RowSn", "SquareManTypeNo", "SquareManNo", "SquareManCode"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    for (int n = 1; n <= SubjectLevels; ++n)
        if (TField* f = dataSet.FindField(QStringLiteral("SubjectLevel%1").arg(n))) f->SetVisible(false);
}

void TReportTCC003Form::GetColumnOrder(QString& columns)
{
    columns = QStringLiteral("VoucherDt,ComNm,SubjectName,SquareManName,BeginLendSum,BeginLoadSum,LendSum,LoadSum,EndLendSum,EndLoadSum,YearLendSum,"
                             "YearLoadSum,Brief,VoucherNo,ShiftToType");
}

void TReportTCC003Form::InitTotalVariants(TAggregateList& list)
{
    // The balances are set on the groups by the balance steps; the sums stand for the movements.
    for (const char* field : {"BeginLendSum", "BeginLoadSum", "LendSum", "LoadSum", "EndLendSum", "EndLoadSum"})
        list.Add<TSumVariant>(QString::fromLatin1(field));
    // The same flag guards the year-to-date step in CalcTotals, so the sums and the step that
    // corrects them come and go together.
    if (YearColumns)
        for (const char* field : {"YearLendSum", "YearLoadSum"}) list.Add<TSumVariant>(QString::fromLatin1(field));
}

void TReportTCC003Form::ApplyDataLimits()
{
    TvqReportFormExtend::ApplyDataLimits();
    TvqDM* dm = DataModule();
    if (!dm || !dm->Permission) return;
    QStringList allowed;
    // The entries may arrive in quotes: 'A1','B2' becomes A1,B2, the plain form handed to the
    // lookup as its limit.
    for (const QString& c : dm->Permission->GetComListText(ObjectNo, CompanyHandle).split(u',', Qt::SkipEmptyParts))
        allowed << QString(c).remove(u'\'').trimmed();
    if (!allowed.isEmpty()) ComNo->setLimitIDs(allowed.join(u','));
}

bool TReportTCC003Form::CheckQueryConditions()
{
    const QDate from = DateTimePickerFrom->date(), to = DateTimePickerTo->date();
    // The pickers' last year stands for a date the user did not give.
    if (from.year() == 9999 || to.year() == 9999) {
        ShowMsgBox(this, QStringLiteral("日期不正确，请重新选择日期！"), Tip, MB_OK | MB_ICONINFORMATION, 0);
        return false;
    }
    // Only the months are compared, so a start on the 20th and an end on the 3rd of the same month
    // pass.
    if (QDate(to.year(), to.month(), 1) < QDate(from.year(), from.month(), 1)) {
        ShowMsgBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), Tip, MB_OK | MB_ICONINFORMATION, 0);
        return false;
    }
    // With a month level in use the month item is set once more just before the query, so a change
    // made by hand since the last date change does not count.
    if (!MonthFields.isEmpty()) MonthGroupFollowsRange();
    return CheckOpeningDates();
}

// Refuses the query when a company in question has no opening date or opened after the first month
// asked for. Without a data module there is nothing to check against and the query may go on.
bool TReportTCC003Form::CheckOpeningDates()
{
    TvqDM* dm = DataModule();
    if (!dm) return true;
    const QStringList companies = CompanyList().split(u',', Qt::SkipEmptyParts);
    bills::SqlArgs args;
    QStringList marks;
    for (int i = 0; i < companies.size(); ++i) {
        // Each company gets a parameter of its own: two of them give "ComNo IN (:C0,:C1)" with C0
        // and C1 as arguments. With none chosen the WHERE is left out and every company is
        // checked.
        marks << QStringLiteral(":C%1").arg(i);
        args.emplace_back(QStringLiteral("C%1").arg(i), Variant(companies[i]));
    }
    auto rows = bills::openRows(dm->DBConn,
                                QStringLiteral("SELECT ComNm, TotalStartAccountDt FROM TAF022") +
                                    (marks.isEmpty() ? QString() : QStringLiteral(" WHERE ComNo IN (%1)").arg(marks.join(u','))) +
                                    QStringLiteral(" ORDER BY ComNo"),
                                args);
    const QDate first(DateTimePickerFrom->date().year(), DateTimePickerFrom->date().month(), 1);
    QStringList missing, late;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString name = rows->Fields(0).AsString().trimmed();
        if (rows->Fields(1).IsNull()) {
            missing << name;
            continue;
        }
        const QDate opened = rows->Fields(1).AsDateTime().toQDateTime().date();
        // The opening date is cut to its month, so a company opened in mid-May passes for a range
        // from May but is late for one from April.
        if (QDate(opened.year(), opened.month(), 1) > first) late << QStringLiteral("%1(%2)").arg(name, opened.toString(Qt::ISODate));
    }
    // Missing dates are reported first; late ones are named only when no date is missing.
    const QString message = !missing.isEmpty() ? NoOpeningText.arg(missing.join(u'、')) : !late.isEmpty() ? LateOpeningText.arg(late.join(u'\n')) : QString();
    if (message.isEmpty()) return true;
    ShowMsgBox(this, message, Tip, MB_OK | MB_ICONINFORMATION, 0);
    return false;
}

void TReportTCC003Form::AfterQuery(TDataSet& result)
{
    TvqReportFormExtend::AfterQuery(result);
    TReportRecordNode* node = Pages->GetActiveNode();
    if (!node || !node->Root() || !result.Active()) return;
    // Each group lists its rows as the server gave them, the opening first.
    if (result.FindField(QStringLiteral("RowSn"))) SortNodeRows(*node->Root(), true, QStringLiteral("RowSn"), result);
    // The running balance depends on the row order set just above, and the totals are recalculated
    // last so that they take in its results.
    TVoucherBalanceSteps(result, TotalItems).RunningBalance(*node->Root());
    Pages->Recalculate();
}

// Runs on every recalculation and works in two passes. The first totals and balances show which
// groups are zero and can be hidden; the second works the totals out again once those groups are
// gone.
void TReportTCC003Form::CalcTotals(const TAggregateList& aggregates, TReportRecordNode& node)
{
    TRecordNode* root = node.Root();
    if (!root || !node.ResultSet || !node.ResultSet->Active()) return;
    TDataSet& rows = *node.ResultSet;
    // The box counts only while it has not been hidden, so a report that hides it shows balances
    // even if it is checked.
    const bool movement = !MoneyTypeNew->isHidden() && MoneyTypeNew->isChecked();
    // Groups hidden by an earlier pass are shown again first; otherwise clearing a box would not
    // bring them back.
    ShowAllNodes(root);
    if (movement) FilterRowsByField(rows, QStringLiteral("VoucherNo"), Variant(OpeningText), root, 2, true);
    for (const char* field : {"BeginLendSum", "BeginLoadSum", "EndLendSum", "EndLoadSum"})
        if (TField* f = GridConnect.FindField(QString::fromLatin1(field))) f->SetVisible(!movement);
    CalcNodeTotalsFromProc(rows, root, aggregates);
    const QString& monthLevel = MonthFields;
    TVoucherBalanceSteps steps(rows, aggregates);
    steps.GroupBalances(*root, monthLevel);
    if (movement) steps.HideZeroGroups(*root, QStringLiteral("LendSum"), QStringLiteral("LoadSum"));
    if (!CheckLeaveMoney->isChecked()) steps.HideZeroGroups(*root, QStringLiteral("EndLendSum"), QStringLiteral("EndLoadSum"));
    // The hiding steps start at the root and may have hidden it as well, for example when all sums
    // are zero; it is shown again so that the report keeps its total.
    root->Visible = true;
    CalcNodeTotals(root, aggregates);
    // The totals just repeated have put plain sums on the groups again, so the balances are set a
    // second time.
    steps.GroupBalances(*root, monthLevel);
    // Netting follows the last GroupBalances, which would otherwise write over it. It is left out
    // when only movements are shown, as the balance columns are hidden then.
    if (!movement && Netting) {
        steps.NetDebitCredit(*root, QStringLiteral("BeginLendSum"), QStringLiteral("BeginLoadSum"));
        steps.NetDebitCredit(*root, QStringLiteral("EndLendSum"), QStringLiteral("EndLoadSum"));
    }
    // A group of months takes its last month's year to date: added up, the months would count it again.
    if (YearColumns) steps.YearToDateSums(*root, monthLevel);
}

// Before a report has been made there are no rows to work on, so a click on a box then only
// changes its state for the next query.
void TReportTCC003Form::recalculate()
{
    if (!ReportMade || !Pages) return;
    Pages->Recalculate();
}

void TReportTCC003Form::OpenSourceBill(const QString& columnFieldName)
{
    if (columnFieldName.compare(u"VoucherNo", Qt::CaseInsensitive) != 0) return TvqReportFormExtend::OpenSourceBill(columnFieldName);
    const TField* id = GridConnect.FindField(QStringLiteral("VoucherID"));
    // A row without a voucher ID opens nothing.
    if (id && !id->IsNull()) OpenBill(QStringLiteral("TCC001"), id->AsString().trimmed(), QStringLiteral("VoucherID"));
}

} // namespace orvia::modules::statements
