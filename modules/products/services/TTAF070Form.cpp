#include "modules/products/services/TTAF070Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/services/TTAF070Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>

namespace orvia::modules::products {

TBillFormDescriptor TTAF070Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF070");
    d.KeyField = d.BillNoField = QStringLiteral("ServiceChargeNo");
    d.Master = {QStringLiteral("TAF070"), QStringLiteral("SELECT * FROM TAF070"),
                QStringLiteral("ServiceChargeNo,ServiceChargeName,ServiceChargeCode,MainMeasUnitNo,AssistMeasUnitNo,Taxrate,StopUseState,"
                               "ValueaddedTaxMark,IfPrcFixup,FixupPrc,Memo"),
                QStringLiteral("ServiceChargeNo")};
    d.Result = {QStringLiteral("VAF070"), QStringLiteral("SELECT * FROM VAF070"), {}, QStringLiteral("ServiceChargeNo")};
    d.Lookups = {{QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")}};
    d.MoneyFields = {QStringLiteral("FixupPrc")};
    d.QueryConditions = {{QStringLiteral("ServiceChargeNo"), QStringLiteral("="), QStringLiteral("wwDBEdit5")},
                         {QStringLiteral("ServiceChargeName"), QStringLiteral("like"), QStringLiteral("wwDBEdit6")},
                         {QStringLiteral("ServiceChargeCode"), QStringLiteral("like"), QStringLiteral("wwDBEdit7")}};
    return d;
}

TTAF070Form::TTAF070Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("VAF070"),
                     {{"ServiceChargeNo", "编码"}, {"ServiceChargeName", "名称"}, {"ServiceChargeCode", "助记码"},
                      {"MainMeasUnitNo", "计量单位"}, {"MeasUnitName", "计量单位"}, {"Taxrate", "税率"},
                      {"ValueaddedTaxMark", "增值税标识"}, {"IfPrcFixup", "固定价格否"}, {"FixupPrc", "价格"}, {"Memo", "备注"},
                      {"StopUseState", "启用"}},
                     parent)
{
    setObjectName(QStringLiteral("TAF070Form"));
    setWindowTitle(QStringLiteral("服务收入编码"));
    m_codes << QStringLiteral("TAF070_All");
    MasterEdit(QStringLiteral("ServiceChargeName"), QStringLiteral("名称"));
    MasterEdit(QStringLiteral("ServiceChargeCode"), QStringLiteral("助记码"));
    AddMasterLookup(*this, QStringLiteral("MainMeasUnitNo"), QStringLiteral("计量单位"), QStringLiteral("TAF184"));
    auto* vat = new TDBCheckBox(QStringLiteral("增值税"), panSingleTable());
    vat->setObjectName(QStringLiteral("wwCheckBox2"));
    vat->setDataSource(DataSourceMaster());
    vat->setDataField(QStringLiteral("ValueaddedTaxMark"));
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QStringLiteral("增值税标识:"), vat);
    MasterEdit(QStringLiteral("Taxrate"), QStringLiteral("税率"));
    MasterEdit(QStringLiteral("FixupPrc"), QStringLiteral("价格"));
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注"));
    AddConditionEdits(panCondition(), {{"wwDBEdit5", "服务收入编码:"}, {"wwDBEdit6", "服务收入名称:"}, {"wwDBEdit7", "助记码:"}});
    AddQuickFilter(QStringLiteral("FQNm"), QStringLiteral("名称:"), {QStringLiteral("ServiceChargeName"), QStringLiteral("ServiceChargeCode")},
                   TGoodsQuickFilter::Match::UpperCase);
}

void TTAF070Form::DataSetOpened(TDataSet& dataSet)
{
    TGoodsCodeForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    m_taxMark = {};
    if (TField* vat = datasetMaster.FindField(QStringLiteral("ValueaddedTaxMark")))
        m_taxMark = vat->OnChange.connect([this](TField&) { applyTaxRule(); });
}

void TTAF070Form::applyTaxRule()
{
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return;
    const TField* vat = datasetMaster.FindField(QStringLiteral("ValueaddedTaxMark"));
    const bool taxed = vat && !vat->IsNull() && vat->AsBoolean();
    if (QWidget* rate = MasterControl(QStringLiteral("Taxrate"))) rate->setEnabled(taxed);
    if (!taxed) {
        TField& rate = datasetMaster.FieldByName(QStringLiteral("Taxrate"));
        if (rate.IsNull() || rate.AsFloat() != 0) {
            if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
            rate.SetValue(Variant(0));
        }
    }
}

void TTAF070Form::SetFormState(uint8_t state)
{
    TGoodsCodeForm::SetFormState(state);
    applyTaxRule();
}

void TTAF070Form::AssignClasses(const QStringList& classes)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) {
        MessageBox(this, GetPhrase(1158), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QStringList items = OperateKeyList(*this);
    try {
        TTAF070Rule::AssignClasses(DataModule()->DBConn, items, classes);
        MessageBox(this, QStringLiteral("设置成功!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
    } catch (const std::exception&) {
        MessageBox(this, QStringLiteral("设置失败!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
    }
    RequeryAndLocate(Variant(items.isEmpty() ? QString() : items.first()));
}

TTAF070Rule* TTAF070Form::rule() const { return static_cast<TTAF070Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAF070Form::CreateRule()
{
    return std::make_unique<TTAF070Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

void TTAF070Form::SetItemClasses(const QStringList& classes)
{
    if (TTAF070Rule* r = rule()) r->ClsNoList = classes;
}

void TTAF070Form::InitNewRecord()
{
    TGoodsCodeForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant(0));
    SetItemClasses({});
}

void TTAF070Form::DoEdit()
{
    TGoodsCodeForm::DoEdit();
    if (TTAF070Rule* r = rule()) r->ClsNoList = r->LoadItemClasses(fieldText(datasetMaster, QStringLiteral("ServiceChargeNo")));
}

} // namespace orvia::modules::products
