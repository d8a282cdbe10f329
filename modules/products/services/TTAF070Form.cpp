#include "modules/products/services/TTAF070Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/services/TTAF070Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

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
    MasterEdit(QStringLiteral("Taxrate"), QStringLiteral("税率"));
    MasterEdit(QStringLiteral("FixupPrc"), QStringLiteral("价格"));
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注"));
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
