#include "modules/products/classes/TTAF067_2Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/classes/TTAF067_2Rule.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::products {

TBillFormDescriptor TTAF067_2Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAF067");
    d.BillKind = QStringLiteral("TAF067");
    d.KeyField = d.BillNoField = QStringLiteral("ClsNo");
    d.Master = {QStringLiteral("TAF067"), QStringLiteral("SELECT * FROM TAF067"),
                QStringLiteral("ClsNo,ClsName,ClsCd,ParentClsNo,NoPath,NamePath,StopUseState,ServiceEquipmentMark,BChanceClsMark,"
                               "LastClsMark,Price,ListSn"),
                QStringLiteral("ListSn")};
    d.Result = {QStringLiteral("VAF067"), QStringLiteral("SELECT * FROM VAF067"), {}, QStringLiteral("NoPath")};
    d.Lookups = {{QStringLiteral("ParentClsNo"), QStringLiteral("TAF067")}};
    return d;
}

TTAF067_2Form::TTAF067_2Form(QWidget* parent)
    : TGoodsTreeForm(Describe(), QStringLiteral("VAF067"), QStringLiteral("ParentClsNo"), QStringLiteral("ClsName"),
                     {{"ClsNo", "类别编码"}, {"ClsName", "类别名称"}, {"ClsCd", "类别助记码"}, {"ParentClsNo", "上级类别"},
                      {"ParentClsName", "上级类别名称"}, {"LastClsMark", "末级类别"}, {"StopUseState", "启用"}},
                     parent)
{
    m_codes << QStringLiteral("TAF067_2") << QStringLiteral("TAF067_3") << QStringLiteral("TAF067_LastMark");
    setObjectName(QStringLiteral("TAF067_2Form"));
    setWindowTitle(QStringLiteral("商品类别设置"));
    MasterEdit(QStringLiteral("ClsCd"), QStringLiteral("类别助记码"));
    MasterEdit(QStringLiteral("ClsName"), QStringLiteral("类别名称"));
    AddMasterLookup(*this, QStringLiteral("ParentClsNo"), QStringLiteral("上级类别名称"), QStringLiteral("TAF067"))->setEnabled(false);
}

TTAF067_2Rule* TTAF067_2Form::rule() const { return static_cast<TTAF067_2Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAF067_2Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    auto rule = std::make_unique<TTAF067_2Rule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    OfferRelationWindow(*this, rule->Relations, QStringLiteral("TAF067"), QStringLiteral("ClsName"), RunRelations);
    return rule;
}

void TTAF067_2Form::InitNewRecord()
{
    TGoodsTreeForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("LastClsMark")).SetValue(Variant(true));
    for (const char* mark : {"ServiceEquipmentMark", "BChanceClsMark"}) datasetMaster.FieldByName(QString::fromLatin1(mark)).SetValue(Variant(false));
}

void TTAF067_2Form::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    TADOConnection& c = DataModule()->DBConn;
    QString oldParent;
    MoveChecked(
        movedKey, newParentKey, listSn,
        [&] {
            rule()->CheckLeafInUse(newParentKey);
            auto old = bills::openRows(c, QStringLiteral("SELECT ParentClsNo FROM TAF067 WHERE ClsNo = :Cls"),
                                       {{QStringLiteral("Cls"), Variant(movedKey)}});
            oldParent = old->IsEmpty() ? QString() : fieldText(*old, QStringLiteral("ParentClsNo"));
        },
        [&] { rule()->AfterClassMoved(movedKey, oldParent, newParentKey); });
}

} // namespace orvia::modules::products
