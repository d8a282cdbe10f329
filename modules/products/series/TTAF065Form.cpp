#include "platform/ui/DBControls.h"
#include "modules/products/series/TTAF065Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/TGoodsCodeRule.h"
#include "platform/db/DataSet.h"

namespace orvia::modules::products {

TBillFormDescriptor TTAF065Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF065");
    d.KeyField = d.BillNoField = QStringLiteral("PrdCatenaNo");
    d.Master = {QStringLiteral("TAF065"), QStringLiteral("SELECT * FROM TAF065"),
                QStringLiteral("PrdCatenaNo,PrdCatenaCode,PrdCatenaName,BrdClsNo,StopUseState,ListSn"), QStringLiteral("PrdCatenaNo")};
    d.Result = {QStringLiteral("VAF065"), QStringLiteral("SELECT * FROM VAF065"), {}, QStringLiteral("PrdCatenaNo")};
    d.Lookups = {{QStringLiteral("BrdClsNo"), QStringLiteral("TAF075")}};
    return d;
}

TTAF065Form::TTAF065Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("VAF065"),
                     {{"PrdCatenaNo", "商品系列编码"}, {"PrdCatenaName", "商品系列名称"}, {"PrdCatenaCode", "商品系列助记码"},
                      {"BrdClsNo", "品牌类别"}, {"BrdClsName", "品牌类别"}, {"PrdBrdNm", "商品品牌"}, {"ClsName", "商品类别"},
                      {"StopUseState", "启用"}},
                     parent)
{
    setObjectName(QStringLiteral("TAF065Form"));
    setWindowTitle(QStringLiteral("商品系列"));
    m_codes << QStringLiteral("TAF065_2") << QStringLiteral("TAF065_NoPath");
    MasterEdit(QStringLiteral("PrdCatenaNo"), QStringLiteral("商品系列编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("PrdCatenaName"), QStringLiteral("商品系列名称"));
    MasterEdit(QStringLiteral("PrdCatenaCode"), QStringLiteral("商品系列助记码"));
    AddMasterLookup(*this, QStringLiteral("BrdClsNo"), QStringLiteral("品牌类别"), QStringLiteral("TAF075"));
}

std::unique_ptr<TRule> TTAF065Form::CreateRule()
{
    auto rule = std::make_unique<TGoodsCodeRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult,
                                                 QStringLiteral("PrdCatenaName,PrdCatenaCode,BrdClsNo,StopUseState"), QStringLiteral("TAF065"));
    OfferRelations(*rule, QStringLiteral("TAF065"), QStringLiteral("PrdCatenaName"));
    return rule;
}

} // namespace orvia::modules::products
