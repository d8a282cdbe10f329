#include "modules/stock-receipts/assembly/TTBC036Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/stock-receipts/assembly/TTBC036InputRule.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"

namespace orvia::modules::stock_receipts {

const TAssemblyFormFields& TTBC036Form::Fields()
{
    static const TAssemblyFormFields fields{TTBC036InputRule::Kind(), QStringLiteral("SplitCost"), QStringLiteral("TAF068_UnHomemadeMark"),
                                            QStringLiteral("拆分商品:")};
    return fields;
}

TBillFormDescriptor TTBC036Form::Describe()
{
    TBillFormDescriptor d;
    DescribeHead(d, Fields(), QStringLiteral("PrdCost"), {QStringLiteral("拆分商品"), QStringLiteral("拆分数量"), QStringLiteral("拆分单号"), QStringLiteral("拆分成本")});
    d.Master = {QStringLiteral("TBC036"), QStringLiteral("SELECT * FROM TBC036"),
                QStringLiteral("BlKindNo,SplitBN,ComNo,DeptNo,OperationEmpNo,SplitPrdNo,Num,DepotNo,RecManNo,RecDt,AuditManNo,AuditDt,"
                               "BlProcStateNo,BlActStateNo,PrdCost,Memo,OperationDt,OperationTypeNo"),
                QStringLiteral("SplitBN")};
    d.Detail = {QStringLiteral("TBC037"), QStringLiteral("SELECT * FROM TBC037"),
                QStringLiteral("SplitBN,RowNo,RowMark,SplitIncomePrdNo,SplitNum,SplitCost,PrdRation,TxSplitPrice,Taxrate,UnTxSplitPrice,"
                               "MainMeasUnitNo"),
                QStringLiteral("RowMark")};
    d.Result = {QStringLiteral("VBC036"), QStringLiteral("SELECT * FROM VBC036"), {}, QStringLiteral("SplitBN")};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("SplitIncomePrdNo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("拆分所得商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {QStringLiteral("PrdRation"), 80, TCellEditorKind::Number, false, false, QStringLiteral("配比")},
                       {QStringLiteral("SplitNum"), 80, TCellEditorKind::Number, false, true, QStringLiteral("拆分数量")},
                       {QStringLiteral("TxSplitPrice"), 90, TCellEditorKind::Number, false, false, QStringLiteral("含税单价")},
                       {QStringLiteral("Taxrate"), 60, TCellEditorKind::Number, true, false, QStringLiteral("税率")},
                       {QStringLiteral("UnTxSplitPrice"), 90, TCellEditorKind::Number, true, false, QStringLiteral("无税单价")},
                       {QStringLiteral("SplitCost"), 100, TCellEditorKind::Number, true, true, QStringLiteral("成本")},
                       {QStringLiteral("TxPlanPrice"), 90, TCellEditorKind::Number, true, false, QStringLiteral("核算成本单价")}};
    d.Lookups.emplace_back(QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184"));
    d.MoneyFields = {QStringLiteral("TxSplitPrice"), QStringLiteral("UnTxSplitPrice")};
    d.Rule = RuleOf<TTBC036InputRule>();
    return d;
}

TTBC036Form::TTBC036Form(QWidget* parent) : TAssemblyBillForm(Describe(), Fields(), parent)
{
    setObjectName(QStringLiteral("TBC036Form"));
    setWindowTitle(QStringLiteral("拆分单"));
}

void TTBC036Form::DataSetOpened(TDataSet& dataSet)
{
    TAssemblyBillForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    m_bring.clear();
    // The product's unit and tax rate follow the product obtained.
    m_bring.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("VAF068_3"), QStringLiteral("SplitIncomePrdNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo,Taxrate"), QStringLiteral("MainMeasUnitNo,Taxrate"), DataModule() ? &DataModule()->DBConn : nullptr));
    for (const char* f : {"TxSplitPrice", "Taxrate"})
        m_lineLinks.push_back(datasetDetail.FieldByName(QString::fromLatin1(f)).OnChange.connect([this](TField&) { priceLine(true); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("UnTxSplitPrice")).OnChange.connect([this](TField&) { priceLine(false); }));
}

void TTBC036Form::LineNumChanged()
{
    TAssemblyBillForm::LineNumChanged();
    // A price given replaces the depot's cost.
    priceLine(false);
}

void TTBC036Form::priceLine(bool untaxed)
{
    if (m_busy || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    if (untaxed) {
        const TField& price = datasetDetail.FieldByName(QStringLiteral("TxSplitPrice"));
        const TField& rate = datasetDetail.FieldByName(QStringLiteral("Taxrate"));
        if (price.IsNull() || rate.IsNull()) return;
        const Currency without = (price.AsCurrency() / Currency::fromDouble(1.0 + rate.AsFloat())).rounded(2);
        datasetDetail.FieldByName(QStringLiteral("UnTxSplitPrice")).SetValue(Variant(without));
        return;
    }
    const TField& num = datasetDetail.FieldByName(QStringLiteral("SplitNum"));
    const TField& price = datasetDetail.FieldByName(QStringLiteral("UnTxSplitPrice"));
    if (num.IsNull() || price.IsNull()) return;
    datasetDetail.FieldByName(QStringLiteral("SplitCost")).SetValue(Variant((Currency::fromDouble(num.AsFloat()) * price.AsCurrency()).rounded(2)));
}

} // namespace orvia::modules::stock_receipts
