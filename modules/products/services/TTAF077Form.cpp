/*
 * Maintains the service income classes as a tree and keeps the class rules at two points. Before a
 * save or a move the form asks whether the parent may take a child, so that a refusal shows before
 * the write. During the write the rule object made by CreateRule looks for duplicates and queues
 * the same question again as a server check. Describe supplies the table, the view and the search
 * fields to the constructor, while form and rule work on the same connection and datasets.
 */
#include "modules/products/services/TTAF077Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/TGoodsTreeRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QTreeWidget>

namespace orvia::modules::products {

namespace {
// The save of a service class: name and code filled and unique (the unique
// indexes keep two clients apart); a class with items takes no child, checked
// again on the server over the class as written.
class TTAF077Rule : public TGoodsTreeRule {
public:
    TTAF077Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list)
        : TGoodsTreeRule(connection, descriptor, master, list,
                         {QStringLiteral("TAF077"), QStringLiteral("ServiceChargeClsNo"), QStringLiteral("ServiceChargeClsName"),
                          QStringLiteral("ParentClsNo")},
                         QStringLiteral("ServiceChargeClsName,ServiceChargeClsCode"))
    {
    }

protected:
    // The base checks run first; then one query per column looks for another class with the same
    // text. The own key is excluded, so saving class 5 under its old name finds nothing, while a
    // second class of that name ends the save with the exception.
    void BeforeSave() override
    {
        TGoodsTreeRule::BeforeSave();
        // A row that is going away brings no name or code that could collide.
        if (SaveMode == SaveModes::Delete) return;
        const std::pair<const char*, const char*> unique[] = {{"ServiceChargeClsName", "名称不能重复。"}, {"ServiceChargeClsCode", "简称不能重复。"}};
        for (const auto& [field, message] : unique) {
            auto same = bills::openRows(*Connection(),
                                        QStringLiteral("SELECT TOP 1 ServiceChargeClsNo FROM TAF077 WHERE %1 = :V AND ServiceChargeClsNo <> :No")
                                            .arg(QLatin1String(field)),
                                        {{QStringLiteral("V"), Variant(fieldText(master(), QString::fromLatin1(field)))},
                                         {QStringLiteral("No"), Variant(Key())}});
            if (!same->IsEmpty()) throw EDatabaseError(QString::fromUtf8(message));
        }
    }
    // The new class is a child of Parent(), so the check is queued for the parent and not for the
    // new key.
    void AfterAppendPost() override
    {
        TGoodsTreeRule::AfterAppendPost();
        queueGoodsCheck(*Connection(), QStringLiteral("TAF077"), Parent(), QStringLiteral("CHILD"));
    }
    void AfterEditPost() override
    {
        TGoodsTreeRule::AfterEditPost();
        // An edit that keeps the parent adds no child anywhere. Changing it from class 3 to class
        // 4 queues a check for 4 alone, since 3 merely loses a child.
        if (Parent() != FormerParent()) queueGoodsCheck(*Connection(), QStringLiteral("TAF077"), Parent(), QStringLiteral("CHILD"));
    }
    // Here the question concerns the class itself, not its parent, and it is queued ahead of the
    // delete.
    void BeforeDeleteBill() override
    {
        TGoodsTreeRule::BeforeDeleteBill();
        queueGoodsCheck(*Connection(), QStringLiteral("TAF077"), Key(), QStringLiteral("DELETE"));
    }
};
} // namespace

TBillFormDescriptor TTAF077Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF077");
    d.KeyField = d.BillNoField = QStringLiteral("ServiceChargeClsNo");
    d.Master = {QStringLiteral("TAF077"), QStringLiteral("SELECT * FROM TAF077"),
                QStringLiteral("ServiceChargeClsNo,ServiceChargeClsName,ServiceChargeClsCode,ParentClsNo,NoPath,NamePath,StopUseState,ListSn"),
                QStringLiteral("ListSn")};
    d.Result = {QStringLiteral("VAF077"), QStringLiteral("SELECT * FROM VAF077"), {}, QStringLiteral("NoPath")};
    // The third entry of a condition names an edit. The constructor creates the edits under the
    // same names through AddConditionEdits, so the two lists must change together.
    d.QueryConditions = {{QStringLiteral("ServiceChargeClsNo"), QStringLiteral("="), QStringLiteral("wwDBEdit6")},
                         {QStringLiteral("ServiceChargeClsName"), QStringLiteral("like"), QStringLiteral("wwDBEdit4")},
                         {QStringLiteral("ServiceChargeClsCode"), QStringLiteral("like"), QStringLiteral("wwDBEdit5")}};
    return d;
}

TTAF077Form::TTAF077Form(QWidget* parent)
    : TGoodsTreeForm(Describe(), QStringLiteral("VAF077"), QStringLiteral("ParentClsNo"), QStringLiteral("ServiceChargeClsName"),
                     {{"ServiceChargeClsNo", "服务收入分类编码"}, {"ServiceChargeClsName", "服务收入分类名称"},
                      {"ServiceChargeClsCode", "服务收入分类助记码"}, {"ParentClsName", "上级服务收入分类"}, {"StopUseState", "启用"}},
                     parent)
{
    m_codes << QStringLiteral("TAF077_1");
    setObjectName(QStringLiteral("TAF077Form"));
    setWindowTitle(QStringLiteral("服务收入分类编码"));
    MasterEdit(QStringLiteral("ServiceChargeClsName"), QStringLiteral("服务收入分类名称"));
    MasterEdit(QStringLiteral("ServiceChargeClsCode"), QStringLiteral("服务收入分类助记码"));
    AddMasterLookup(*this, QStringLiteral("ParentClsNo"), QStringLiteral("上级服务收入分类"), QStringLiteral("TAF077"))->CanSelectParents =
        false;
    AddConditionEdits(panCondition(),
                      {{"wwDBEdit6", "服务收入分类编码:"}, {"wwDBEdit4", "服务收入分类名称:"}, {"wwDBEdit5", "服务收入分类助记码:"}});
    // A class moves only within its top-level branch.
    AnyBranchMoves = false;
    LockTopNode = true;
    // The form is the tree alone: the list beside it is not shown.
    ShowTreeOnly();
    connect(TreeView(), &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        if (item) BrowseNode(item->data(0, Qt::UserRole).toString());
    });
}

void TTAF077Form::FormShow()
{
    TGoodsTreeForm::FormShow();
    if (TAction* a = Action(QStringLiteral("actAppendPanrent"))) a->setVisible(false);
    // A node that is already current is kept, and an empty tree is left without one.
    if (TreeView()->topLevelItemCount() > 0 && !TreeView()->currentItem()) TreeView()->setCurrentItem(TreeView()->topLevelItem(0));
}

std::unique_ptr<TRule> TTAF077Form::CreateRule()
{
    // The rule receives the addresses of the form's own datasets, so it must not outlive the form.
    return std::make_unique<TTAF077Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

bool TTAF077Form::CheckBeforePost()
{
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return true;
    const QString parent = fieldText(datasetMaster, QStringLiteral("ParentClsNo"));
    // An empty answer means the parent may take the child. The text of a refusal is not shown; it
    // only leads to phrase 8222 and keeps the edit from being posted.
    if (const QString refusal = askGoodsRecord(DataModule()->DBConn, QStringLiteral("TAF077"), parent, QStringLiteral("CHILD"));
        !refusal.isEmpty()) {
        MessageBox(this, GetPhrase(8222), GetPhrase(7008) + QStringLiteral("(8222)"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// The first function asks about the new parent and throws on a refusal; the second queues the same
// check for the write. Both capture locals and parameters by reference, so they can be used only
// while this call is running.
void TTAF077Form::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    TADOConnection& c = DataModule()->DBConn;
    MoveChecked(
        movedKey, newParentKey, listSn,
        [&] {
            if (!askGoodsRecord(c, QStringLiteral("TAF077"), newParentKey, QStringLiteral("CHILD")).isEmpty())
                throw EDatabaseError(GetPhrase(8222));
        },
        [&] { queueGoodsCheck(c, QStringLiteral("TAF077"), newParentKey, QStringLiteral("CHILD")); });
}

} // namespace orvia::modules::products
