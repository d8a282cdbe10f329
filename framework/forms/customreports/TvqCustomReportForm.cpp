/*
 * Shapes one generic report window after the report kind whose number it is given.
 * SetCustomObjectNo leads to OpenCustomReport, which loads the definition into Kind and
 * KindFields, sets the procedure and builds the condition cells. The overrides then answer from
 * these two: group fields, sums, column order, parameters and captions. KindFields is a shared
 * cursor that several methods move, so each positions it itself before reading.
 */
#include "framework/forms/customreports/TvqCustomReportForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "protocol/TParameters.h"

#include <QTabBar>
#include <QTabWidget>

namespace orvia {

namespace {

constexpr int MinConditionPageHeight = 130;

// Trims the items and drops blank ones: "A, ,B," gives A and B.
QStringList listOf(const QString& commaList)
{
    QStringList out;
    for (const QString& item : commaList.split(u',', Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty()) out << item.trimmed();
    return out;
}

} // namespace

TvqCustomReportForm::TvqCustomReportForm(QWidget* parent) : TvqReportFormExtend(parent)
{
    setObjectName(QStringLiteral("TvqCustomReportForm"));
    setWindowTitle(QStringLiteral("定制报表"));
    PanelControl = new QWidget(TabSheet1);
    PanelControl->setObjectName(QStringLiteral("PanelControl"));
}

TvqCustomReportForm::~TvqCustomReportForm() = default;

void TvqCustomReportForm::SetCustomObjectNo(const QString& text)
{
    TvqReportFormExtend::SetCustomObjectNo(text);
    OpenCustomReport(text);
}

// The kind number is part of the name, so kinds shown by this same class do not share one column
// cache.
QString TvqCustomReportForm::ColumnCacheName() const { return FormClassName() + u'_' + ReportKindNo; }

void TvqCustomReportForm::OpenCustomReport(const QString& kindNo)
{
    TvqDM* dm = DataModule();
    // Opening the same kind again changes nothing, which also keeps the conditions already
    // entered.
    if (!dm || (kindNo == ReportKindNo && KindFields.Active())) return;
    // Must be set before BuildConditionPanel, whose query selects by it.
    ReportKindNo = kindNo;
    LoadReportKind(dm->DBConn, kindNo, Kind, &KindFields);
    // The suffix ";1" is how SQL Server names the first procedure of a numbered group. A kind
    // without a procedure keeps the name empty, without the suffix.
    const QString procedure = Kind.ProcName.isEmpty() ? QString() : Kind.ProcName + QStringLiteral(";1");
    // Preparing needs a connection; without one only the name is recorded.
    if (ResultDataset.Connection() && !procedure.isEmpty())
        ResultDataset.Prepare(*ResultDataset.Connection(), procedure);
    else
        ResultDataset.SetProcedureName(procedure);
    ResultSqlText = procedure;
    BuildConditionPanel();
    // A window made already takes the kind's sums and group fields anew.
    if (Pages) {
        // Both lists are emptied first, as the Init methods only append. The select box is set up
        // last, when GroupItems holds the new kind's fields.
        TotalItems.Clear();
        InitTotalVariants(TotalItems);
        GroupItems.Clear();
        InitGroupItems(GroupItems);
        frmSelectBox->InitItems(&GroupItems);
    }
    showKindActions();
}

void TvqCustomReportForm::BuildConditionPanel()
{
    // Frees the old kind's controls before the new ones are made on the same panel. The assignment
    // further down alone would let both sets exist for a moment.
    ConditionCells.clear();
    QStringList names;
    for (const QString& name : listOf(Kind.ConditionFields)) names << sql::quotedLiteral(name);
    TADOQuery fields;
    if (TvqDM* dm = DataModule()) {
        fields.SetConnection(&dm->DBConn);
        // The aliases give the columns the names CreateConditionControls reads. The cells follow
        // ListSn, not the order of the kind's own list. A kind without conditions asks for '-1',
        // because an empty IN () is not valid SQL.
        fields.SetSQL(QStringLiteral("SELECT ReportFieldName AS FieldName, ReportFieldChsName AS FieldChs, ReportFieldType AS Type, "
                                     "NULL AS ServiceNo FROM TAS106 WHERE ReportKindNo = %1 AND ReportFieldName IN (%2) ORDER BY ListSn")
                          .arg(sql::quotedLiteral(ReportKindNo), names.isEmpty() ? QStringLiteral("'-1'") : names.join(u',')));
        fields.Open();
    }
    // Numeric mode 1 gives number fields a TVQNumEdit. Without a data module the query was never
    // opened and no cells come back.
    ConditionCells = CreateConditionControls(fields, 1, PanelControl);
    ApplyConditionLayout(ConditionCells, LayoutConditionCells(ConditionCells, TConditionCellLayout{}));
    int bottom = 0;
    // QRect's bottom() is top + height - 1, so 1 is added to get the edge below the input.
    for (const auto& g : ConditionCells)
        if (g->InputControl) bottom = std::max(bottom, g->InputControl->geometry().bottom() + 1);
    PanelControl->setGeometry(0, 0, std::max(TabSheet1->width(), 600), bottom + 2);
    // With the default cells one row needs 10 + 23 + 2 = 35, so the minimum of 130 applies. From
    // the fifth row on, which is nine conditions or more, the page grows: 110 + 23 + 2 = 135.
    pcTop->setFixedHeight(std::max(bottom + 2, MinConditionPageHeight));
}

void TvqCustomReportForm::FormShow()
{
    TvqReportFormExtend::FormShow();
    pcTop->tabBar()->setFixedHeight(20);
}

// The base sets its rights first and these lines then override them for this window. The kind's
// own actions come last, so the base cannot bring them back for a kind without group fields.
void TvqCustomReportForm::SetPope()
{
    TvqReportFormExtend::SetPope();
    Action(QStringLiteral("actQuery"))->setVisible(true);
    Action(QStringLiteral("actExportExcel"))->setVisible(true);
    Action(QStringLiteral("actPrint"))->setVisible(false);
    Action(QStringLiteral("ActMunePrint"))->setVisible(false);
    showKindActions();
}

void TvqCustomReportForm::showKindActions()
{
    // Without group fields there is nothing to collect, turn over or merge.
    const bool grouped = !listOf(Kind.TotalFields).isEmpty();
    for (const char* name : {"ActCollectCondition", "ActOverTurn", "ActUnitedColumn"})
        Action(QString::fromLatin1(name))->setVisible(grouped);
}

// TotalFields lists field numbers, so each is looked up by ReportFieldNo, and one that is not
// found is skipped. The items keep the order of that list; FieldName carries the number and
// NameField the column name.
void TvqCustomReportForm::InitGroupItems(TSelectItems& items)
{
    if (!KindFields.Active()) return;
    for (const QString& no : listOf(Kind.TotalFields))
        if (KindFields.Locate(QStringLiteral("ReportFieldNo"), Variant(no))) {
            TSelectItem& item = items.Add();
            item.Caption = KindFields.FieldByName(QStringLiteral("ReportFieldChsName")).AsString().trimmed();
            item.FieldName = no;
            item.NameField = KindFields.FieldByName(QStringLiteral("ReportFieldName")).AsString().trimmed();
        }
}

void TvqCustomReportForm::InitTotalVariants(TAggregateList& list)
{
    for (const QString& field : listOf(Kind.StatFields)) list.Add<TSumVariant>(field);
}

void TvqCustomReportForm::GetColumnOrder(QString& columns) { columns = Kind.DisplayFields; }

void TvqCustomReportForm::CreatePages()
{
    // The base comes first, as Pages has to exist before a page can be added.
    TvqReportFormExtend::CreatePages();
    Pages->AddPage(QStringLiteral("全部"));
}

// A condition ComNo fills the parameter @ComNo whatever its case. A condition without a matching
// parameter is ignored.
void TvqCustomReportForm::SetQueryParams(TParameters& params, bool)
{
    m_codeNames.Forget(); // the new rows may name what was added since

    // Each condition goes to the procedure's parameter of its name; a
    // parameter without a condition keeps what the base gave it. The values
    // are taken from their cells, so that a ";" or "=" in a value stays whole.
    for (const auto& [field, value] : ConditionPairs(ConditionCells))
        for (int i = 0; i < params.Count(); ++i)
            if (params.Items(i).Name.compare(u'@' + field, Qt::CaseInsensitive) == 0) params.Items(i).SetValue(Variant(value));
}

// The captions are set before ShowNames, which decides by the caption whether a column shows its
// code or a name. In the reverse order it would judge by the old labels.
void TvqCustomReportForm::SetupDataSetFields(TDataSet& dataSet)
{
    if (!dataSet.Active() || !KindFields.Active()) return;
    for (KindFields.First(); !KindFields.Eof(); KindFields.Next())
        if (TField* f = dataSet.FindField(KindFields.FieldByName(QStringLiteral("ReportFieldName")).AsString().trimmed()))
            f->SetDisplayLabel(KindFields.FieldByName(QStringLiteral("ReportFieldChsName")).AsString().trimmed());
    if (TvqDM* dm = DataModule()) m_codeNames.ShowNames(dm->DBConn, dataSet);
}

// Registers the meta object under this key, through which the window's class can be found by name;
// it must run before the key is looked up.
void RegisterCustomReportForm() { RegisterBillClass(QStringLiteral("vqCustomReport"), &TvqCustomReportForm::staticMetaObject); }

} // namespace orvia
