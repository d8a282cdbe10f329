/*
 * Describes and runs the form for production scrap bills, whose lines come from an import and not
 * from typing. Describe names the tables, lookups and columns, leaving only quantity and remark
 * open on the lines. Both import actions end in showImportDialog and differ only in the source
 * kind they pass; a caller may set runImportDialog to take the place of the modal dialog.
 * InitNewRecord fills the defaults of a fresh bill after the base form and the shared material
 * setup have run.
 */
#include "modules/production/materials/TTEC010Form.h"

#include "modules/production/materials/TImportTEC001_1FromTEC001Dlg.h"
#include "modules/production/materials/TTEC010InputRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTEC010Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTEC010InputRule::Kind();
    d.Master = {field("TEC010"), QStringLiteral("SELECT * FROM TEC010"),
                QStringLiteral("BlKindNo,BlNo,ComNo,DeptNo,OperationEmpNo,OperationTypeNo,OperationDt,RecManNo,RecDt,BlProcStateNo,BlActStateNo,"
                               "ShiftToBlKindNo,ShiftToBlNo,Memo"),
                field("BlNo")};
    // Each line keeps the kind, number and row mark of its source line; the grid shows the first
    // two read-only and leaves the row mark out.
    d.Detail = {field("TEC011"), QStringLiteral("SELECT * FROM TEC011"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,Num,MaterialCost,MainMeasUnitNo,AssistMeasUnitNo,AssistNum,ShiftToBlKindNo,"
                               "ShiftToBlNo,ShiftToBlRowMark,Memo"),
                field("RowNo")};
    // The view is narrowed to this bill kind here, so the result list needs no further test for
    // it.
    d.Result = {field("VEC010"), QStringLiteral("SELECT * FROM VEC010 WHERE BlKindNo = 'TEC010'"), {}, field("BlNo")};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("报损单号"), true},
                     {field("ComNo"), QStringLiteral("公司"), true},
                     {field("DeptNo"), QStringLiteral("报损部门")},
                     {field("OperationEmpNo"), QStringLiteral("业务员")},
                     {field("OperationTypeNo"), QStringLiteral("业务类型")},
                     {field("OperationDt"), QStringLiteral("报损时间")},
                     {field("ShiftToBlNo"), QStringLiteral("转入单号"), true},
                     {field("RecManNo"), QStringLiteral("制单人"), true},
                     {field("RecDt"), QStringLiteral("制单时间"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{field("ComNo"), field("TAF022")},          {field("DeptNo"), field("TAF066_1")},
                 {field("OperationEmpNo"), field("TAF074")}, {field("OperationTypeNo"), field("TAF080")},
                 {field("RecManNo"), field("TAF074")},       {field("PrdWithinNo"), field("TAF068")},
                 {field("MainMeasUnitNo"), field("TAF184")}};
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("PrdWithinNo"), 180, TCellEditorKind::Auto, true, false, QStringLiteral("材料")},
                       {field("Num"), 90, TCellEditorKind::Number, false, true, QStringLiteral("报损数量")},
                       {field("MaterialCost"), 90, TCellEditorKind::Number, true, true, QStringLiteral("报损成本")},
                       {field("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {field("ShiftToBlKindNo"), 80, TCellEditorKind::Auto, true, false, QStringLiteral("源单类型")},
                       {field("ShiftToBlNo"), 120, TCellEditorKind::Auto, true, false, QStringLiteral("源单号")},
                       {field("Memo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.QuantityFields = {field("Num")};
    d.CostFields = {field("MaterialCost")};
    d.PrintTemplate = TTEC010InputRule::Kind();
    d.Rule = RuleOf<TTEC010InputRule>();
    return d;
}

TTEC010Form::TTEC010Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEC010Form"));
    setWindowTitle(QStringLiteral("生产报损单"));
    ActionList()->addAction(QStringLiteral("ActFromTEC001"), QStringLiteral("从领料单转入"))->OnExecute = [this](TAction*) { ActFromTEC001Execute(); };
    // The second import is wired in full but its action stays hidden; ActFromTEC001_1Execute is
    // public and can still be called directly.
    TAction* fromReturns = ActionList()->addAction(QStringLiteral("ActFromTEC001_1"), QStringLiteral("从退料单转入"));
    fromReturns->OnExecute = [this](TAction*) { ActFromTEC001_1Execute(); };
    fromReturns->setVisible(false);
    if (TAction* manual = Action(QStringLiteral("actAppend"))) manual->setVisible(false);
    // The toolbar's append starts the import, since a bill without a source would be refused by
    // the rule's BeforeSave.
    if (TAction* append = Action(QStringLiteral("actAppendButton"))) append->OnExecute = [this](TAction*) { ActFromTEC001Execute(); };
    for (const char* name : {"actAppendDetail", "ActAppendDetail"})
        if (TAction* a = Action(QString::fromLatin1(name))) {
            a->setVisible(false);
            // The update handler keeps the action off even if other code enables it in between.
            a->OnUpdate = [](TAction* self) { self->setEnabled(false); };
        }
}

TTEC010Form::~TTEC010Form() = default;

void TTEC010Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    InitMaterialBill(*this, TTEC010InputRule::Kind());
    // A scrap is at once ready; it is made and dated now.
    datasetMaster.FieldByName(field("BlProcStateNo")).SetValue(QStringLiteral("REA"));
    // RecDt has to be filled before this line; copying it gives both fields the same moment
    // instead of two clock readings.
    datasetMaster.FieldByName(field("OperationDt")).SetValue(datasetMaster.FieldByName(field("RecDt")).Value());
}

void TTEC010Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // Attached at each opening of the detail dataset, and for no other dataset.
    if (&dataSet == &datasetDetail) m_lines.Attach(*this);
}

bool TTEC010Form::showImportDialog(const QString& sourceKind)
{
    if (!DataModule()) return false;
    if (!m_import) m_import = new TImportTEC10Dlg(this);
    // One dialog serves both kinds and is kept between runs, so the kind is set at every call, and
    // before PrepareImport.
    m_import->SetSourceKind(sourceKind);
    return AppendThroughImport(*this, [this] {
        // The target is handed over inside the callback, so the dialog gets the datasets and the
        // rule as they are once AppendThroughImport calls it.
        m_import->SetTarget(datasetMaster, datasetDetail, *GetRule());
        m_import->PrepareImport();
        return runImportDialog ? runImportDialog(*m_import) : m_import->ShowModal();
    });
}

bool TTEC010Form::ActFromTEC001Execute() { return showImportDialog(QStringLiteral("TEC001")); }

bool TTEC010Form::ActFromTEC001_1Execute() { return showImportDialog(QStringLiteral("TEC001_1")); }

} // namespace orvia::modules::production
