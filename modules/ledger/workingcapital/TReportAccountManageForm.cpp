/*
 * Runs the working-capital report: a stored procedure is called for a span of months and a list of
 * companies, and its rows are shown with one column per month. CheckQueryConditions turns the two
 * date editors into m_begin, m_end and m_months; the parameters, the column set-up, the column
 * order and the sums then read those members, not the editors. A range typed but not yet checked
 * therefore has no effect on them. ApplyDataLimits fills the company box's limit list, which
 * companyList falls back on when the operator picks nothing.
 */
#include "modules/ledger/workingcapital/TReportAccountManageForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "protocol/TParameters.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace orvia::modules::ledger {

namespace {

constexpr const char* Procedure = "CalcuWorkingCapital_01;1";
// The operation whose companies and months the operator may choose.
constexpr int QueryHandle = 301;

// The comma added to the name ties the suffix tests to its end: "Cost_M" becomes "Cost_M," and
// matches, while "Cost_Max" does not. The other way in is a six-character name that reads as a
// number, such as 202403.
bool isMonthColumn(const QString& name)
{
    bool number = false;
    name.toInt(&number);
    const QString listed = name + u',';
    return (number && name.size() == 6) || listed.contains(QLatin1String("_M,")) || listed.contains(QLatin1String("_Y,"));
}

} // namespace

TReportAccountManageForm::TReportAccountManageForm(QWidget* parent) : TvqReportFormExtend(parent)
{
    setObjectName(QStringLiteral("TReportAccountManageForm"));
    setCaption(QStringLiteral("营运资金结构表"));
    ResultDataset.SetProcedureName(QString::fromLatin1(Procedure));
    auto* panel = new QWidget(ClientArea());
    panel->setObjectName(QStringLiteral("ConditionPanel"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 6, 4);
    qCom = new TvqLookUpComboBox2(panel);
    qCom->setObjectName(QStringLiteral("qCom"));
    qCom->setDispatchCode(QStringLiteral("TAF022_1"));
    qCom->setDisplayNullText(TvqLookUpComboBox2::AllText);
    qCom->setFixedWidth(180);
    DateTimePickerFrom = new QDateEdit(panel);
    DateTimePickerFrom->setObjectName(QStringLiteral("DateTimePickerFrom"));
    DateTimePickerTo = new QDateEdit(panel);
    DateTimePickerTo->setObjectName(QStringLiteral("DateTimePickerTo"));
    // The editors hide the day but still hold one, so CheckQueryConditions has to bring both dates
    // to the first of their month before it uses them.
    for (QDateEdit* d : {DateTimePickerFrom, DateTimePickerTo}) d->setDisplayFormat(QStringLiteral("yyyy-MM"));
    row->addWidget(new QLabel(QStringLiteral("公司:"), panel));
    row->addWidget(qCom);
    row->addWidget(new QLabel(QStringLiteral("起止日期:"), panel));
    row->addWidget(DateTimePickerFrom);
    row->addWidget(new QLabel(QStringLiteral("到"), panel));
    row->addWidget(DateTimePickerTo);
    row->addStretch();
    if (auto* box = qobject_cast<QBoxLayout*>(ClientArea()->layout())) box->insertWidget(0, panel);
}

// Offers January up to the current month of the current year: on 2024-05-17 the editors get
// 2024-01-01 and 2024-05-01. They are filled before the base class's FormCreate, so whatever that
// does finds a valid range.
void TReportAccountManageForm::FormCreate()
{
    QDate today = BusinessClock::currentDate();
    if (TvqDM* dm = DataModule()) {
        try {
            today = GetServerDateTime(&dm->DBConn).date();
        } catch (const std::exception&) {
            // the workstation's date serves when the server cannot say
        }
    }
    DateTimePickerFrom->setDate(QDate(today.year(), 1, 1));
    DateTimePickerTo->setDate(QDate(today.year(), today.month(), 1));
    TvqReportFormExtend::FormCreate();
}

// Compares months and not days, since the operator cannot see the day: 2024-03-20 to 2024-03-05
// passes as the single month of March. A refused range leaves the members of the last accepted one
// untouched.
bool TReportAccountManageForm::CheckQueryConditions()
{
    const QDate from = DateTimePickerFrom->date(), to = DateTimePickerTo->date();
    if (!from.isValid() || !to.isValid() || QDate(to.year(), to.month(), 1) < QDate(from.year(), from.month(), 1)) {
        MessageBox(this, GetPhrase(7484), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_begin = QDate(from.year(), from.month(), 1);
    // The last day of the end month, whatever its length: 2024-02 goes from 2024-02-01 to
    // 2024-03-01 and back one day to 2024-02-29.
    m_end = QDate(to.year(), to.month(), 1).addMonths(1).addDays(-1);
    m_months.clear();
    for (QDate m = m_begin; m <= m_end; m = m.addMonths(1)) m_months << m.toString(QStringLiteral("yyyyMM"));
    // The month columns are the range's: each is an item's figure, carried up its group as it stands.
    TotalItems.Clear();
    // Needs the new m_months, so it comes after the loop above. The list was cleared first because
    // InitTotalVariants only adds, and the sums of the former range would stay in it.
    InitTotalVariants(TotalItems);
    return TvqReportFormExtend::CheckQueryConditions();
}

void TReportAccountManageForm::InitTotalVariants(TAggregateList& list)
{
    list.Add<TSumVariant>(QStringLiteral("Beginning"));
    for (const QString& month : m_months) list.Add<TSumVariant>(month);
}

// Returns company numbers one per line. Ticked keys win; a single value counts only when it is not
// the marker for several choices, which is no company number.
QString TReportAccountManageForm::companyList() const
{
    QStringList chosen = qCom->ChosenKeys();
    if (chosen.isEmpty() && !qCom->Value().trimmed().isEmpty() && qCom->Value() != TvqLookUpComboBox2::MultiChoiceKey) chosen << qCom->Value().trimmed();
    // None chosen: the companies offered.
    if (chosen.isEmpty()) chosen = qCom->LimitIDs().split(u',', Qt::SkipEmptyParts);
    return chosen.join(u'\n');
}

// An empty run, or one before a range was accepted, asks for January 1900. Only the empty run also
// sends an empty company list.
void TReportAccountManageForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    const QDate begin = emptyRun || !m_begin.isValid() ? QDate(1900, 1, 1) : m_begin;
    const QDate end = emptyRun || !m_end.isValid() ? QDate(1900, 1, 31) : QDate(m_end.year(), m_end.month(), m_end.day());
    params.ParamByName(QStringLiteral("@BeginDate")).SetValue(Variant(DateTime::fromQDate(begin)));
    params.ParamByName(QStringLiteral("@EndDate")).SetValue(Variant(DateTime::fromQDate(end)));
    params.ParamByName(QStringLiteral("@ComNo")).SetValue(emptyRun ? QString() : companyList());
    params.ParamByName(QStringLiteral("@Kind")).SetValue(0);
}

void TReportAccountManageForm::InitGroupItems(TSelectItems& items)
{
    TSelectItem& item = items.Add();
    item.FieldName = QStringLiteral("ReportProjNo");
    item.NameField = QStringLiteral("ReportItemName");
    item.Caption = QStringLiteral("项目");
    item.SetSelected(true);
}

void TReportAccountManageForm::SetupDataSetFields(TDataSet& dataSet)
{
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        const QString name = f.FieldName();
        if (isMonthColumn(name)) {
            // "202403" becomes "24年03月". A column matched by its _M or _Y suffix is hidden just
            // below, because m_months holds nothing but yyyyMM names.
            f.SetDisplayLabel(name.mid(2, 2) + QStringLiteral("年") + name.mid(4, 2) + QStringLiteral("月"));
            // Only the chosen range's months are shown.
            f.SetVisible(m_months.contains(name, Qt::CaseInsensitive));
        }
    }
    // FindField returns null for an absent column, so results lacking some of these names pass
    // through.
    for (const char* hidden : {"JDOrg", "id", "PID", "RcdFlg"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    if (TField* f = dataSet.FindField(QStringLiteral("ReportItemName"))) f->SetDisplayLabel(QStringLiteral("项目"));
    if (TField* f = dataSet.FindField(QStringLiteral("ReportProjNo"))) f->SetDisplayLabel(QStringLiteral("项目"));
    if (TField* f = dataSet.FindField(QStringLiteral("Beginning"))) f->SetDisplayLabel(QStringLiteral("年初数"));
}

void TReportAccountManageForm::GetColumnOrder(QString& columns) { columns = (QStringList{QStringLiteral("ReportItemName"), QStringLiteral("Beginning")} + m_months).join(u','); }

void TReportAccountManageForm::ApplyDataLimits()
{
    TvqReportFormExtend::ApplyDataLimits();
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The companies that keep a general ledger, narrowed to the operator's.
    QStringList allowed;
    // Quotes and blanks are stripped so that an entry such as '01' compares equal to the trimmed
    // ComNo read below.
    if (dm->Permission)
        for (const QString& c : dm->Permission->GetComListText(ObjectNo, QueryHandle).split(u',', Qt::SkipEmptyParts))
            allowed << QString(c).remove(u'\'').trimmed();
    // The leading "0" keeps the limit list from being empty even if no company qualifies;
    // companyList then sends "0" instead of an empty text.
    QStringList offered{QStringLiteral("0")};
    auto companies = bills::openRows(dm->DBConn, QStringLiteral("SELECT ComNo FROM TAF022 WHERE TotalStartAccountDt IS NOT NULL ORDER BY ComNo"));
    for (companies->First(); !companies->Eof(); companies->Next())
        if (const QString c = companies->FieldByName(QStringLiteral("ComNo")).AsString().trimmed(); allowed.isEmpty() || allowed.contains(c)) offered << c;
    qCom->setLimitIDs(offered.join(u','));
}

} // namespace orvia::modules::ledger
