#include "platform/ui/DBControls.h"
#include "modules/products/brands/TTAF064Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/brands/TTAF064Rule.h"
#include "platform/db/DataSet.h"

namespace orvia::modules::products {

TBillFormDescriptor TTAF064Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF064");
    d.KeyField = d.BillNoField = QStringLiteral("PrdBrdNo");
    d.Master = {QStringLiteral("TAF064"), QStringLiteral("SELECT * FROM TAF064"), QStringLiteral("PrdBrdNo,PrdBrdNm,PrdBrdCode,StopUseState"),
                QStringLiteral("PrdBrdNo")};
    d.Result = {QStringLiteral("VAF064"), QStringLiteral("SELECT * FROM VAF064"), {}, QStringLiteral("PrdBrdNm")};
    return d;
}

TTAF064Form::TTAF064Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("VAF064"),
                     {{"PrdBrdNo", "商品品牌编码"}, {"PrdBrdNm", "商品品牌名称"}, {"PrdBrdCode", "商品品牌助记码"}, {"StopUseState", "启用"}},
                     parent)
{
    setObjectName(QStringLiteral("TAF064Form"));
    setWindowTitle(QStringLiteral("商品品牌编码"));
    m_codes << QStringLiteral("TAF064_2") << QStringLiteral("TAF064_3") << QStringLiteral("TAF064_4");
    MasterEdit(QStringLiteral("PrdBrdNo"), QStringLiteral("商品品牌编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("PrdBrdNm"), QStringLiteral("商品品牌名称"));
    MasterEdit(QStringLiteral("PrdBrdCode"), QStringLiteral("商品品牌助记码"));
}

std::unique_ptr<TRule> TTAF064Form::CreateRule()
{
    auto rule = std::make_unique<TTAF064Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    OfferRelations(*rule, QStringLiteral("TAF064"), QStringLiteral("PrdBrdNm"));
    return rule;
}

} // namespace orvia::modules::products
