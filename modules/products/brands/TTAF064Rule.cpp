#include "modules/products/brands/TTAF064Rule.h"

#include "framework/data/bills/BillSql.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/core/Exceptions.h"

namespace orvia::modules::products {

TTAF064Rule::TTAF064Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* list)
    : TGoodsCodeRule(connection, descriptor, master, list, QStringLiteral("PrdBrdNm,PrdBrdCode"), QStringLiteral("TAF064"))
{
}

void TTAF064Rule::AfterEditPost()
{
    TGoodsCodeRule::AfterEditPost();
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TAF075 SET "
                                  "BrdClsName = :Name || (SELECT K.ClsName FROM TAF067 K WHERE K.ClsNo = TAF075.ClsNo), "
                                  "BrdClsCode = :Code || (SELECT ISNULL(K.ClsCd, '') FROM TAF067 K WHERE K.ClsNo = TAF075.ClsNo) "
                                  "WHERE BrdNo = :Brand AND StopUseState = 1 AND EXISTS (SELECT 1 FROM TAF067 K WHERE K.ClsNo = TAF075.ClsNo)"),
                   {{QStringLiteral("Name"), Variant(fieldText(master(), QStringLiteral("PrdBrdNm")))},
                    {QStringLiteral("Code"), Variant(fieldText(master(), QStringLiteral("PrdBrdCode")))},
                    {QStringLiteral("Brand"), Variant(Key())}});
}

void TTAF064Rule::DeleteSave()
{
    // Rebates are kept by category: the brand's categories stay while a rebate bill names one.
    auto used = bills::openRows(*Connection(),
                                QStringLiteral("SELECT TOP 1 VBA007.BrdClsNo FROM VBA007 WHERE VBA007.BrdClsNo IN "
                                               "(SELECT BrdClsNo FROM TAF075 WHERE BrdNo = :Brand)"),
                                {{QStringLiteral("Brand"), Variant(Key())}});
    if (!used->IsEmpty())
        throw EDatabaseError(QStringLiteral("商品品牌: \"%1\" 所关联的品类已被采购返款单引用，不能进行删除操作！")
                                 .arg(fieldText(master(), QStringLiteral("PrdBrdNm"))));
    TGoodsCodeRule::DeleteSave();
}

void TTAF064Rule::BeforeDeleteBill()
{
    TGoodsCodeRule::BeforeDeleteBill();
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF308 WHERE RelevancyObjectKind = 'TAF064' AND RelevancyNo = :Brand"),
                   {{QStringLiteral("Brand"), Variant(Key())}});
}

} // namespace orvia::modules::products
