/*
 * Adds the brand's own SQL to the common goods-code save: its picture on append and edit, its
 * category names on edit, and a check and a clean-up on delete. Each override also runs the
 * TGoodsCodeRule method of the same name, and both post hooks end up in SavePicture. Key() ties
 * the statements to the brand, while names and codes come from the master row as it stands at the
 * save.
 */
#include "modules/products/brands/TTAF064Rule.h"

#include "framework/data/bills/BillSql.h"
#include "modules/products/common/GoodsRoutines.h"
#include "framework/pictures/ImageStorage.h"
#include "platform/core/Exceptions.h"

#include <QImage>

namespace orvia::modules::products {

TTAF064Rule::TTAF064Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* list)
    : TGoodsCodeRule(connection, descriptor, master, list, QStringLiteral("PrdBrdNm,PrdBrdCode"), QStringLiteral("TAF064"))
{
}

void TTAF064Rule::AfterAppendPost()
{
    TGoodsCodeRule::AfterAppendPost();
    SavePicture();
}

void TTAF064Rule::SavePicture()
{
    // No control and an empty control end alike: a picture already stored in TAF308 stays as it
    // is.
    if (!Picture || Picture->isNull()) return;
    const QByteArray jpeg = encodeJpeg(*Picture);
    // The limit applies to the encoded JPEG, not to the image in memory, and is checked before the
    // first statement is issued.
    checkPhotoLength(jpeg.size());
    // Queued in the save's batch: the row is made, then given the picture.
    const Variant kind(BlKindNo()), brand(Key());
    // NOT EXISTS lets the insert run at each save without a second row. PictureName is written
    // only here, so a brand renamed later keeps the name its picture row was made with.
    bills::execute(*Connection(),
                   QStringLiteral("INSERT INTO TAF308 (RelevancyObjectKind, RelevancyNo, PictureName) SELECT :Kind, :Brand, :Name "
                                  "WHERE NOT EXISTS (SELECT 1 FROM TAF308 WHERE RelevancyObjectKind = :Kind2 AND RelevancyNo = :Brand2)"),
                   {{QStringLiteral("Kind"), kind},
                    {QStringLiteral("Brand"), brand},
                    {QStringLiteral("Name"), Variant(fieldText(master(), QStringLiteral("PrdBrdNm")))},
                    {QStringLiteral("Kind2"), kind},
                    {QStringLiteral("Brand2"), brand}});
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TAF308 SET PictureText = :Picture WHERE RelevancyObjectKind = :Kind AND RelevancyNo = :Brand"),
                   {{QStringLiteral("Picture"), Variant(jpeg)}, {QStringLiteral("Kind"), kind}, {QStringLiteral("Brand"), brand}});
}

void TTAF064Rule::AfterEditPost()
{
    TGoodsCodeRule::AfterEditPost();
    SavePicture();
    // Brand "Nova" with class "Lamp" gives "NovaLamp", with no separator. A class without a code
    // adds an empty string, since joining NULL would make the whole code NULL. The EXISTS test
    // passes over categories whose class row is gone, for the same reason. Categories with a
    // StopUseState other than 1 keep their old name and code.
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
    // One row is enough to refuse. The throw comes before the base DeleteSave, so none of its work
    // has started.
    if (!used->IsEmpty())
        throw EDatabaseError(QStringLiteral("商品品牌: \"%1\" 所关联的品类已被采购返款单引用，不能进行删除操作！")
                                 .arg(fieldText(master(), QStringLiteral("PrdBrdNm"))));
    TGoodsCodeRule::DeleteSave();
}

void TTAF064Rule::BeforeDeleteBill()
{
    TGoodsCodeRule::BeforeDeleteBill();
    // The kind is written out here while SavePicture takes it from BlKindNo(): both must give the
    // same value for the picture to go with its brand.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF308 WHERE RelevancyObjectKind = 'TAF064' AND RelevancyNo = :Brand"),
                   {{QStringLiteral("Brand"), Variant(Key())}});
}

} // namespace orvia::modules::products
