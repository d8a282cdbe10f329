/*
 * Checks contract categories before they are saved, moved or deleted, and keeps the stored paths
 * of the tree and of the classes on it in agreement. Saves come through BeforeSave and the post
 * hooks, while a move goes through MoveCategoryNode, which makes its own checks and opens its own
 * transaction. Both ways end in rebuildPaths, where the category paths are rewritten first and the
 * class paths are derived from them. The rule behind most of the checks is that classes hang on
 * leaf categories, so a category that carries classes takes no children.
 */
#include "modules/contracts/codes/TTBF004Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/contracts/codes/ContractMajorKind.h"
#include "modules/contracts/codes/TContractCodeRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::contracts {

namespace {

// No row, a null and a blank all give an empty string; only the first column of the first row is
// read.
QString firstText(TADOConnection& connection, const QString& sql, const bills::SqlArgs& args)
{
    auto rows = bills::openRows(connection, sql, args);
    return rows->IsEmpty() || rows->Fields(0).IsNull() ? QString() : rows->Fields(0).AsString().trimmed();
}

} // namespace

void TTBF004Rule::SetMajorKind(const QString& kind) { m_majorKind = CheckedMajorKind(kind); }

QString TTBF004Rule::masterText(const char* field) const
{
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A fixed root answers false without a query, so categories can be added below it whatever hangs
// on it. An empty key, meaning no parent, answers false too.
bool TTBF004Rule::IsCategoryUsedByClasses(TADOConnection& connection, const QString& key)
{
    if (key.isEmpty() || IsFixedRootCategory(key)) return false;
    return !bills::openRows(connection, QStringLiteral("SELECT ContractClsNo FROM TBC044 WHERE ContractMostTypeNo = :No"),
                            {{QStringLiteral("No"), Variant(key)}})
                ->IsEmpty();
}

void TTBF004Rule::BeforeSave()
{
    if (SaveMode == SaveModes::Append || SaveMode == SaveModes::Modify) {
        TDataSet& category = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        for (const char* name : {"ContractMostTypeName", "ContractMostTypeCode"}) {
            TField& f = category.FieldByName(QString::fromLatin1(name));
            // Written back only when trimming changes the text; a dataset that is merely browsing
            // has to enter edit state before the field can be set.
            if (const QString trimmed = f.AsString().trimmed(); !f.IsNull() && trimmed != f.AsString()) {
                if (category.State() == dsBrowse) category.Edit();
                f.SetValue(Variant(trimmed));
            }
        }
        const QString key = masterText("ContractMostTypeNo");
        // Only Modify is tested, since an appended record is not yet one of the roots. The form
        // refuses this earlier, but a save may reach the rule by another way.
        if (SaveMode == SaveModes::Modify && IsFixedRootCategory(key)) throw EDatabaseError(QStringLiteral("不能修改根节点！"));
        checks::CheckRequiredFields(category, QStringLiteral("ContractMostTypeName,ContractMostTypeCode,ParentClsNo"));
        const QString parent = masterText("ParentClsNo");
        // The kind of the window, or, opened without one, the kind the parent belongs to:
        // names are compared within the kind either way.
        QString kind = m_majorKind;
        if (kind.isEmpty())
            kind = MajorKindOfPath(firstText(*Connection(), QStringLiteral("SELECT NoPath FROM TBF004 WHERE ContractMostTypeNo = :No"),
                                             {{QStringLiteral("No"), Variant(parent)}}));
        if (const QString pattern = MajorKindPathPattern(kind); !pattern.isEmpty())
            for (const char* column : {"ContractMostTypeName", "ContractMostTypeCode"}) {
                const QString value = masterText(column);
                // The category's own key is left out, otherwise saving it with an unchanged name
                // would find itself and fail. The column name comes from the fixed list above and
                // is placed in the text, while the values are bound.
                if (!bills::openRows(*Connection(),
                                     QStringLiteral("SELECT ContractMostTypeNo FROM TBF004 WHERE NoPath LIKE :Pattern "
                                                    "AND ContractMostTypeNo <> :No AND %1 = :Value")
                                         .arg(QLatin1String(column)),
                                     {{QStringLiteral("Pattern"), Variant(pattern)},
                                      {QStringLiteral("No"), Variant(key)},
                                      {QStringLiteral("Value"), Variant(value)}})
                         ->IsEmpty())
                    throw EDatabaseError(TContractCodeRule::LabelOf(category.FieldByName(QString::fromLatin1(column))) + QStringLiteral("字段值不允许重复！"));
            }
        // Tested on Modify as well as Append, so an edit that picks another parent is held to the
        // same rule as a new category.
        if (IsCategoryUsedByClasses(*Connection(), parent)) throw EDatabaseError(QStringLiteral("上级类别已被使用，不能新增子节点！"));
    }
    TDescribedRule::BeforeSave();
}

// K is the given category and T each category whose path begins with K's, K itself included. If K
// has the path "1/7/", a class "15" on the sub-category "1/7/9/" gets "1/7/9/15/". The category
// paths must already be up to date, because both the selection of the rows and the new value are
// read from them.
void TTBF004Rule::RebuildClassPaths(TADOConnection& connection, const QString& categoryKey)
{
    // One statement, queued behind the tree's path update of the same save: a class's path
    // is its category's path and its own key.
    bills::execute(connection,
                   QStringLiteral("UPDATE TBC044 SET NoPath = (SELECT T.NoPath FROM TBF004 T WHERE T.ContractMostTypeNo = TBC044.ContractMostTypeNo) "
                                  "+ ContractClsNo + '/' WHERE EXISTS (SELECT 1 FROM TBF004 T INNER JOIN TBF004 K ON T.NoPath LIKE K.NoPath + '%' "
                                  "WHERE K.ContractMostTypeNo = :Key AND T.ContractMostTypeNo = TBC044.ContractMostTypeNo)"),
                   {{QStringLiteral("Key"), Variant(categoryKey)}});
}

void TTBF004Rule::rebuildPaths(const QString& key)
{
    // One call rewrites the category and every category below it.
    ExecUpdateTreePath(QStringLiteral("TBF004"), QStringLiteral("ContractMostTypeNo"), Variant(key), QStringLiteral("ContractMostTypeName"),
                       QStringLiteral("ParentClsNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QString(), Connection());
    // Has to follow the tree update: run earlier, it would copy the old category paths into the
    // classes.
    RebuildClassPaths(*Connection(), key);
}

void TTBF004Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    // Only now is the row in the table, with the parent its path is built from.
    rebuildPaths(masterText("ContractMostTypeNo"));
}

void TTBF004Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    // Runs on each edit, since a new name changes NamePath and a new parent changes NoPath, for
    // the category and for those below it.
    rebuildPaths(masterText("ContractMostTypeNo"));
}

void TTBF004Rule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    const QString key = masterText("ContractMostTypeNo");
    if (IsFixedRootCategory(key)) throw EDatabaseError(QStringLiteral("不能删除根节点！"));
    const bills::SqlArgs no{{QStringLiteral("No"), Variant(key)}};
    // Sub-categories are looked for first: they point to this row through ParentClsNo and would
    // lose their parent with it.
    if (!bills::openRows(*Connection(), QStringLiteral("SELECT ContractMostTypeNo FROM TBF004 WHERE ParentClsNo = :No"), no)->IsEmpty())
        throw EDatabaseError(QStringLiteral("该合同大类下还有下级类别，不能删除！"));
    if (IsCategoryUsedByClasses(*Connection(), key)) throw EDatabaseError(QStringLiteral("该合同大类已被合同类别使用，不能删除！"));
}

// BeforeSave takes no part in a move, so the tests for a fixed root and for a parent with classes
// are made here.
void TTBF004Rule::MoveCategoryNode(const QString& key, const QString& parentKey, int listNo)
{
    if (IsFixedRootCategory(key)) throw EDatabaseError(QStringLiteral("不能修改根节点！"));
    // Opens the transaction that the parent test, the update and the path rebuild share. An
    // exception before commit() leaves the scope without committing, so a category never keeps its
    // new parent with old paths.
    TOperationScope tx(*Connection(), TOperation::OfObject(ObjectNo.toIntOr(0), 203));
    if (IsCategoryUsedByClasses(*Connection(), parentKey)) throw EDatabaseError(QStringLiteral("上级类别已被使用，不能修改"));
    // One row is enough for a whole subtree: the categories below keep their ParentClsNo, and only
    // their paths change. An empty parent key is stored as null, not as an empty string.
    bills::execute(*Connection(), QStringLiteral("UPDATE TBF004 SET ParentClsNo = :Parent, ListNo = :Sn WHERE ContractMostTypeNo = :No"),
                   {{QStringLiteral("Parent"), parentKey.isEmpty() ? Variant::null() : Variant(parentKey)},
                    {QStringLiteral("Sn"), Variant(listNo)},
                    {QStringLiteral("No"), Variant(key)}});
    rebuildPaths(key);
    tx.commit();
}

} // namespace orvia::modules::contracts
