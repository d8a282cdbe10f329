/*
 * Keeps the last-level marks, the names of linked categories and the references to a class in step
 * when a class of the TAF067 tree is saved or deleted. The checks made ahead run in BeforeSave and
 * DeleteSave; what follows a post is queued into the same save through the GoodsRoutines helpers.
 * An append and a change of parent both end in AfterClassMoved, while a delete carries the old
 * parent from BeforeDeleteBill to AfterDeleteSave in m_deletedParent.
 */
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
    // A parent that already has children is not gaining its first one, so only a childless class
    // is checked; an empty key means there is no parent to check.
    if (clsNo.isEmpty() || ClassHasChildren(*Connection(), clsNo)) return;
    CheckClassNotReferenced(*Connection(), clsNo);
}

void TTAF067_2Rule::BeforeSave()
{
    TGoodsTreeRule::BeforeSave();
    // An edit that keeps the parent gives no class a new child, so it needs no check.
    if (SaveMode == SaveModes::Append || (SaveMode == SaveModes::Modify && Parent() != FormerParent())) CheckLeafInUse(Parent());
}

void TTAF067_2Rule::AfterClassMoved(const QString& clsNo, const QString& oldParent, const QString& newParent)
{
    if (!newParent.isEmpty()) queueGoodsCheck(*Connection(), QStringLiteral("TAF067"), clsNo, QStringLiteral("SAVE"));
    // The class itself is listed too, which gives a new one its last-level mark. For an append
    // oldParent is empty and queueLastClassMarks drops it.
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
    RenameClassCategories(*Connection(), Key(), fieldText(master(), QStringLiteral("ClsName")), fieldText(master(), QStringLiteral("ClsCd")));
}

void TTAF067_2Rule::DeleteSave()
{
    // Rebates and equipment registrations keep the class before anything is asked.
    const QString name = fieldText(master(), QStringLiteral("ClsName"));
    const bills::SqlArgs cls{{QStringLiteral("Cls"), Variant(Key())}};
    if (!bills::openRows(*Connection(),
                         QStringLiteral("SELECT TOP 1 VBA007.BrdClsNo FROM VBA007 WHERE VBA007.BrdClsNo IN "
                                        "(SELECT BrdClsNo FROM TAF075 WHERE ClsNo = :Cls)"),
                         cls)
             ->IsEmpty())
        throw EDatabaseError(QStringLiteral("商品类别: \"%1\"所关联的品类已被采购返款单引用，不能进行删除操作！").arg(name));
    if (!bills::openRows(*Connection(), QStringLiteral("SELECT TOP 1 EquipmentNo FROM TBD008 WHERE EquipmentNo = :Cls"), cls)->IsEmpty())
        throw EDatabaseError(QStringLiteral("商品类别: \"%1\" 已被设备登记单引用，不能进行删除等操作！").arg(name));
    Relations.Delete(*Connection(), Key(), fieldText(master(), QStringLiteral("ClsName")), [this] { TGoodsTreeRule::DeleteSave(); });
}

void TTAF067_2Rule::BeforeDeleteBill()
{
    TGoodsTreeRule::BeforeDeleteBill();
    // The confirmed removals go in ahead of the DELETE check, so that the server checks the class
    // after those references are gone.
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
