/*
 * Shows the contract categories as a tree and a list, narrows both to one major kind, and passes
 * saves and moves on to TTBF004Rule. The kind is held in m_majorKind and reaches the tree SQL, the
 * list condition, the parent choice and the rule, so a change of it has to refresh all four. Edits
 * and deletions of root nodes are refused here with a message before the rule would raise. Saves
 * and attempted moves end in changed(), which tells the owner of the form through
 * OnCategoriesChanged.
 */
#include "modules/contracts/codes/TTBF004Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/contracts/codes/ContractMajorKind.h"
#include "modules/contracts/codes/MajorKindChoice.h"
#include "modules/contracts/codes/TTBF004Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::contracts {

// The list and the edited record read the same table, and ContractMostTypeNo serves as both key
// field and bill number field, which is why currentKey can take it from the list.
TBillFormDescriptor TTBF004Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TBF004");
    d.SequenceKind = 2;
    d.KeyField = d.BillNoField = QStringLiteral("ContractMostTypeNo");
    d.Master = {QStringLiteral("TBF004"), QStringLiteral("SELECT * FROM TBF004"),
                QStringLiteral("ContractMostTypeNo,ContractMostTypeName,ContractMostTypeCode,ParentClsNo,NoPath,NamePath,StopUseState,ListNo"),
                QStringLiteral("ID")};
    d.Result = {QStringLiteral("TBF004"), QStringLiteral("SELECT * FROM TBF004"), {}, QStringLiteral("ID")};
    d.Lookups = {{QStringLiteral("ParentClsNo"), QStringLiteral("TBF004_ALL")}};
    return d;
}

TTBF004Form::TTBF004Form(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBF004Form"));
    setWindowTitle(QStringLiteral("合同大类设置"));
    MasterEdit(QStringLiteral("ContractMostTypeName"), QStringLiteral("合同类别名称:"));
    MasterEdit(QStringLiteral("ContractMostTypeCode"), QStringLiteral("合同类别简称:"));
    MasterLookup(QStringLiteral("ParentClsNo"), QStringLiteral("TBF004_ALL"), QStringLiteral("上级合同类别:"))->IfDisplayTree = true;
    // An action the base form does not provide is skipped, so the captions do not depend on which
    // actions exist.
    for (const auto& [name, caption] : {std::pair{"actAppend", "新增类别"}, {"actEdit", "修改类别"}, {"actDelete", "删除类别"}})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setText(QString::fromUtf8(caption));
}

// The cast holds because CreateRule makes no other type of rule.
TTBF004Rule* TTBF004Form::rule() const { return static_cast<TTBF004Rule*>(GetRule()); }

std::unique_ptr<TRule> TTBF004Form::CreateRule()
{
    // The rule works directly on the form's datasets. It also receives the kind here, since
    // SetMajorKind may have run before there was a rule to hand it to.
    auto made = std::make_unique<TTBF004Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
    made->SetMajorKind(m_majorKind);
    return made;
}

QStringList TTBF004Form::GetRefreshCodes() const
{
    // TBF004_ALL has to stay in this list: the parent choice is filled from it and would otherwise
    // keep old categories after a save.
    return {QStringLiteral("TBF004"),   QStringLiteral("TBF004_ALL"), QStringLiteral("TBF004_1"),
            QStringLiteral("TBF004_2"), QStringLiteral("TBF004_3"),   QStringLiteral("TBF004_4")};
}

QString TTBF004Form::GetTreeSQL() const
{
    const QString pattern = MajorKindPathPattern(m_majorKind);
    // The pattern is made from a checked kind only: it holds no typed text.
    return pattern.isEmpty() ? QStringLiteral("SELECT * FROM TBF004")
                             : QStringLiteral("SELECT * FROM TBF004 WHERE NoPath LIKE '%1'").arg(pattern);
}

TSqlCondition TTBF004Form::GetQueryCondition() const
{
    // The constant first term lets the kind's part be appended with AND; without a kind it stands
    // alone and matches each row.
    TSqlCondition c;
    c.sql(QStringLiteral(" 1=1 "));
    if (const QString pattern = MajorKindPathPattern(m_majorKind); !pattern.isEmpty())
        c.sql(QStringLiteral(" AND NoPath LIKE ")).value(Variant(pattern));
    return c;
}

// The kind is stored first because the steps below read it, directly or through GetTreeSQL and
// GetQueryCondition.
void TTBF004Form::SetMajorKind(const QString& kind)
{
    m_majorKind = CheckedMajorKind(kind);
    // Without a rule nothing is lost: CreateRule passes the stored kind on later.
    if (TRule* r = GetRule()) static_cast<TTBF004Rule*>(r)->SetMajorKind(m_majorKind);
    LimitChoiceToMajorKind(MasterControl(QStringLiteral("ParentClsNo")), m_majorKind);
    ReloadTree();
    // A list not yet opened is left alone; FormShow runs its first query, by then with the new
    // kind.
    if (datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTBF004Form::InitNewRecord()
{
    // The base runs first, and the parent is judged as it left it. Null, blank and TopKey all
    // count as no parent: in a window of kind "2" such a record gets ParentClsNo "2", while a real
    // parent is kept. Without a kind the field stays as it is.
    TvqBaseCustomizeTreeForm::InitNewRecord();
    // Added with nothing selected, a category of a kind goes under the kind's root.
    if (TField& parent = datasetMaster.FieldByName(QStringLiteral("ParentClsNo"));
        (parent.IsNull() || parent.AsString().trimmed().isEmpty() || parent.AsString() == TopKey) && !m_majorKind.isEmpty())
        parent.SetValue(Variant(m_majorKind));
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(true));
}

void TTBF004Form::FormShow()
{
    TvqBaseCustomizeTreeForm::FormShow();
    // A list already open is not queried a second time.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

// The key comes from the list's current row, not from the tree or the edit panel; a closed or
// empty list gives an empty string.
QString TTBF004Form::currentKey() const
{
    return datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(QStringLiteral("ContractMostTypeNo")).AsString().trimmed()
                                                              : QString();
}

// A refusal by the base stands and shows no second message. The rule repeats the root test in
// BeforeSave, for saves that do not come through here.
bool TTBF004Form::FormEditBefore()
{
    if (!TvqBaseCustomizeTreeForm::FormEditBefore()) return false;
    if (!IsFixedRootCategory(currentKey())) return true;
    MessageBox(this, QStringLiteral("不能修改根节点！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return false;
}

bool TTBF004Form::FormDeleteBefore()
{
    if (!TvqBaseCustomizeTreeForm::FormDeleteBefore()) return false;
    const QString key = currentKey();
    // The key "-2" is refused along with the fixed roots; AfterMoveNode leaves the same key out of
    // moves.
    if (!IsFixedRootCategory(key) && key != u"-2") return true;
    MessageBox(this, QStringLiteral("不能删除根节点！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return false;
}

// The callback is optional, so the form also works with no listener.
void TTBF004Form::changed()
{
    if (OnCategoriesChanged) OnCategoriesChanged();
}

void TTBF004Form::AfterPost()
{
    TvqBaseCustomizeTreeForm::AfterPost();
    changed();
}

// Writes a drop in the tree to the database. Three outcomes are possible: nothing is done for
// "-2", a parent that carries classes is refused with a message, and anything else goes to
// MoveCategoryNode, with listSn as the new ListNo.
void TTBF004Form::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    if (movedKey == u"-2" || newParentKey == u"-2") return;
    // Tested ahead of the transaction so the operator gets a plain message; MoveCategoryNode tests
    // again inside it, because a class may have been added in between.
    if (TTBF004Rule::IsCategoryUsedByClasses(DataModule()->DBConn, newParentKey)) {
        MessageBox(this, QStringLiteral("上级类别已被使用，不能修改"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // An exception must not leave this handler: the rule raises for a fixed root, and database
    // errors arrive the same way.
    try {
        rule()->MoveCategoryNode(movedKey, newParentKey, listSn);
    } catch (const std::exception& e) {
        // Rolled back as a whole; the operator hears why.
        MessageBox(this, QStringLiteral("操作失败：\n") + QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    }
    // Reached after a failed move as well, so listeners reload in both cases.
    changed();
}

} // namespace orvia::modules::contracts
