/*
 * Builds the query panel shared by the sales reports and turns its choices into report terms. A
 * form adds its controls through the Add methods, which lay them out on TabSheet1 and record trees
 * in m_trees and controls with data rights in m_limited; FormCreate then sets the days and loads
 * the trees, so the controls have to exist by then. ApplyDataLimits narrows the recorded controls
 * by the user's rights, and Keys and TreeKeys read them back for the term methods.
 * TOrderLinesReportForm adds the procedure's parameters and the column order and captions.
 */
#include "modules/sales/reports/TSalesReportForm.h"

#include "framework/controls/lookup/LookupKeys.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/rights/TTimeControl.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "protocol/TParameters.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>

namespace orvia::modules::sales {

namespace {

// The handle whose data rights limit what a report may show.
constexpr int ReportRightsHandle = 301;

const QString ReversedDays = QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。");

QString dayText(const TDateEdit& edit) { return edit.date().toString(Qt::ISODate); }

} // namespace

TSalesReportForm::TSalesReportForm(QWidget* parent) : TvqReportFormExtend(parent)
{
    m_rows = new QFormLayout(TabSheet1);
}

void TSalesReportForm::AddDateRange(const char* caption, const char* between)
{
    AddDayPair(DateTimePickerFrom, DateTimePickerTo, "DateTimePickerFrom", "DateTimePickerTo", caption, between);
}

// Sets the caller's two pointers. Only DateTimePickerFrom and DateTimePickerTo get start days, the
// order check and the time limit in this class; another pair is left to its form.
void TSalesReportForm::AddDayPair(TDateEdit*& from, TDateEdit*& to, const char* fromName, const char* toName, const char* caption,
                                  const char* between)
{
    from = new TDateEdit(TabSheet1);
    from->setObjectName(QString::fromLatin1(fromName));
    to = new TDateEdit(TabSheet1);
    to->setObjectName(QString::fromLatin1(toName));
    for (TDateEdit* day : {from, to}) day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto* days = new QHBoxLayout;
    days->addWidget(from);
    days->addWidget(new QLabel(QString::fromUtf8(between), TabSheet1));
    days->addWidget(to);
    m_rows->addRow(QString::fromUtf8(caption), days);
}

// Leaves DateTimePickerFrom null, which is why FormCreate and CheckQueryConditions test it before
// use.
void TSalesReportForm::AddCutOffDate(const char* caption)
{
    DateTimePickerTo = new TDateEdit(TabSheet1);
    DateTimePickerTo->setObjectName(QStringLiteral("DateTimePickerTo"));
    DateTimePickerTo->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_rows->addRow(QString::fromUtf8(caption), DateTimePickerTo);
}

TvqLookUpComboBox2* TSalesReportForm::AddChooser(const char* name, const char* caption, const char* dispatchCode, Rights rights)
{
    auto* chooser = new TvqLookUpComboBox2(TabSheet1);
    chooser->setObjectName(QString::fromLatin1(name));
    chooser->setDispatchCode(QString::fromLatin1(dispatchCode));
    chooser->setDisplayNullText(TvqLookUpComboBox2::AllText);
    m_rows->addRow(QString::fromUtf8(caption), chooser);
    if (rights != Rights::None) m_limited.push_back({chooser, rights});
    return chooser;
}

TvqLookUpTreeView* TSalesReportForm::AddTree(const char* name, const char* caption, const QString& sql, const char* pathField,
                                             Rights rights)
{
    auto* tree = new TvqLookUpTreeView(TabSheet1);
    tree->setObjectName(QString::fromLatin1(name));
    tree->PathField = QString::fromLatin1(pathField);
    m_rows->addRow(QString::fromUtf8(caption), tree);
    m_trees.push_back({tree, sql});
    if (rights != Rights::None) m_limited.push_back({tree, rights});
    return tree;
}

TRadioGroup* TSalesReportForm::AddRadio(const char* name, const char* caption, const QStringList& items, const QStringList& values)
{
    auto* radio = new TRadioGroup(QString(), TabSheet1);
    radio->setObjectName(QString::fromLatin1(name));
    radio->setItems(items);
    radio->setValues(values);
    radio->setItemIndex(0);
    m_rows->addRow(QString::fromUtf8(caption), radio);
    return radio;
}

void TSalesReportForm::FormCreate()
{
    TvqReportFormExtend::FormCreate();
    TvqDM* dm = DataModule();
    if (DateTimePickerTo) {
        // The server's day is preferred to the local clock, so workstations with a wrong date
        // start with the same range. On the 17th the range runs from the 1st to the 17th.
        const QDate today = dm ? GetServerDateTime(&dm->DBConn).date() : BusinessClock::currentDate();
        if (DateTimePickerFrom) DateTimePickerFrom->setDate(QDate(today.year(), today.month(), 1));
        DateTimePickerTo->setDate(today);
    }
    if (!dm) return;
    for (const TreeSource& t : m_trees) {
        auto rows = std::make_unique<TADODataSet>();
        rows->SetConnection(&dm->DBConn);
        rows->SetCommandText(t.sql);
        rows->Open();
        t.tree->LoadFromDataSet(*rows);
        m_treeRows.push_back(std::move(rows));
    }
}

// Works once: later calls return at the flag, so a company the user has chosen meanwhile is not
// overwritten. Only the first chooser limited by companies is filled.
void TSalesReportForm::ShowFirstCompany()
{
    if (m_firstShown) return;
    m_firstShown = true;
    for (const LimitedControl& c : m_limited)
        if (auto* companies = qobject_cast<TvqLookUpComboBox2*>(c.control); companies && c.rights == Rights::Companies) {
            ChooseFirst(*companies);
            break;
        }
    if (DateTimePickerFrom) DateTimePickerFrom->setFocus();
}

// An empty day leaves its side open and is not compared, and equal days pass. DateTimePickerTo
// needs no null test here, since AddDateRange creates both.
bool TSalesReportForm::CheckQueryConditions()
{
    if (DateTimePickerFrom && !DateTimePickerFrom->isEmpty() && !DateTimePickerTo->isEmpty() &&
        DateTimePickerFrom->date() > DateTimePickerTo->date()) {
        MessageBox(this, ReversedDays, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TvqReportFormExtend::CheckQueryConditions();
}

void TSalesReportForm::ApplyDataLimits()
{
    TvqReportFormExtend::ApplyDataLimits();
    TvqDM* dm = DataModule();
    if (!dm || !dm->Permission) return;
    for (const LimitedControl& c : m_limited) {
        QString ids;
        switch (c.rights) {
        case Rights::Companies: ids = dm->Permission->GetComListText(ObjectNo, ReportRightsHandle); break;
        case Rights::Departments: ids = dm->Permission->GetDeptListText(ObjectNo, ReportRightsHandle); break;
        case Rights::Employees: ids = dm->Permission->GetEmptListText(ObjectNo, ReportRightsHandle); break;
        case Rights::OperationTypes: ids = dm->Permission->GetOperTypeListText(ObjectNo, ReportRightsHandle); break;
        case Rights::None: break;
        }
        if (auto* chooser = qobject_cast<TvqLookUpComboBox2*>(c.control)) chooser->setLimitIDs(ids);
        else if (auto* tree = qobject_cast<TvqLookUpTreeView*>(c.control)) tree->SetLimitIDs(ids);
    }
    if (DateTimePickerFrom) {
        auto* limits = new TTimeControl(this);
        limits->AttachDatePickers(DateTimePickerFrom, DateTimePickerTo, ObjectNo, ReportRightsHandle);
    }
}

// An empty result means no restriction: AddKeysTerm and AddPartiesTerm then add no term. The
// special keys are resolved before the last return, otherwise a marker such as MultiChoiceKey
// would be searched for as a real key.
QStringList TSalesReportForm::Keys(TvqLookUpComboBox2& chooser)
{
    const QString value = chooser.Value();
    // "<全  部>" of a list with all its rows ("-1") is all the chooser may offer.
    if (value.isNull() || value == AllRowsKey) {
        QString limit = chooser.LimitIDs();
        return parseKeyList(limit.remove(u'\''));
    }
    if (value == TvqLookUpComboBox2::MultiChoiceKey) return chooser.ChosenKeys();
    if (value == TvqLookUpComboBox2::CurrentUserKey) return {TvqLookUpComboBox2::OperatorEmpNo()};
    if (value.trimmed().isEmpty()) return {};
    return {value};
}

// Tells two cases apart: no value when nothing is chosen, so the callers add no term, and a list,
// perhaps empty, when a node is chosen. The empty list has to reach the report as a term, or a
// class without customers would leave the report unrestricted.
std::optional<QStringList> TSalesReportForm::TreeKeys(TvqLookUpTreeView& tree, const QString& sql)
{
    const QString condition = tree.GetCondition();
    TvqDM* dm = DataModule();
    if (condition.trimmed().isEmpty() || !dm) return std::nullopt;
    TADOQuery rows;
    rows.SetConnection(&dm->DBConn);
    rows.SetSQL(sql.arg(condition));
    rows.Open();
    QStringList keys;
    for (rows.First(); !rows.Eof(); rows.Next()) keys << rows.Fields(0).AsString().trimmed();
    keys.removeDuplicates();
    return keys;
}

// Needs both pickers to exist, so it is for forms with a date range, not a lone cut-off day. An
// empty picker adds no term.
void TSalesReportForm::AddDateTerms(ReportTerms& terms, const char* dateField) const
{
    const QString field = QString::fromLatin1(dateField);
    if (!DateTimePickerFrom->isEmpty()) terms.Add({ReportTerm::FromDay, field, {dayText(*DateTimePickerFrom)}});
    if (!DateTimePickerTo->isEmpty()) terms.Add({ReportTerm::ToDay, field, {dayText(*DateTimePickerTo)}});
}

void TSalesReportForm::AddKeysTerm(ReportTerms& terms, TvqLookUpComboBox2& chooser, const char* field)
{
    if (const QStringList keys = Keys(chooser); !keys.isEmpty()) terms.Add({ReportTerm::In, QString::fromLatin1(field), keys});
}

namespace {

// The framework gives a kind's states as " BlProcStateNo IN('REA',…)", or
// nothing for a kind it does not restrict.
std::optional<QStringList> statesOf(const QString& billKind)
{
    const QString filter = GetBillStateFilter(billKind, 0);
    if (filter.trimmed().isEmpty()) return std::nullopt;
    // Takes the text between each pair of quotes: IN('REA','CHK') gives REA and CHK. A filter
    // without quoted text gives an empty list, which is not the same as no restriction.
    static const QRegularExpression literal(QStringLiteral("'([^']*)'"));
    QStringList states;
    for (auto m = literal.globalMatch(filter); m.hasNext();) states << m.next().captured(1);
    return states;
}

} // namespace

void TSalesReportForm::AddBillStateTerm(ReportTerms& terms, const QString& billKind) const
{
    if (auto states = statesOf(billKind)) terms.Add({ReportTerm::In, QStringLiteral("BlProcStateNo"), *states});
}

// Joins kind and state into pairs, since a state can be allowed for one kind and not for another:
// TBB001 with REA and CHK gives TBB001:REA and TBB001:CHK. A kind without restriction adds no
// pair.
void TSalesReportForm::AddBillStatesTerm(ReportTerms& terms, const QString& kinds) const
{
    QStringList values;
    for (const QString& kind : kinds.split(u',', Qt::SkipEmptyParts))
        if (auto states = statesOf(kind.trimmed())) {
            for (const QString& state : *states) values << kind.trimmed() + u':' + state;
            // A kind in no state: a state no bill has.
            if (states->isEmpty()) values << kind.trimmed() + u':';
        }
    if (!values.isEmpty()) terms.Add({ReportTerm::KindStates, QStringLiteral("BlKindNo,BlProcStateNo"), values});
}

// Passes over the all-rows entry; with no other row the value stays as it was. The chooser's own
// row cursor moves.
void TSalesReportForm::ChooseFirst(TvqLookUpComboBox2& chooser)
{
    TDataSet* rows = chooser.GetLookupDataSet();
    if (!rows || !rows->Active()) return;
    for (rows->First(); !rows->Eof(); rows->Next())
        if (const QString id = rows->FieldByName(QStringLiteral("ID")).AsString().trimmed(); id != AllRowsKey) {
            chooser.SetValue(id);
            return;
        }
}

// Compares with the last field of the grouping list, so DeptNm,EmpNm is true for EmpNm and false
// for DeptNm; no grouping gives false.
bool TSalesReportForm::DeepestGroupIs(const char* nameField) const
{
    const QStringList groups = GetGroupFieldList(GroupItems).split(u',', Qt::SkipEmptyParts);
    return !groups.isEmpty() && groups.last().compare(QLatin1String(nameField), Qt::CaseInsensitive) == 0;
}

// Counts levels below the root: /1/12/5/ has 3 parts and gives 2, a root /1/ gives 0. An empty
// path would give -1, but deepest starts at 0. Without a data module the answer is 0 too.
int TSalesReportForm::TreeDepth(const QString& sql, const char* pathColumn)
{
    TvqDM* dm = DataModule();
    if (!dm) return 0;
    TADOQuery rows;
    rows.SetConnection(&dm->DBConn);
    rows.SetSQL(sql);
    rows.Open();
    int deepest = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
        deepest = std::max(deepest, int(rows.FieldByName(QString::fromLatin1(pathColumn)).AsString().split(u'/', Qt::SkipEmptyParts).size()) - 1);
    return deepest;
}

// Makes one item per row of topSql. The running number goes into the field names, as in Cust1ClsNo
// and Cust1ClsNm, so the order of topSql decides which class gets which number.
void TSalesReportForm::AddClassItems(TSelectItems& items, const QString& topSql, const char* prefix, int levelKind,
                                        const QString& levelSql)
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    TADOQuery tops;
    tops.SetConnection(&dm->DBConn);
    tops.SetSQL(topSql);
    tops.Open();
    int n = 0;
    for (tops.First(); !tops.Eof(); tops.Next()) {
        const QString id = tops.FieldByName(QStringLiteral("ID")).AsString().trimmed();
        const QString tag = QStringLiteral("%1%2").arg(QString::fromLatin1(prefix)).arg(++n);
        TSelectItem& item = items.Add();
        item.Caption = tops.FieldByName(QStringLiteral("Name")).AsString();
        item.FieldName = tag + QStringLiteral("ClsNo");
        item.NameField = tag + QStringLiteral("ClsNm");
        item.TagName = tag;
        item.GroupIndex = levelKind;
        item.RootValue = id;
        // The pattern /7/% takes in the class itself and all under it. A deepest path /7/12/5/
        // gives depth 2, so 3 periods; a class with no rows still gets 1. quotedLiteral keeps a
        // quote in the id inside the literal.
        item.SetPeriodCount(std::max(1, TreeDepth(levelSql.arg(sql::quotedLiteral(u'/' + id + QStringLiteral("/%"))), "NoPath") + 1));
    }
}

TSelectItem& TSalesReportForm::AddPlainItem(TSelectItems& items, const char* code, const char* name, const char16_t* caption, bool chosen)
{
    TSelectItem& item = items.Add();
    item.FieldName = QString::fromLatin1(code);
    item.NameField = QString::fromLatin1(name);
    item.Caption = QString::fromUtf16(caption);
    item.SetSelected(chosen);
    return item;
}

// One item covers the whole department tree, unlike the class items with one per top class; the +1
// counts the root level, so depth 2 gives 3 periods.
void TSalesReportForm::AddDepartmentItem(TSelectItems& items, const char* tag, int levelKind, const char16_t* caption)
{
    TSelectItem& dept = AddPlainItem(items, "DeptNo", "DeptNm", caption);
    dept.TagName = QString::fromLatin1(tag);
    dept.GroupIndex = levelKind;
    dept.SetPeriodCount(TreeDepth(QStringLiteral("SELECT NoPath FROM TAF066"), "NoPath") + 1);
}

void TSalesReportForm::AddCustomerClassItems(TSelectItems& items, int levelKind)
{
    AddClassItems(items, QStringLiteral("SELECT ID, Name FROM VAD011_1 WHERE PID IS NULL OR PID = '' ORDER BY NoPath"), "Cust", levelKind,
                  QStringLiteral("SELECT NoPath FROM VAD011_1 WHERE NoPath LIKE %1"));
}

// The tree's condition is put into a query on TAF066, so the tree's PathField has to be a column
// of that table.
void TSalesReportForm::AddDepartmentTerm(ReportTerms& terms, TvqLookUpTreeView& tree, const char* field)
{
    if (auto departments = TreeKeys(tree, QStringLiteral("SELECT DeptNo FROM TAF066 WHERE %1")))
        terms.Add({ReportTerm::In, QString::fromLatin1(field), *departments});
}

void TSalesReportForm::AddPartiesTerm(ReportTerms& terms, TvqLookUpComboBox2& chooser, const char* numberField)
{
    const QStringList chosen = Keys(chooser);
    if (chosen.isEmpty()) return;
    QStringList parties;
    TDataSet* rows = chooser.GetLookupDataSet();
    // The chooser's key is the row's ID while the term takes type and number: type 1 with number
    // 0025 becomes 1_0025. A key not found in the rows is passed on as it is.
    for (const QString& key : chosen)
        if (rows && rows->Locate(QStringLiteral("ID"), Variant(key)))
            parties << rows->FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed() + u'_' +
                           rows->FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed();
        else
            parties << key;
    terms.Add({ReportTerm::Parties, QStringLiteral("SquareManTypeNo,") + QString::fromLatin1(numberField), parties});
}

// Resolves the class to customer numbers, because the term tests the customer column CAUnitNo and
// not a class.
void TSalesReportForm::AddCustomerClassTerm(ReportTerms& terms, TvqLookUpTreeView& tree)
{
    if (auto customers = TreeKeys(tree, QStringLiteral("SELECT CustNo FROM VAD010_2 WHERE %1")))
        terms.Add({ReportTerm::In, QStringLiteral("CAUnitNo"), *customers});
}

// The aliases give the tree its id, name, pid and nopath columns. Sorting by nopath puts a
// department before those under it, as its path begins theirs.
const QString TOrderLinesReportForm::DepartmentTreeSql =
    QStringLiteral("select deptno as id,deptnm as name,up as pid,nopath from taf066 order by nopath");

TOrderLinesReportForm::TOrderLinesReportForm(std::vector<TColumn> columns, QWidget* parent)
    : TSalesReportForm(parent), m_columns(std::move(columns))
{
}

void TOrderLinesReportForm::NameReport(const char* className, const char* title, const char* procedure)
{
    setObjectName(QString::fromLatin1(className));
    setWindowTitle(QString::fromUtf8(title));
    ResultDataset.SetProcedureName(QString::fromLatin1(procedure));
    LogBlKindNo = QStringLiteral("TBB001");
}

// The calls set the order of the rows in the panel. qCom is the chooser ShowFirstCompany fills,
// unless the form added another company chooser earlier.
void TOrderLinesReportForm::AddCompanyDeptEmp()
{
    qCom = AddChooser("qCom", "公司:", "TAF022_All", Rights::Companies);
    ReportDeptNo = AddTree("ReportDeptNo", "部门:", DepartmentTreeSql, "Nopath", Rights::Departments);
    qEmp = AddChooser("qEmp", "业务员:", "TAF074_All", Rights::Employees);
}

void TOrderLinesReportForm::CreatePages()
{
    TSalesReportForm::CreatePages();
    Pages->AddPage(QStringLiteral("全部"));
}

// An empty run does not read the panel; it sends the single term Nothing in place of the
// conditions.
void TOrderLinesReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    ReportTerms nothing;
    nothing.Add({ReportTerm::Nothing, {}, {}});
    params.ParamByName(QStringLiteral("@Where")).SetValue(emptyRun ? nothing.Text() : ConditionText());
    params.ParamByName(QStringLiteral("@ViewName")).SetValue(GetTempViewName());
}

void TOrderLinesReportForm::GetColumnOrder(QString& columns)
{
    QStringList names;
    for (const TColumn& c : m_columns) names << QString::fromLatin1(c.field);
    columns = names.join(u',');
}

// Runs after the base so that these captions win. A column missing from the result is passed over.
void TOrderLinesReportForm::SetupDataSetFields(TDataSet& dataSet)
{
    TSalesReportForm::SetupDataSetFields(dataSet);
    for (const TColumn& c : m_columns)
        if (TField* f = dataSet.FindField(QString::fromLatin1(c.field))) f->SetDisplayLabel(QString::fromUtf16(c.caption));
}

} // namespace orvia::modules::sales
