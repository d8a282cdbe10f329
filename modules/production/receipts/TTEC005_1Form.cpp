/*
 * Sets up the form of the finished-goods return as a variation of the receipt form: Describe takes
 * over that form's descriptor and replaces what differs, and the base class is built from the
 * result. Both the import action and the toolbar's append lead to ActFromTEC005Execute, which
 * fills master and detail from a receipt through the import dialog. Adding a bill or a line by
 * hand is switched off, in step with the rule, which refuses a bill without a source receipt.
 */
#include "modules/production/receipts/TTEC005_1Form.h"

#include "modules/production/receipts/TTEC005Form.h"
#include "modules/production/receipts/TTEC005_1ImportDialog.h"
#include "modules/production/receipts/TTEC005_1InputRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTEC005_1Form::Describe()
{
    // Whatever is not replaced below stays as on the receipt form, so a change to
    // TTEC005Form::Describe reaches this form as well.
    TBillFormDescriptor d = TTEC005Form::Describe();
    d.BillKind = TTEC005_1InputRule::Kind();
    // Returns are kept in the same tables as receipts and told apart by BlKindNo alone, so each
    // query here must carry that condition.
    d.Master.SelectSQL = QStringLiteral("SELECT * FROM TEC005 WHERE BlKindNo = 'TEC005_1'");
    // Appended to the inherited list, hence the leading comma. These fields hold the source
    // receipt, which the rule checks and writes back to.
    d.Master.FieldList += QStringLiteral(",ShiftToBlKindNo,ShiftToBlNo");
    d.Detail.SelectSQL = QStringLiteral("SELECT * FROM TEC006 WHERE BlKindNo = 'TEC005_1'");
    d.Detail.FieldList += QStringLiteral(",ShiftToBlKindNo,ShiftToBlNo,ShiftToBlRowMark");
    d.Result = {field("VEC005"), QStringLiteral("SELECT * FROM VEC005 WHERE BlKindNo = 'TEC005_1'"), {}, field("BlNo")};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("单据号码"), true},
                     {field("ComNo"), QStringLiteral("公司"), true},
                     {field("InStDeptNo"), QStringLiteral("退库部门")},
                     {field("InStManNo"), QStringLiteral("退库人")},
                     {field("DepotNo"), QStringLiteral("仓库"), true},
                     {field("InStDt"), QStringLiteral("退库日期")},
                     {field("ShiftToBlNo"), QStringLiteral("入库单号"), true},
                     {field("RecManNo"), QStringLiteral("制单人"), true},
                     {field("RecDt"), QStringLiteral("制单日期"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    for (TDetailColumnDecl& column : d.DetailColumns) {
        if (column.Field == u"Num") column.Title = QStringLiteral("退库数量");
        // The column is turned into the cost column in place, so it keeps its position and its
        // other settings; a return has no qualified quantity of its own to show.
        if (column.Field == u"ExaQualityEligibleNum") column.Field = QStringLiteral("InStCost"), column.Title = QStringLiteral("退库成本");
    }
    d.QuantityFields = {field("Num")};
    d.CostFields = {field("InStCost")};
    d.PrintTemplate = TTEC005_1InputRule::Kind();
    d.Rule = RuleOf<TTEC005_1InputRule>();
    return d;
}

TTEC005_1Form::TTEC005_1Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEC005_1Form"));
    setWindowTitle(QStringLiteral("产成品退库单"));
    ActionList()->addAction(QStringLiteral("ActFromTEC005"), QStringLiteral("从产成品入库单导入"))->OnExecute = [this](TAction*) { ActFromTEC005Execute(); };
    if (TAction* manual = Action(QStringLiteral("actAppend"))) manual->setVisible(false);
    if (TAction* append = Action(QStringLiteral("actAppendButton"))) append->OnExecute = [this](TAction*) { ActFromTEC005Execute(); };
    // Both spellings are tried and a missing action is skipped. The update handler disables the
    // action each time it runs, so hiding is not the only bar to adding a line by hand.
    for (const char* name : {"actAppendDetail", "ActAppendDetail"})
        if (TAction* a = Action(QString::fromLatin1(name))) {
            a->setVisible(false);
            a->OnUpdate = [](TAction* self) { self->setEnabled(false); };
        }
}

TTEC005_1Form::~TTEC005_1Form() = default;

void TTEC005_1Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    InitMaterialBill(*this, TTEC005_1InputRule::Kind(), field("InStDt"));
}

void TTEC005_1Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // Called for every dataset the form opens; the line helper is attached for the detail set
    // alone.
    if (&dataSet == &datasetDetail) m_lines.Attach(*this);
}

bool TTEC005_1Form::ActFromTEC005Execute()
{
    if (!DataModule()) return false;
    // Created at the first import and kept for later ones; the form owns it as its parent. The
    // target is set on each run, before PrepareImport.
    if (!m_import) m_import = new TTEC005_1ImportDialog(this);
    return AppendThroughImport(*this, [this] {
        m_import->SetTarget(datasetMaster, datasetDetail, *GetRule());
        m_import->PrepareImport();
        // When runImportDialog is set it stands in for the modal display, and its result is used
        // like ShowModal's.
        return runImportDialog ? runImportDialog(*m_import) : m_import->ShowModal();
    });
}

} // namespace orvia::modules::production
