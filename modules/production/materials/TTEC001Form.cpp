#include "modules/production/materials/TTEC001Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/production/materials/MaterialForms.h"
#include "modules/production/materials/TTEC001ImportDlg.h"
#include "modules/production/materials/TTEC001InputRule.h"
#include "modules/production/materials/TVqPrdStockNumForm.h"
#include "platform/db/Field.h"
#include "modules/production/common/TEditFormat.h"
#include "modules/production/common/TProductionRule.h"
#include "platform/core/Currency.h"
#include "platform/ui/Action.h"

#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor TTEC001Form::Describe()
{
    TBillFormDescriptor d = DescribeMaterialBill(TTEC001InputRule::Kind());
    d.MasterEdits = {{field("BlNo"), QStringLiteral("领料单号"), true},
                     {field("ComNo"), QStringLiteral("公司")},
                     {field("DeptNo"), QStringLiteral("领料部门")},
                     {field("OperationEmpNo"), QStringLiteral("领料人")},
                     {field("DepotNo"), QStringLiteral("仓库")},
                     {field("OperationTypeNo"), QStringLiteral("业务类型")},
                     {field("OperationDt"), QStringLiteral("业务日期")},
                     {field("ShiftToBlNo"), QStringLiteral("排产单号")},
                     {field("DrawWorkingProNo"), QStringLiteral("工序名"), true},
                     {field("BlDt"), QStringLiteral("制单时间"), true},
                     {field("RecManNo"), QStringLiteral("制单人"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    d.Lookups.push_back({field("ShiftToBlNo"), field("TEB003_SL2")});
    d.Rule = RuleOf<TTEC001InputRule>();
    return d;
}

TTEC001Form::TTEC001Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEC001Form"));
    setWindowTitle(QStringLiteral("生产领料单"));
    ActionList()->addAction(QStringLiteral("ActFromTEC003"), QStringLiteral("从排产单转入"))->OnExecute = [this](TAction*) { ActFromTEC003Execute(); };
    ActionList()->addAction(QStringLiteral("ActNewByTEB003"), QStringLiteral("按排产领料"))->OnExecute = [this](TAction*) { ActNewByTEB003Execute(); };
    auto* row = new QWidget(panDetail());
    auto* figures = new QFormLayout(row);
    RationSETNUM = new QLineEdit(row);
    RationSETNUM->setObjectName(QStringLiteral("RationSETNUM"));
    RationSETNUM->setValidator(new TEditFormat(4, RationSETNUM));
    DepotStNum = new QLabel(row);
    DepotStNum->setObjectName(QStringLiteral("DepotStNum"));
    figures->addRow(QStringLiteral("领料套数:"), RationSETNUM);
    figures->addRow(QStringLiteral("结存数量:"), DepotStNum);
    if (auto* below = qobject_cast<QVBoxLayout*>(panDetail()->layout())) below->insertWidget(0, row);
    connect(RationSETNUM, &QLineEdit::textEdited, this, [this] { RationSETNUMChange(); });
    m_lineScroll = datasetDetail.AfterScroll.connect([this](TDataSet&) {
        DepotStNum->setText(QLocale(QLocale::Chinese).toString(CurrentStock(), 'f', 2));
    });
}

TTEC001Form::~TTEC001Form() { m_lineScroll = {}; }

void TTEC001Form::RationSETNUMChange()
{
    if (!DataModule() || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return;
    bool ok = false;
    const double sets = RationSETNUM->text().trimmed().toDouble(&ok);
    const QString scheduling = datasetMaster.FieldByName(field("ShiftToBlNo")).AsString().trimmed();
    const QString operation = datasetMaster.FieldByName(field("DrawWorkingProNo")).AsString().trimmed();
    if (!ok || scheduling.isEmpty() || operation.isEmpty()) return;
    auto rations = bills::openRows(DataModule()->DBConn,
                                   QStringLiteral("SELECT InclusivePrdNo, SingleRationNum FROM VEC002_1 WHERE BlNo = :BlNo AND DrawWorkingProNo = :Op"),
                                   {{field("BlNo"), scheduling}, {field("Op"), operation}});
    QHash<QString, Currency> perSet;
    for (rations->First(); !rations->Eof(); rations->Next()) perSet.insert(rations->Fields(0).AsString().trimmed(), QuantityOf(rations->Fields(1)));
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const auto ration = perSet.constFind(datasetDetail.FieldByName(field("PrdWithinNo")).AsString().trimmed());
        if (ration == perSet.constEnd()) continue;
        datasetDetail.Edit();
        datasetDetail.FieldByName(field("Num")).SetValue(Variant(*ration * Currency::fromDouble(sets)));
        datasetDetail.Post();
    }
    datasetDetail.First();
}

void TTEC001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetDetail) m_lines.Attach(*this);
}

void TTEC001Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    InitMaterialBill(*this, TTEC001InputRule::Kind());
    datasetMaster.FieldByName(field("ArrangeProDrawMark")).SetValue(Variant(m_drawByScheduling ? 1 : 0));
}

bool TTEC001Form::ActNewByTEB003Execute()
{
    m_drawByScheduling = true;
    const bool started = Action(QStringLiteral("actAppend"))->Execute() && GetFormState() == FormStates::Append;
    if (started) {
        datasetMaster.FieldByName(field("ShiftToBlKindNo")).SetValue(QStringLiteral("TEB003"));
    }
    m_drawByScheduling = false;
    return started;
}

bool TTEC001Form::ActFromTEC003Execute()
{
    if (!DataModule()) return false;
    if (!m_import) m_import = new TTEC001ImportDlg(this);
    return AppendThroughImport(*this, [this] {
        m_import->SetTarget(datasetMaster, datasetDetail, *GetRule());
        m_import->PrepareImport();
        return runImportDialog ? runImportDialog(*m_import) : m_import->ShowModal();
    });
}

double TTEC001Form::CurrentStock()
{
    if (!DataModule() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return 0;
    return DepotStock(DataModule()->DBConn, datasetMaster.FieldByName(field("ComNo")).AsString(), datasetMaster.FieldByName(field("DepotNo")).AsString(),
                      datasetDetail.FieldByName(field("PrdWithinNo")).AsString());
}

bool TTEC001Form::CheckBeforePost()
{
    if (!TvqQueryInputForm::CheckBeforePost() || !DataModule()) return false;
    TVqPrdStockNumForm list(DataModule()->DBConn, this);
    list.SetDetail(datasetDetail);
    const auto text = [this](const char* name) { return datasetMaster.FieldByName(field(name)).AsString().trimmed(); };
    // A new bill has no stored lines: its display number is not yet its own.
    list.SetDepot(text("ComNo"), text("DepotNo"), text("BlKindNo"), GetFormState() == FormStates::Append ? QString() : text("BlNo"));
    list.BuildList();
    if (list.RowCount() > 0) {
        if (runStockList) runStockList(list);
        else list.ShowModal();
    }
    return list.GoOn;
}

} // namespace orvia::modules::production
