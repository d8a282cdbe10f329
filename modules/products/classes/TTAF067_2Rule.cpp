#include "modules/products/classes/TTAF067_2Rule.h"

#include "framework/data/bills/BillSql.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/products/TTAF068Rule.h"
#include "platform/core/Exceptions.h"

namespace orvia::modules::products {

TTAF067_2Rule::TTAF067_2Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                             TADODataSet* list)
    : TGoodsTreeRule(connection, descriptor, master, list,
                     {QStringLiteral("TAF067"), QStringLiteral("ClsNo"), QStringLiteral("ClsName"), QStringLiteral("ParentClsNo")},
                     QStringLiteral("ClsName,ClsCd"))
{
}

void TTAF067_2Rule::CheckLeafInUse(const QString& clsNo)
{
    if (clsNo.isEmpty() || ClassHasChildren(*Connection(), clsNo)) return;
    CheckClassNotReferenced(*Connection(), clsNo);
}

void TTAF067_2Rule::BeforeSave()
{
    TGoodsTreeRule::BeforeSave();
    if (SaveMode == SaveModes::Append || (SaveMode == SaveModes::Modify && Parent() != FormerParent())) CheckLeafInUse(Parent());
}

void TTAF067_2Rule::AfterClassMoved(const QString& clsNo, const QString& oldParent, const QString& newParent)
{
    if (!newParent.isEmpty()) queueGoodsCheck(*Connection(), QStringLiteral("TAF067"), clsNo, QStringLiteral("SAVE"));
    queueLastClassMarks(*Connection(), {oldParent, newParent, clsNo});
}

void TTAF067_2Rule::AfterAppendPost()
{
    TGoodsTreeRule::AfterAppendPost();
    AfterClassMoved(Key(), QString(), Parent());
}

void TTAF067_2Rule::AfterEditPost()
{
    TGoodsTreeRule::AfterEditPost();
    if (Parent() != FormerParent()) AfterClassMoved(Key(), FormerParent(), Parent());
    // The categories of the class are named after it.
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TAF075 SET "
                                  "BrdClsName = (SELECT B.PrdBrdNm FROM TAF064 B WHERE B.PrdBrdNo = TAF075.BrdNo) || :Name, "
                                  "BrdClsCode = (SELECT ISNULL(B.PrdBrdCode, '') FROM TAF064 B WHERE B.PrdBrdNo = TAF075.BrdNo) || :Code "
                                  "WHERE ClsNo = :Cls AND StopUseState = 1 AND EXISTS (SELECT 1 FROM TAF064 B WHERE B.PrdBrdNo = TAF075.BrdNo)"),
                   {{QStringLiteral("Name"), Variant(fieldText(master(), QStringLiteral("ClsName")))},
                    {QStringLiteral("Code"), Variant(fieldText(master(), QStringLiteral("ClsCd")))},
                    {QStringLiteral("Cls"), Variant(Key())}});
}

void TTAF067_2Rule::DeleteSave()
{
    Relations.Delete(*Connection(), Key(), fieldText(master(), QStringLiteral("ClsName")), [this] { TGoodsTreeRule::DeleteSave(); });
}

void TTAF067_2Rule::BeforeDeleteBill()
{
    TGoodsTreeRule::BeforeDeleteBill();
    Relations.Queue(*Connection());
    m_deletedParent = FormerParent();
    queueGoodsCheck(*Connection(), QStringLiteral("TAF067"), Key(), QStringLiteral("DELETE"));
}

void TTAF067_2Rule::AfterDeleteSave()
{
    TGoodsTreeRule::AfterDeleteSave();
    // Behind the queued delete: a parent left without children is last-level again.
    queueLastClassMarks(*Connection(), {m_deletedParent});
}

} // namespace orvia::modules::products
