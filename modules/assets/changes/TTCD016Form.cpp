/*
 * Edits bills of kind TCD016, whose rows give asset units a new life, residual rate and
 * depreciation method. Describe supplies the base form with tables, columns and the rule, and the
 * constructor attaches the unit picking. Each opening of the detail rebuilds the row numbering,
 * the life and rate helper and the link that looks up a unit's name. The helper and the lookup
 * share one condition: the form is appending or editing and m_busy is not set.
 */
#include "modules/assets/changes/TTCD016Form.h"

#include "modules/assets/common/ComputedValue.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/assets/changes/TAssetChangeRule.h"
#include "modules/assets/common/TLifeAndRateFields.h"
#include "modules/assets/picker/TUnitPicking.h"
#include "platform/db/Field.h"

#include <QScopedValueRollback>

namespace orvia::modules::assets {

namespace {

const QString Kind = QStringLiteral("TCD016");

} // namespace

TBillFormDescriptor TTCD016Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {QStringLiteral("TCD016"), QStringLiteral("SELECT * FROM TCD016"),
                QStringLiteral("BlKindNo,BlNo,ComNo,ChangeTypeNo,ChangeDt,ChangeExp,RecDt,RecManNo"), QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TCD017"), QStringLiteral("SELECT * FROM VCD017_02"),
                QStringLiteral("BlNo,RowNo,BankrollSysNo,UsedYear,RemainderRate,DepreciMeansNo,Memo"), QStringLiteral("RowNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("ChangeDt"), QStringLiteral("变动日期")},
                     {QStringLiteral("ChangeExp"), QStringLiteral("变动说明")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("DepreciMeansNo"), QStringLiteral("TAS043")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true},
                       {QStringLiteral("BankrollSysNo"), 110},
                       {QStringLiteral("BankrollName"), 140, TCellEditorKind::Auto, true},
                       {QStringLiteral("UsedYear"), 70, TCellEditorKind::Number},
                       {QStringLiteral("RemainderRate"), 70},
                       {QStringLiteral("DepreciMeansNo"), 100},
                       {QStringLiteral("Memo"), 160}};
    d.RelationCodes = {{QStringLiteral("BANKROLLACCOUNT"), {}}};
    // The rule takes its BlKindNo from BillKind, so CheckAssetBill receives TCD016 as @Kind for
    // these bills.
    d.Rule = RuleOf<TAssetChangeRule>();
    d.PrintTemplate = Kind;
    return d;
}

TTCD016Form::TTCD016Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCD016Form"));
    setWindowTitle(QStringLiteral("折旧参数调整"));
    new TUnitPicking(*this, QStringLiteral("TCD016"));
}

TTCD016Form::~TTCD016Form() = default;

TSqlCondition TTCD016Form::GetStartCondition() const
{
    TSqlCondition c;
    return c.sql(QStringLiteral("BlKindNo = ")).value(Kind);
}

bool TTCD016Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TTCD016Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // One clock reading serves both dates. At 14:30 RecDt keeps the time while ChangeDt gets
    // midnight of the same day, which passes the rule's test against the current time.
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("ChangeDt")).SetValue(Variant(now.datePart()));
    // GetStartCondition selects on this column, so a new bill has to carry the same Kind to belong
    // to the form's bills.
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(Kind));
    if (DataModule()) datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(DataModule()->LoginInfo.HandlerNo));
}

void TTCD016Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    // What an earlier opening attached is dropped before anything new is made; otherwise one
    // change of a unit could run unitChanged several times.
    m_rowLinks.clear();
    m_lifeAndRate.reset();
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    // The condition is passed as a function so that it can be asked at the moment of a change. It
    // yields false while unitChanged is writing its own value.
    m_lifeAndRate = std::make_unique<TLifeAndRateFields>(datasetDetail, *this, [this] { return entering() && !m_busy; });
    m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("BankrollSysNo")).OnChange.connect([this](TField&) { unitChanged(); }));
}

// A unit put on the bill shows its name.
void TTCD016Form::unitChanged()
{
    if (!entering() || m_busy || !DataModule()) return;
    const QString sysNo = datasetDetail.FieldByName(QStringLiteral("BankrollSysNo")).AsString().trimmed();
    if (sysNo.isEmpty()) return;
    // The flag is restored on leaving the method, also when the query throws; left set, it would
    // block later lookups.
    QScopedValueRollback<bool> busy(m_busy, true);
    auto unit = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EquipmentName FROM VCD009 WHERE SysNo = :No"),
                                {{QStringLiteral("No"), sysNo}});
    // A number that VCD009 does not know puts null in the name, so the name of the previous unit
    // does not stay beside it.
    putComputed(datasetDetail.FieldByName(QStringLiteral("BankrollName")),
        unit->IsEmpty() ? Variant::null() : unit->FieldByName(QStringLiteral("EquipmentName")).Value());
}

} // namespace orvia::modules::assets
