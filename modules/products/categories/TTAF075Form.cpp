#include "modules/products/categories/TTAF075Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/categories/TTAF075Rule.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::products {

TBillFormDescriptor TTAF075Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF075");
    d.KeyField = d.BillNoField = QStringLiteral("BrdClsNo");
    d.Master = {QStringLiteral("TAF075"), QStringLiteral("SELECT * FROM TAF075"),
                QStringLiteral("BrdClsNo,BrdClsName,BrdClsCode,BrdNo,ClsNo,StopUseState,PlanMark"), QStringLiteral("BrdClsNo")};
    d.Result = {QStringLiteral("VAF075"), QStringLiteral("SELECT * FROM VAF075"), {}, QStringLiteral("BrdClsNo")};
    d.Lookups = {{QStringLiteral("BrdNo"), QStringLiteral("TAF064")}, {QStringLiteral("ClsNo"), QStringLiteral("TAF067_LastMark")}};
    return d;
}

TTAF075Form::TTAF075Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("VAF075"),
                     {{"BrdClsNo", "品类编码"}, {"BrdClsName", "品类名称"}, {"BrdClsCode", "品类助记码"}, {"BrdNo", "商品品牌"},
                      {"PrdBrdNm", "商品品牌"}, {"ClsNo", "商品类别"}, {"ClsName", "商品类别"}, {"PlanMark", "计划"},
                      {"StopUseState", "启用"}},
                     parent)
{
    setObjectName(QStringLiteral("TAF075Form"));
    setWindowTitle(QStringLiteral("品牌类别编码"));
    m_codes << QStringLiteral("TAF075_1") << QStringLiteral("TAF075_4") << QStringLiteral("TAF075_More");
    MasterEdit(QStringLiteral("BrdClsNo"), QStringLiteral("品类编码"))->setReadOnly(true);
    AddMasterLookup(*this, QStringLiteral("BrdNo"), QStringLiteral("商品品牌"), QStringLiteral("TAF064"));
    AddMasterLookup(*this, QStringLiteral("ClsNo"), QStringLiteral("商品类别"), QStringLiteral("TAF067_LastMark"));
    MasterEdit(QStringLiteral("BrdClsName"), QStringLiteral("品类名称"));
    MasterEdit(QStringLiteral("BrdClsCode"), QStringLiteral("品类助记码"));
}

std::unique_ptr<TRule> TTAF075Form::CreateRule()
{
    return std::make_unique<TTAF075Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

void TTAF075Form::InitNewRecord()
{
    TGoodsCodeForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("PlanMark")).SetValue(Variant(false));
}

void TTAF075Form::DataSetOpened(TDataSet& dataSet)
{
    TGoodsCodeForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    m_links.clear();
    for (const char* name : {"BrdNo", "ClsNo"})
        if (TField* f = datasetMaster.FindField(QString::fromLatin1(name)))
            m_links.push_back(f->OnChange.connect([this](TField&) { NameFromBrandAndClass(); }));
}

void TTAF075Form::NameFromBrandAndClass()
{
    const QString brand = fieldText(datasetMaster, QStringLiteral("BrdNo"));
    const QString cls = fieldText(datasetMaster, QStringLiteral("ClsNo"));
    if (brand.isEmpty() || cls.isEmpty()) return;
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT B.PrdBrdNm || K.ClsName AS Name, ISNULL(B.PrdBrdCode, '') || ISNULL(K.ClsCd, '') AS Code "
                                              "FROM TAF064 B, TAF067 K WHERE B.PrdBrdNo = :Brand AND K.ClsNo = :Cls"),
                               {{QStringLiteral("Brand"), Variant(brand)}, {QStringLiteral("Cls"), Variant(cls)}});
    if (row->IsEmpty()) return;
    datasetMaster.FieldByName(QStringLiteral("BrdClsName")).SetValue(row->FieldByName(QStringLiteral("Name")).Value());
    datasetMaster.FieldByName(QStringLiteral("BrdClsCode")).SetValue(row->FieldByName(QStringLiteral("Code")).Value());
}

void TTAF075Form::ShowOperateError(const std::exception& e)
{
    if (isUniqueViolation(e)) {
        TGoodsCodeForm::ShowOperateError(EDatabaseError(TTAF075Rule::DuplicateNameMessage));
        return;
    }
    TGoodsCodeForm::ShowOperateError(e);
}

} // namespace orvia::modules::products
