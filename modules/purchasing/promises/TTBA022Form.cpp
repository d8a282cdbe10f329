/*
 * Enters and queries purchase rebate promises, bills of kind TBA022 with lines in TBA023. Describe
 * gives the base form its tables, editors, lookups and rule before the form is built, and the
 * constructor adds the query controls. What needs a connection waits for FormShow: the employee
 * editor of the lines and the tree of rebate kinds. GetStartCondition turns the query controls
 * into the condition of the search. A line's department governs its employee in two places, the
 * editor's filter and the clearing hook set in DataSetOpened.
 */
#include "modules/purchasing/promises/TTBA022Form.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/DepartmentStaff.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/promises/TTBA022Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::purchasing {

namespace {

const QString Kind = QStringLiteral("TBA022");

// Captions that DataSetOpened passes on by field name. A number and its name share one caption, as
// ComNo and ComNm do, because the bill's tables and the list's view bring different fields.
const FieldCaption Captions[] = {
    {"BlNo", "单据号码"},         {"ComNo", "公司"},           {"ComNm", "公司"},          {"CAUnitNo", "供应商"},
    {"CAUnitNm", "供应商"},       {"OperationTypeNo", "业务类型"}, {"OperationTypeName", "业务类型"}, {"OperationDt", "业务日期"},
    {"RecManNo", "制单人"},       {"RecManName", "制单人"},     {"RecDt", "制单日期"},      {"BlProcStateName", "单据状态"},
    {"BlActStateName", "活动状态"}, {"Memo", "备注"},           {"RowNo", "行号"},          {"RtnKindNo", "返款种类"},
    {"RtnAcceptanceSum", "承诺金额"}, {"AscrpDeptNo", "归属部门"}, {"AscrpEmpNo", "归属员工"}, {"Brief", "说明"}};

// A line's rebate kind is picked in the tree of the purchase rebate kinds, a node as well as a leaf.
class TRebateKindEditor : public TControlCellEditor {
public:
    // The editor brings its own list, TAF108_05, while Describe names TAF108_02 for the same
    // field.
    TRebateKindEditor() : TControlCellEditor(TCellEditorKind::Lookup, QStringLiteral("TAF108_05")) {}
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override
    {
        QWidget* editor = TControlCellEditor::Create(parent, source, fieldName);
        // The cast gives null when the base made no editor or one of another type, which is then
        // returned as it is.
        if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor)) combo->IfDisplayTree = true;
        return editor;
    }
};

// A line's employee is one serving in the line's department.
class TLineStaffEditor : public TControlCellEditor {
public:
    // Holds references to the connection and the form's line dataset, not copies, so both have to
    // outlive the editor.
    TLineStaffEditor(TADOConnection& connection, TDataSet& lines)
        : TControlCellEditor(TCellEditorKind::Lookup, QStringLiteral("TAF074")), m_connection(connection), m_lines(lines)
    {
    }
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override
    {
        QWidget* editor = TControlCellEditor::Create(parent, source, fieldName);
        const TField* dept = m_lines.FindField(QStringLiteral("AscrpDeptNo"));
        // The filter is worked out whenever an editor is created, from the department of the line
        // the dataset stands on then. Without the department field an empty department is passed.
        if (editor) LimitStaffLookup(*editor, DepartmentStaffFilter(m_connection, dept ? dept->AsString().trimmed() : QString()));
        return editor;
    }

private:
    TADOConnection& m_connection;
    TDataSet& m_lines;
};

} // namespace

// Static because the constructor passes its result to the base class, before any member of this
// form exists.
TBillFormDescriptor TTBA022Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    // The column lists name the fields of the bill's own tables. A new column of TBA022 or TBA023
    // that the form edits has to be added here as well as to the edits or grid columns below.
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBA022"),
                QStringLiteral("BlKindNo,BlNo,ComNo,CAUnitNo,OperationTypeNo,OperationDt,RecManNo,RecDt,BlProcStateNo,BlActStateNo,Memo"),
                QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TBA023"), QStringLiteral("SELECT * FROM TBA023"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,RtnKindNo,RtnAcceptanceSum,AscrpDeptNo,AscrpEmpNo,Brief"), QStringLiteral("RowNo")};
    // The list reads the view VBA022 and names no columns of its own, unlike the two tables above.
    d.Result = {QStringLiteral("VBA022"), QStringLiteral("SELECT * FROM VBA022"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("CAUnitNo"), QStringLiteral("供应商")},
                     {QStringLiteral("OperationDt"), QStringLiteral("业务日期")},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("CAUnitNo"), QStringLiteral("TAF071_3")},
                 {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")},
                 {QStringLiteral("RtnKindNo"), QStringLiteral("TAF108_02")},
                 {QStringLiteral("AscrpDeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("AscrpEmpNo"), QStringLiteral("TAF074")}};
    // The grid's columns from left to right. FormShow looks up RtnKindNo and AscrpEmpNo among them
    // by field name to give them their own editors.
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("RtnKindNo"), 140, TCellEditorKind::Auto, false, false, QStringLiteral("返款种类")},
                       {QStringLiteral("RtnAcceptanceSum"), 100, TCellEditorKind::Number, false, true, QStringLiteral("承诺金额")},
                       {QStringLiteral("AscrpDeptNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("归属部门")},
                       {QStringLiteral("AscrpEmpNo"), 100, TCellEditorKind::Auto, false, false, QStringLiteral("归属员工")},
                       {QStringLiteral("Brief"), 180, TCellEditorKind::Auto, false, false, QStringLiteral("说明")}};
    d.MoneyFields = {QStringLiteral("RtnAcceptanceSum")};
    // A promise in a verification keeps its remarks open, nothing else.
    const QStringList remarks{QStringLiteral("edtMemo"), QStringLiteral("gridDetail.Brief")};
    // The entries are names of controls, with a grid column written as grid.field. Renaming
    // edtMemo or gridDetail means changing them here too.
    d.RelationCodes = {{QStringLiteral("CGFKRELATE"), remarks}};
    d.Rule = RuleOf<TTBA022Rule>();
    return d;
}

TTBA022Form::TTBA022Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBA022Form"));
    setWindowTitle(QStringLiteral("采购返款承诺单"));
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("QBlNo"));
    m_qCom = AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qSupplier = AddLookupRow(*query, QStringLiteral("供应商:"), QStringLiteral("QCAUnitNo"), QStringLiteral("TAF071_3"));
    m_qType = AddLookupRow(*query, QStringLiteral("业务类型:"), QStringLiteral("QOperationTypeNo"), QStringLiteral("TAF080"));
    // Limits the business types on offer to those of this bill kind.
    m_qType->setFilter(QStringLiteral("BlKindNo = 'TBA022'"));
    m_qType->setFiltered(true);
    m_qKinds = new TSigleNaviTreeView(panQuery());
    m_qKinds->setObjectName(QStringLiteral("QRtnKindNo"));
    // The tree is there for ticking kinds, several at a time, so its nodes are not open to
    // renaming.
    m_qKinds->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_qKinds->SetMutilCheck(true);
    // The columns are renamed to ID, Name and PID for the tree. StopUseState = 1 means the kind is
    // in use, in spite of the field's name. The statement is just set here and runs in FormShow.
    m_qKinds->SetSQL(QStringLiteral("SELECT RtnKindNo AS ID, RtnKindName AS Name, ParentNo AS PID, NoPath, ListSn FROM TAF108 "
                                    "WHERE StopUseState = 1 ORDER BY NoPath"));
    m_qKinds->setMinimumHeight(90);
    query->addRow(QStringLiteral("返款种类:"), m_qKinds);
    // Two pairs of dates, by business day and by making day, which GetStartCondition reads as
    // firstDays and secondDays. Without a data module the connection passed is null.
    m_days = AddDayPairChoice(*query, *this, QStringLiteral("业务日期:"), QStringLiteral("QDtFrom"), QStringLiteral("QDtTo"),
                              QStringLiteral("制单日期:"), QStringLiteral("FQRecDtFrom"), QStringLiteral("FQRecDtTo"),
                              DataModule() ? &DataModule()->DBConn : nullptr);
    m_qMaker = AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    m_qMemo = AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("QMemo"));
}

void TTBA022Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    // The kind editor needs no connection, so it is set before the check for a data module below.
    // A grid without the column is passed over.
    if (TColumn* kind = DetailGrid() ? DetailGrid()->Columns().FindColumnByField(QStringLiteral("RtnKindNo")) : nullptr)
        kind->SetEditor(std::make_shared<TRebateKindEditor>());
    if (!DataModule()) return;
    if (TColumn* staff = DetailGrid() ? DetailGrid()->Columns().FindColumnByField(QStringLiteral("AscrpEmpNo")) : nullptr)
        staff->SetEditor(std::make_shared<TLineStaffEditor>(DataModule()->DBConn, datasetDetail));
    // The tree gets its connection before FillTree, which has to run the statement set in the
    // constructor.
    m_qKinds->SetConnection(&DataModule()->DBConn);
    m_qKinds->FillTree();
}

void TTBA022Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    // Made by the operator now, dated today, submitted, of the kind's first business type.
    FillNewOperatorBill(*this, datasetMaster, Kind);
}

// Captions go to each dataset that opens, the department hook just to the lines. The hook and
// TLineStaffEditor belong together: the editor limits a new choice, the hook drops an old one that
// no longer fits.
void TTBA022Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    LabelUnnamedFields(dataSet, Captions);
    // Another department: the employee chosen was of the former one.
    if (&dataSet == &datasetDetail)
        m_deptChange = ClearStaffOnDepartmentChange(*this, datasetDetail, QStringLiteral("AscrpDeptNo"), QStringLiteral("AscrpEmpNo"));
}

TSqlCondition TTBA022Form::GetStartCondition() const
{
    TSqlCondition c;
    // A condition that always holds, so that each later term can begin with AND whether or not
    // others came before it.
    c.sql(QStringLiteral("1=1"));
    // A typed number ends the search terms at once: the supplier, dates and other controls may
    // still hold values and are ignored. The match is by containing, so part of a number finds the
    // bill, and the bill kind is still required.
    if (!m_qBlNo->text().trimmed().isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), m_qBlNo->text());
        return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
    }
    AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), m_qSupplier);
    AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_qType);
    // Rebate kinds stand on the lines, not on the promise, so they are matched through a subquery
    // on TBA023. A promise with two matching lines is still listed once. With nothing ticked the
    // term is left out, and promises without lines are not excluded.
    if (!m_qKinds->GetValues().isEmpty()) {
        const TSqlCondition kinds =
            m_qKinds->GetCondition(QStringLiteral("RtnKindNo"), QStringLiteral("RtnKindNo"), QStringLiteral("NoPath"), QStringLiteral("TAF108"));
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBA023 WHERE BlKindNo = ")).value(Kind).sql(QStringLiteral(" AND "));
        // The tree's condition brings its own parameters, so its text and parameters are added
        // together, inside the bracket opened above.
        c.statement(kinds.Text(), kinds.Params());
        c.sql(QStringLiteral(")"));
    }
    // Both date pairs are handed on, whichever day is chosen.
    AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_days.firstDays.from, m_days.firstDays.to);
    AddDayRangeTerm(c, QStringLiteral("RecDt"), m_days.secondDays.from, m_days.secondDays.to);
    AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qMaker);
    AddContainsTerm(c, QStringLiteral("Memo"), m_qMemo->text());
    // The kind is required on this path as well, because the view is not limited to it by the
    // form's own statement.
    return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
}

} // namespace orvia::modules::purchasing
