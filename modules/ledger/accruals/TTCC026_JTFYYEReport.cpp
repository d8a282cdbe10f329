/*
 * Puts the conditions of the accrual balance report on a panel and turns them into the parameters
 * of one stored procedure. The constructor builds the controls without the database; FormCreate
 * then loads the subjects and the default month, and ApplyDataLimits narrows the companies.
 * SetQueryParams reads the controls for a real run and ignores them for an empty one. Captions,
 * column order, groups and totals refer to the procedure's result by field name, so a renamed
 * column has to be followed in each place that names it.
 */
#include "modules/ledger/accruals/TTCC026_JTFYYEReport.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/reports/Aggregates.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "protocol/TParameters.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace orvia::modules::ledger {

namespace {

constexpr const char* Procedure = "RCC026_JTFYYE;1";
// The operation whose companies and months the operator may choose.
constexpr int QueryHandle = 301;
// The order of the shown columns. These are the same twelve fields that SetupDataSetFields
// captions, so a new column belongs in both.
const QString Columns =
    QStringLiteral("ComNm,ChargeSubjectName,YearMonth,BlKindName,BlNo,ApportSum,ExpenseSum,RealJTFYSum,RecManNm,RecDt,OperationDt,Memo");

} // namespace

TTCC026_JTFYYEReport::TTCC026_JTFYYEReport(QWidget* parent) : TvqReportFormExtend(parent)
{
    setObjectName(QStringLiteral("TTCC026_JTFYYEReport"));
    setCaption(QStringLiteral("计提费用余额表"));
    ResultDataset.SetProcedureName(QString::fromLatin1(Procedure));
    auto* panel = new QWidget(ClientArea());
    panel->setObjectName(QStringLiteral("ConditionPanel"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 6, 4);
    DateTimePickerTo = new QDateEdit(panel);
    DateTimePickerTo->setObjectName(QStringLiteral("DateTimePickerTo"));
    // Shows the month alone, though the control still holds a full date with a day, and
    // SetQueryParams passes that whole date on.
    DateTimePickerTo->setDisplayFormat(QStringLiteral("yyyy-MM"));
    qCom = new TvqLookUpComboBox2(panel);
    qCom->setObjectName(QStringLiteral("qCom"));
    qCom->setDispatchCode(QStringLiteral("TAF022_All"));
    qCom->setDisplayNullText(TvqLookUpComboBox2::AllText);
    qCom->setFixedWidth(180);
    ReportSubjectNo2 = new TvqLookUpTreeView(panel);
    ReportSubjectNo2->setObjectName(QStringLiteral("ReportSubjectNo2"));
    // Names the path column that the subject query in FormCreate selects; the two must agree.
    ReportSubjectNo2->PathField = QStringLiteral("Nopath");
    ReportSubjectNo2->setFixedSize(200, 20);
    row->addWidget(new QLabel(QStringLiteral("截止日期:"), panel));
    row->addWidget(DateTimePickerTo);
    row->addWidget(new QLabel(QStringLiteral("公司:"), panel));
    row->addWidget(qCom);
    row->addWidget(new QLabel(QStringLiteral("计提科目:"), panel));
    row->addSpacing(3);
    row->addWidget(ReportSubjectNo2);
    row->addStretch();
    // Position 0 puts the conditions ahead of whatever the base class has already placed in the
    // client area.
    if (auto* box = qobject_cast<QBoxLayout*>(ClientArea()->layout())) box->insertWidget(0, panel);
}

// Fills the conditions first and calls the base class last. Without a data module the subject tree
// stays empty and the workstation's date sets the month.
void TTCC026_JTFYYEReport::FormCreate()
{
    QDate today = BusinessClock::currentDate();
    if (TvqDM* dm = DataModule()) {
        try {
            today = GetServerDateTime(&dm->DBConn).date();
        } catch (const std::exception&) {
            // the workstation's date serves when the server cannot say
        }
        auto subjects = std::make_unique<TADODataSet>();
        subjects->SetConnection(&dm->DBConn);
        // The aliases ID, Code, NAME and pid give the tree its column names. Subjects come sorted
        // by path, then by their list number.
        subjects->SetCommandText(QStringLiteral("SELECT ChargeSubjectNo AS ID, ChargeSubjectCode AS Code, ChargeSubjectName AS NAME, ParentNo AS pid, "
                                                "Nopath, ListSn FROM TAC001 WHERE PayOutType = 'JTZC' AND StopUseState = 1 ORDER BY Nopath, ListSn"));
        subjects->Open();
        ReportSubjectNo2->LoadFromDataSet(*subjects);
        // Kept as a member so that the dataset the tree was loaded from lives on after this
        // method.
        m_subjects = std::move(subjects);
    }
    // Takes the last day of the current month by stepping from its first day to the next month and
    // one day back: 10 February 2024 gives 1 February, 1 March, 29 February.
    DateTimePickerTo->setDate(QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1));
    TvqReportFormExtend::FormCreate();
}

// Tries three sources in turn: the ticked companies, then a single chosen value, then the
// operator's limit. The result has one company number per line and is empty when none of the three
// yields one.
QString TTCC026_JTFYYEReport::companyList() const
{
    QStringList chosen = qCom->ChosenKeys();
    // MultiChoiceKey marks that several companies were picked and is no company number itself, so
    // it must not reach the procedure.
    if (chosen.isEmpty() && !qCom->Value().trimmed().isEmpty() && qCom->Value() != TvqLookUpComboBox2::MultiChoiceKey) chosen << qCom->Value().trimmed();
    // None chosen: the companies the operator may see, when he is limited.
    if (chosen.isEmpty() && !qCom->LimitIDs().trimmed().isEmpty()) chosen = qCom->LimitIDs().split(u',', Qt::SkipEmptyParts);
    return chosen.join(u'\n');
}

void TTCC026_JTFYYEReport::SetQueryParams(TParameters& params, bool emptyRun)
{
    // The empty run asks for a month before any accrual, so that only the columns arrive.
    int kind = 0;
    // Builds a bit mask of the chosen groups: company adds 1, subject adds 2, both give 3.
    // Grouping by month adds nothing, so month alone stays 0.
    for (const TSelectItem* item : GroupItems.SelectedItems()) {
        if (item->FieldName == u"ComNo") kind |= 1;
        if (item->FieldName == u"ChargeSubjectNo") kind |= 2;
    }
    params.ParamByName(QStringLiteral("@ComNo")).SetValue(emptyRun ? QString() : companyList());
    params.ParamByName(QStringLiteral("@UpperMonth")).SetValue(Variant(DateTime::fromQDate(emptyRun ? QDate(1900, 1, 1) : DateTimePickerTo->date())));
    // The tree returns its numbers with commas; they are changed to line breaks, the separator
    // companyList uses as well.
    params.ParamByName(QStringLiteral("@Subjects")).SetValue(emptyRun ? QString() : ReportSubjectNo2->GetCheckedIDs().replace(u',', u'\n'));
    params.ParamByName(QStringLiteral("@SumKind")).SetValue(emptyRun ? 0 : kind);
}

// Each group has a key field to group on and a field for its name; for the month they are the
// same. SetQueryParams compares the key names ComNo and ChargeSubjectNo, so they must match there.
void TTCC026_JTFYYEReport::InitGroupItems(TSelectItems& items)
{
    for (const auto& [field, name, caption] : {std::tuple{"YearMonth", "YearMonth", u"年月"}, {"ComNo", "ComNm", u"公司"},
                                               {"ChargeSubjectNo", "ChargeSubjectNm", u"计提科目"}}) {
        TSelectItem& item = items.Add();
        item.FieldName = QString::fromLatin1(field);
        item.NameField = QString::fromLatin1(name);
        item.Caption = QString::fromUtf16(caption);
    }
}

// Fields are looked up with FindField and skipped when absent, so a result lacking some columns
// raises no error here.
void TTCC026_JTFYYEReport::SetupDataSetFields(TDataSet& dataSet)
{
    for (const auto& [field, caption] : {std::pair{"ComNm", u"公司"}, {"ChargeSubjectName", u"计提科目"}, {"YearMonth", u"年月"},
                                         {"BlKindName", u"单据类型"}, {"BlNo", u"单据号"}, {"ApportSum", u"计提金额"}, {"ExpenseSum", u"冲减金额"},
                                         {"RealJTFYSum", u"计提余额"}, {"RecManNm", u"制单人"}, {"RecDt", u"制单日期"}, {"OperationDt", u"业务日期"},
                                         {"Memo", u"备注"}})
        if (TField* f = dataSet.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf16(caption));
    // The keys and the subject's group name serve the grouping set up in InitGroupItems and are
    // kept out of the visible columns.
    for (const char* hidden : {"ComNo", "ChargeSubjectNo", "ChargeSubjectNm"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
}

void TTCC026_JTFYYEReport::GetColumnOrder(QString& columns) { columns = Columns; }

// A group's balance is what its rows accrued less what they claimed.
void TTCC026_JTFYYEReport::InitTotalVariants(TAggregateList& list)
{
    for (const char* field : {"ApportSum", "ExpenseSum", "RealJTFYSum"}) list.Add<TSumVariant>(QString::fromLatin1(field));
}

// Passes the operator's companies to the picker, where companyList finds them again when nothing
// is chosen.
void TTCC026_JTFYYEReport::ApplyDataLimits()
{
    TvqReportFormExtend::ApplyDataLimits();
    TvqDM* dm = DataModule();
    if (!dm || !dm->Permission) return;
    QStringList allowed;
    // Quotes and blanks around the numbers are stripped, so 'A1', 'A2' becomes A1,A2, the plain
    // form that companyList splits at the commas.
    for (const QString& c : dm->Permission->GetComListText(ObjectNo, QueryHandle).split(u',', Qt::SkipEmptyParts))
        allowed << QString(c).remove(u'\'').trimmed();
    if (!allowed.isEmpty()) qCom->setLimitIDs(allowed.join(u','));
}

} // namespace orvia::modules::ledger
