#include "modules/contracts/forms/TTBC046_BaseForm.h"

#include "framework/common/ChineseCapital.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/contracts/rules/TTBC046_BaseRule.h"
#include "platform/core/Exceptions.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The class switches whose lines make up the contract's sum.
const char* const LineSwitches[] = {"PrdParticular", "ServiceIncomeParticular", "PayoutParticular"};

} // namespace

TBillFormDescriptor TTBC046_BaseForm::Describe(const TContractKind& kind)
{
    TBillFormDescriptor d;
    d.BillKind = kind.BlKindNo;
    d.Master = {field("TBC046"), QStringLiteral("SELECT * FROM TBC046"),
                QStringLiteral("BlKindNo,BlNo,ContractNo,ContractName,OperationDeptNo,OperationEmpNo,ContractClsNo,ContractTypeNo,ComNo,"
                               "ExteriorUnitNo,ContractSum,ContractDescr,EndorseAddress,EndorseDt,InureDt,EndDt,BlProcStateNo,BlActStateNo,"
                               "RecManNo,Memo,RecDt,JiaFang,StrideComContractMark,ProjNo"),
                field("BlNo")};
    d.Result = {kind.ResultView, QStringLiteral("SELECT * FROM ") + kind.ResultView, {}, field("BlNo")};
    d.Lookups = {{field("ContractClsNo"), field("TBC044")},     {field("ContractTypeNo"), field("TBC045")},
                 {field("ComNo"), field("TAF022")},             {field("ExteriorUnitNo"), field("TAF071")},
                 {field("OperationDeptNo"), field("TAF066_1")}, {field("OperationEmpNo"), field("TAF074")},
                 {field("RecManNo"), field("TAF074")},          {field("ProjNo"), field("TAF081")}};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("合同编码"), true},     {field("ContractNo"), QStringLiteral("合同号")},
                     {field("ContractName"), QStringLiteral("合同名称")},   {field("ContractClsNo"), QStringLiteral("合同类别")},
                     {field("ContractTypeNo"), QStringLiteral("合同形式")}, {field("ComNo"), QStringLiteral("公司(甲方)")},
                     {field("ExteriorUnitNo"), kind.PartyCaption},         {field("OperationDeptNo"), QStringLiteral("业务部门")},
                     {field("OperationEmpNo"), QStringLiteral("业务人员")}, {field("ContractSum"), QStringLiteral("合同金额")},
                     {field("EndorseAddress"), QStringLiteral("签约地点")}, {field("EndorseDt"), QStringLiteral("签约日期")},
                     {field("InureDt"), QStringLiteral("生效日期")},        {field("EndDt"), QStringLiteral("结束日期")},
                     {field("ProjNo"), QStringLiteral("项目")},             {field("RecManNo"), QStringLiteral("制单人"), true},
                     {field("RecDt"), QStringLiteral("制单日期"), true},    {field("ContractDescr"), QStringLiteral("简述")},
                     {field("Memo"), QStringLiteral("备注")}};
    d.MoneyFields = {field("ContractSum"), field("GathSum"), field("UnGathSum"), field("SaleSum"), field("PlanSum"), field("PaySum"),
                     field("UnPaySum"), field("StockSum"), field("UnStockSum"), field("ExpenseSum"), field("UnExpenseSum")};
    d.Rule = RuleOf<TTBC046_BaseRule>();
    return d;
}

TTBC046_BaseForm::TTBC046_BaseForm(const TContractKind& kind, const TBillFormDescriptor& descriptor, QWidget* parent)
    : TvqQueryInputForm(descriptor, parent), m_kind(kind)
{
    setWindowTitle(kind.Caption);
    m_capitals = new QLineEdit(panSingleTable());
    m_capitals->setObjectName(QStringLiteral("ChsContractSum"));
    m_capitals->setReadOnly(true);
    m_capitals->setPlaceholderText(QStringLiteral("大写金额"));
    if (QLayout* layout = panSingleTable()->layout()) layout->addWidget(m_capitals);
}

TTBC046_BaseForm::~TTBC046_BaseForm() = default;

bool TTBC046_BaseForm::SumFromLines(TADOConnection& connection, const QString& classNo)
{
    if (classNo.trimmed().isEmpty()) return true;
    auto cls = bills::openRows(connection,
                               QStringLiteral("SELECT PrdParticular, ServiceIncomeParticular, PayoutParticular FROM TBC044 WHERE ContractClsNo = :Cls"),
                               {{QStringLiteral("Cls"), Variant(classNo.trimmed())}});
    if (cls->IsEmpty()) return true;
    for (const char* name : LineSwitches) {
        const TField& f = cls->FieldByName(field(name));
        if (!f.IsNull() && f.AsInteger() != 0) return true;
    }
    return false;
}

bool TTBC046_BaseForm::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

bool TTBC046_BaseForm::switchOn(const char* name) const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const TField* f = datasetResult.FindField(field(name));
    return f && !f->IsNull() && f->AsInteger() != 0;
}

void TTBC046_BaseForm::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const auto set = [this](const char* name, const Variant& v) { datasetMaster.FieldByName(field(name)).SetValue(v); };
    set("BlKindNo", m_kind.BlKindNo);
    set("BlProcStateNo", QStringLiteral("STA"));
    set("BlActStateNo", QStringLiteral("Active"));
    set("JiaFang", QStringLiteral("GS"));
    set("ContractSum", Variant(Currency()));
    set("StrideComContractMark", Variant(0));
    if (!dm) return;
    const Variant today(GetServerDateTime(&dm->DBConn).datePart());
    set("RecDt", today);
    set("EndorseDt", today);
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    if (me.isEmpty()) return;
    set("RecManNo", me);
    set("OperationEmpNo", me);
    auto dept = bills::openRows(dm->DBConn, QStringLiteral("SELECT DeptNo FROM TAF183 WHERE EmpNo = :Emp AND StopUseState = 1 ORDER BY ID"),
                                {{QStringLiteral("Emp"), Variant(me)}});
    if (!dept->IsEmpty() && !dept->Fields(0).IsNull()) set("OperationDeptNo", dept->Fields(0).AsString().trimmed());
    setPartyLabels();
}

void TTBC046_BaseForm::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    m_sumLink = datasetMaster.FieldByName(field("ContractSum")).OnChange.connect([this](TField&) { showCapitals(); });
    m_classLink = datasetMaster.FieldByName(field("ContractClsNo")).OnChange.connect([this](TField&) {
        if (entering()) classChanged();
    });
    showCapitals();
}

void TTBC046_BaseForm::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    if (QWidget* descr = MasterControl(field("ContractDescr"))) descr->setEnabled(entering());
    enableSum();
    showCapitals();
}

void TTBC046_BaseForm::showCapitals()
{
    if (!m_capitals) return;
    if (!datasetMaster.Active() || (datasetMaster.IsEmpty() && datasetMaster.State() == dsBrowse)) {
        m_capitals->clear();
        return;
    }
    const TField& sum = datasetMaster.FieldByName(field("ContractSum"));
    m_capitals->setText(sum.IsNull() ? QString() : AmountToChineseCapital(sum.AsCurrency().toDouble()));
}

void TTBC046_BaseForm::enableSum()
{
    QWidget* sum = MasterControl(field("ContractSum"));
    if (!sum) return;
    bool typed = false;
    if (entering() && DataModule() && datasetMaster.Active())
        typed = !SumFromLines(DataModule()->DBConn, datasetMaster.FieldByName(field("ContractClsNo")).AsString());
    sum->setEnabled(typed);
}

void TTBC046_BaseForm::classChanged()
{
    enableSum();
    const QString cls = datasetMaster.FieldByName(field("ContractClsNo")).AsString().trimmed();
    if (cls.isEmpty() || !DataModule()) return;
    auto side = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT JiaFang FROM TBC044 WHERE ContractClsNo = :Cls"),
                                {{QStringLiteral("Cls"), Variant(cls)}});
    if (!side->IsEmpty() && !side->Fields(0).IsNull() && !side->Fields(0).AsString().trimmed().isEmpty())
        datasetMaster.FieldByName(field("JiaFang")).SetValue(side->Fields(0).AsString().trimmed());
    setPartyLabels();
}

void TTBC046_BaseForm::setPartyLabels()
{
    QLabel* company = MasterLabel(field("ComNo"));
    QLabel* party = MasterLabel(field("ExteriorUnitNo"));
    if (!company || !party || !datasetMaster.Active()) return;
    const QString side = datasetMaster.FieldByName(field("JiaFang")).AsString().trimmed();
    if (side == u"GS") {
        company->setText(QStringLiteral("公司(甲方):"));
        party->setText(QStringLiteral("外部单位(乙方):"));
    } else if (side == u"WLDW") {
        company->setText(QStringLiteral("公司(乙方):"));
        party->setText(QStringLiteral("外部单位(甲方):"));
    } else {
        company->setText(QStringLiteral("公司:"));
        party->setText(QStringLiteral("外部单位:"));
    }
}

} // namespace orvia::modules::contracts
