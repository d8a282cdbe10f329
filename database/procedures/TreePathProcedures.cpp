#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/PlainName.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/WriteRights.h"
#include "database/schema/Schema.h"
#include "platform/core/Exceptions.h"

#include <optional>

namespace orvia::procedures {

namespace {

// The columns of a code tree, as the schema describes its table: the row's
// code (its one key column), its parent's code, the path of codes and, where
// the table has them, the path of names and the level. A table with no such
// columns, or one that says who may do what, is no tree the procedure writes.
struct TreeColumns {
    QString code, parent, codePath, namePath, level;
};

std::optional<TreeColumns> registeredTree(const schema::Table& table)
{
    if (table.isView() || isAdministrationTable(table.name) || isProcedureOnlyTable(table.name) || isSecretTable(table.name))
        return std::nullopt;
    TreeColumns tree;
    QStringList keys = table.keyColumns();
    if (keys.isEmpty())
        for (const schema::Index& index : table.indexes)
            if (index.unique && index.where.isEmpty() && index.columns.size() == 1) keys = index.columns;
    if (keys.size() != 1) return std::nullopt;
    tree.code = keys.front();
    int parents = 0, codePaths = 0;
    for (const schema::Column& c : table.columns) {
        const QString& n = c.name;
        if (n.endsWith(u"NoPath", Qt::CaseInsensitive)) {
            tree.codePath = n;
            ++codePaths;
        } else if (n.endsWith(u"NamePath", Qt::CaseInsensitive)) {
            tree.namePath = n;
        } else if (n.endsWith(u"Level", Qt::CaseInsensitive)) {
            tree.level = n;
        } else if ((n.startsWith(u"Parent", Qt::CaseInsensitive) && !n.endsWith(u"Name", Qt::CaseInsensitive)) ||
                   n.compare(u"UP", Qt::CaseInsensitive) == 0) {
            tree.parent = n;
            ++parents;
        }
    }
    if (parents != 1 || codePaths != 1) return std::nullopt;
    return tree;
}

// A column the caller names: the tree's own (`expected`), or none where it is optional.
QString treeColumn(const schema::Table& table, const QString& given, const QString& expected, bool optional = false)
{
    const QString n = given.trimmed();
    if (n.isEmpty() && optional) return {};
    if (expected.isEmpty() || n.compare(expected, Qt::CaseInsensitive) != 0)
        throw EDatabaseError(QStringLiteral("表%1的编码树没有字段%2").arg(table.name, n));
    return expected;
}

// The name column is only read: any column of the table.
QString readColumn(const schema::Table& table, const QString& given)
{
    const schema::Column* c = table.column(plainIdentifier(given.trimmed()));
    if (!c) throw EDatabaseError(QStringLiteral("表%1没有字段%2").arg(table.name, given.trimmed()));
    return c->name;
}

// The paths are written as part of the operation that adds or changes the tree's rows.
void requireTreeWrite(const QString& table)
{
    WriteRights* rights = WriteRights::current();
    if (!rights || !rights->checks()) return;
    rights->checkWrites({table});
    const OperationEntry* op = rights->operation();
    if (!op || (op->handleNo != 201 && op->handleNo != 203))
        throw EDatabaseError(QStringLiteral("编码树%1的路径只能在新增或修改操作中更新。").arg(table));
}

// The account set's own words for a move below itself (phrase 1005).
QString placedUnderItself(ProcSql& sql)
{
    auto row = sql.open(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 1005"), {});
    if (row->next() && !row->isNull(0) && !row->getString(0).trimmed().isEmpty()) return row->getString(0).trimmed();
    return QStringLiteral("不能把记录放在它自己或它的下级之下。");
}

} // namespace

std::vector<ProcedureDefinition> treePathProcedures()
{
    std::vector<ProcedureDefinition> out;
    // The paths (and level) of a tree row after it was added or moved, and of every
    // row below it: one update of the row and one prefix update of its subtree, in
    // one transaction. Paths hold whole keys between slashes ("/1/5/"), so a
    // subtree is found by its prefix and "/1/" never takes in "/12/". A row moved
    // below itself is refused and nothing changes.
    out.push_back({QStringLiteral("UpdateTreePath"),
                   {returnValue(), input("@TableName", ftString, 128), input("@CodeFieldName", ftString, 128),
                    input("@CodeFieldValue", ftString, 100), input("@NameFieldName", ftString, 128),
                    input("@ParentCodeFieldName", ftString, 128), input("@CodePathFieldName", ftString, 128),
                    input("@NamePathFieldName", ftString, 128), input("@LevelFieldName", ftString, 128)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const schema::Table* table =
                           schema::Schema::accountSet().table(plainIdentifier(textParam(call, "@TableName")));
                       const std::optional<TreeColumns> tree = table ? registeredTree(*table) : std::nullopt;
                       if (!tree) throw EDatabaseError(QStringLiteral("没有编码树%1").arg(textParam(call, "@TableName")));
                       const QString code = treeColumn(*table, textParam(call, "@CodeFieldName"), tree->code);
                       const QString nameField = readColumn(*table, textParam(call, "@NameFieldName"));
                       const QString parentField = treeColumn(*table, textParam(call, "@ParentCodeFieldName"), tree->parent);
                       const QString codePath = treeColumn(*table, textParam(call, "@CodePathFieldName"), tree->codePath);
                       const QString namePath = treeColumn(*table, textParam(call, "@NamePathFieldName"), tree->namePath, true);
                       const QString level = treeColumn(*table, textParam(call, "@LevelFieldName"), tree->level, true);
                       requireTreeWrite(table->name);
                       const Variant key(textParam(call, "@CodeFieldValue"));
                       const QString t = table->name;

                       ProcSql sql(call.connection());
                       db::Transaction tx(call.connection());
                       auto row = sql.open(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ?")
                                               .arg(parentField, nameField, codePath, t, code),
                                           {key});
                       if (!row->next()) throw EDatabaseError(QStringLiteral("%1中没有编码为%2的记录").arg(t, key.toString()));
                       const QString parent = row->isNull(0) ? QString() : row->getString(0).trimmed();
                       const QString name = row->isNull(1) ? QString() : row->getString(1);
                       const QString oldCodePath = row->isNull(2) ? QString() : row->getString(2);
                       row.reset();

                       QString parentCodePath = QStringLiteral("/"), parentNamePath = QStringLiteral("/");
                       int parentLevel = 0;
                       // A row is never placed under itself or its own subtree; a parent
                       // that is not in the table is refused too, rather than the row
                       // silently becoming a top row that still names it.
                       if (parent == key.toString()) throw EDatabaseError(placedUnderItself(sql));
                       if (!parent.isEmpty()) {
                           QString cols = codePath + (namePath.isEmpty() ? QString() : u',' + namePath);
                           auto up = sql.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(cols, t, code), {Variant(parent)});
                           if (!up->next())
                               throw EDatabaseError(QStringLiteral("%1中没有上级编码为%2的记录").arg(t, parent));
                           parentCodePath = up->isNull(0) ? QStringLiteral("/") : up->getString(0);
                           if (!namePath.isEmpty()) parentNamePath = up->isNull(1) ? QStringLiteral("/") : up->getString(1);
                           parentLevel = int(parentCodePath.count(u'/')) - 1;
                       }
                       const QString newCodePath = parentCodePath + key.toString() + u'/';
                       if (parentCodePath.contains(u'/' + key.toString() + u'/')) throw EDatabaseError(placedUnderItself(sql));
                       const QString newNamePath = parentNamePath + name + u'/';

                       QString oldNamePath;
                       if (!namePath.isEmpty()) {
                           auto n = sql.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(namePath, t, code), {key});
                           if (n->next() && !n->isNull(0)) oldNamePath = n->getString(0);
                       }
                       const int oldLevel = oldCodePath.isEmpty() ? 0 : int(oldCodePath.count(u'/')) - 1;
                       const int newLevel = parentLevel + 1;

                       // The subtree first, found by the old prefix, then the row itself.
                       if (!oldCodePath.isEmpty() && oldCodePath.endsWith(u'/')) {
                           QString sets = QStringLiteral("%1 = ? || SUBSTRING(%1, ?, 4000)").arg(codePath);
                           std::vector<Variant> args{Variant(newCodePath), Variant(int(oldCodePath.size()) + 1)};
                           if (!namePath.isEmpty() && !oldNamePath.isEmpty()) {
                               sets += QStringLiteral(", %1 = ? || SUBSTRING(%1, ?, 4000)").arg(namePath);
                               args.insert(args.end(), {Variant(newNamePath), Variant(int(oldNamePath.size()) + 1)});
                           }
                           if (!level.isEmpty()) {
                               sets += QStringLiteral(", %1 = %1 + ?").arg(level);
                               args.emplace_back(newLevel - oldLevel);
                           }
                           args.insert(args.end(), {Variant(int(oldCodePath.size())), Variant(oldCodePath), key});
                           sql.execute(QStringLiteral("UPDATE %1 SET %2 WHERE SUBSTRING(%3, 1, ?) = ? AND %4 <> ?")
                                           .arg(t, sets, codePath, code),
                                       std::span<const Variant>(args.data(), args.size()));
                       }
                       QString sets = QStringLiteral("%1 = ?").arg(codePath);
                       std::vector<Variant> args{Variant(newCodePath)};
                       if (!namePath.isEmpty()) {
                           sets += QStringLiteral(", %1 = ?").arg(namePath);
                           args.emplace_back(newNamePath);
                       }
                       if (!level.isEmpty()) {
                           sets += QStringLiteral(", %1 = ?").arg(level);
                           args.emplace_back(newLevel);
                       }
                       args.push_back(key);
                       sql.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(t, sets, code),
                                std::span<const Variant>(args.data(), args.size()));
                       tx.commit();
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
