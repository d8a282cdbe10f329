/*
 * Sets up the entry form for material returns on top of the shared query and input form. Describe
 * takes the common material bill descriptor and narrows what may be edited, and the constructor
 * leads both the import action and the toolbar's append to ActFromTEC001Execute. That method lends
 * the form's own master and detail datasets to an import dialog while AppendThroughImport runs.
 * InitNewRecord and DataSetOpened call the base form first and then add what material bills need.
 */
#include "modules/production/materials/TTEC001_1Form.h"

#include "modules/production/materials/TImportTEC001_1FromTEC001Dlg.h"
#include "modules/production/materials/TTEC001_1InputRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTEC001_1Form::Describe()
{
    TBillFormDescriptor d = DescribeMaterialBill(TTEC001_1InputRule::Kind());
    d.MasterEdits = {{field("BlNo"), QStringLiteral("退料单号"), true},
                     {field("ComNo"), QStringLiteral("公司"), true},
                     {field("DeptNo"), QStringLiteral("退料部门"), true},
                     {field("OperationEmpNo"), QStringLiteral("退料人")},
                     {field("DepotNo"), QStringLiteral("仓库")},
                     {field("OperationTypeNo"), QStringLiteral("退料类型")},
                     {field("OperationDt"), QStringLiteral("退料日期")},
                     {field("ShiftToBlNo"), QStringLiteral("领料单号"), true},
                     {field("BlDt"), QStringLiteral("制单时间"), true},
                     {field("RecManNo"), QStringLiteral("制单人"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    // Runs over the columns of the shared descriptor, so a column added there is read-only here
    // too unless this test names it.
    for (TDetailColumnDecl& column : d.DetailColumns)
        if (column.Field != u"Num" && column.Field != u"Memo") column.ReadOnly = true;
    d.Rule = RuleOf<TTEC001_1InputRule>();
    return d;
}

TTEC001_1Form::TTEC001_1Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEC001_1Form"));
    setWindowTitle(QStringLiteral("生产退料单"));
    ActionList()->addAction(QStringLiteral("ActFromTEC001"), QStringLiteral("从领料单转入"))->OnExecute = [this](TAction*) { ActFromTEC001Execute(); };
    // A return is never entered empty: the toolbar's append takes issue lines.
    if (TAction* manual = Action(QStringLiteral("actAppend"))) manual->setVisible(false);
    if (TAction* append = Action(QStringLiteral("actAppendButton"))) append->OnExecute = [this](TAction*) { ActFromTEC001Execute(); };
    for (const char* name : {"actAppendDetail", "ActAppendDetail"})
        if (TAction* a = Action(QString::fromLatin1(name))) {
            a->setVisible(false);
            // Hiding alone would leave an action that other code could still enable; each update
            // switches it off again.
            a->OnUpdate = [](TAction* self) { self->setEnabled(false); };
        }
}

TTEC001_1Form::~TTEC001_1Form() = default;

void TTEC001_1Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    InitMaterialBill(*this, TTEC001_1InputRule::Kind());
}

void TTEC001_1Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // Other datasets of the form pass here too; the line helper belongs to the detail lines alone.
    if (&dataSet == &datasetDetail) m_lines.Attach(*this);
}

bool TTEC001_1Form::ActFromTEC001Execute()
{
    if (!DataModule()) return false;
    // Made at the first import and reused, so the callback sets the target and prepares the dialog
    // anew each time.
    if (!m_import) m_import = new TImportTEC001_1FromTEC001Dlg(this);
    return AppendThroughImport(*this, [this] {
        m_import->SetTarget(datasetMaster, datasetDetail, *GetRule());
        m_import->PrepareImport();
        return runImportDialog ? runImportDialog(*m_import) : m_import->ShowModal();
    });
}

} // namespace orvia::modules::production
