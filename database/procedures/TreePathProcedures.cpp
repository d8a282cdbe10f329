#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/PlainName.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/Schema.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// A name the procedure puts into its statements: a column of a table of the
// account set, as the schema describes it, or none for an empty optional name.
QString columnOf(const schema::Table& table, const QString& name, bool optional = false)
{
    const QString n = name.trimmed();
    if (n.isEmpty() && optional) return {};
    if (!table.column(plainIdentifier(n)))
        throw EDatabaseError(QStringLiteral("表%1没有字段%2").arg(table.name, n));
    return n;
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
                       if (!table || table->isView())
                           throw EDatabaseError(QStringLiteral("没有表%1").arg(textParam(call, "@TableName")));
                       const QString code = columnOf(*table, textParam(call, "@CodeFieldName"));
                       const QString nameField = columnOf(*table, textParam(call, "@NameFieldName"));
                       const QString parentField = columnOf(*table, textParam(call, "@ParentCodeFieldName"));
                       const QString codePath = columnOf(*table, textParam(call, "@CodePathFieldName"));
                       const QString namePath = columnOf(*table, textParam(call, "@NamePathFieldName"), true);
                       const QString level = columnOf(*table, textParam(call, "@LevelFieldName"), true);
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
