#include "services/dataserver/RecordsetRows.h"
#include "platform/db/drivers/RecordsetLoader.h"

#include <QRegularExpression>

namespace orvia::dataserver {

namespace {

bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return plain.match(name).hasMatch();
}

qsizetype indexIn(const QStringList& names, const QString& name)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Variant bindable(const Variant& v) { return v.isUnassigned() ? Variant::null() : v; }

// The statements written here use "?"; PostgreSQL numbers its parameters.
QString nativePlaceholders(const QString& sql, db::Backend backend)
{
    if (backend != db::Backend::PostgreSQL) return sql;
    QString out;
    int n = 0;
    for (QChar c : sql) {
        if (c == u'?') out += u'$' + QString::number(++n);
        else out += c;
    }
    return out;
}

} // namespace

const TableInfo& TableCatalogue::table(db::Connection& connection, const QString& name)
{
    if (!isPlainName(name)) throw EDatabaseError(QStringLiteral("表名“%1”无效。").arg(name));
    const QString key = name.toLower();
    const auto found = m_tables.find(key);
    if (found != m_tables.end()) return found->second;

    TableInfo info;
    const Variant arg[] = {Variant(name)};
    if (connection.backend() == db::Backend::SQLite) {
        auto c = connection.query(QStringLiteral("SELECT name, pk FROM pragma_table_info(?) ORDER BY cid"), arg);
        std::vector<std::pair<int64_t, QString>> keys;
        while (c->next()) {
            info.columns << c->getString(0);
            if (c->getInt64(1) > 0) keys.emplace_back(c->getInt64(1), c->getString(0));
        }
        std::sort(keys.begin(), keys.end());
        for (auto& k : keys) info.keys << k.second;
    } else {
        auto c = connection.query(QStringLiteral("SELECT column_name::text FROM information_schema.columns "
                                                 "WHERE table_schema = current_schema() AND lower(table_name) = lower($1) "
                                                 "ORDER BY ordinal_position"),
                                  arg);
        while (c->next()) info.columns << c->getString(0);
        auto k = connection.query(QStringLiteral("SELECT a.attname::text FROM pg_index i "
                                                 "JOIN pg_class t ON t.oid = i.indrelid "
                                                 "JOIN pg_namespace n ON n.oid = t.relnamespace "
                                                 "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = ANY(i.indkey) "
                                                 "WHERE i.indisprimary AND n.nspname = current_schema() "
                                                 "AND lower(t.relname) = lower($1) ORDER BY array_position(i.indkey, a.attnum)"),
                                  arg);
        while (k->next()) info.keys << k->getString(0);
    }
    if (info.columns.isEmpty()) throw EDatabaseError(QStringLiteral("表“%1”不存在。").arg(name));
    return m_tables.emplace(key, std::move(info)).first->second;
}

std::shared_ptr<Recordset> readRecordset(db::Cursor& cursor, db::Connection& connection, TableCatalogue& tables)
{
    TFieldDefs defs = db::fieldDefsOf(cursor);
    for (TFieldDef& d : defs) {
        if (d.BaseTableName.isEmpty() || d.BaseColumnName.isEmpty()) continue;
        try {
            d.KeyColumn = indexIn(tables.table(connection, d.BaseTableName).keys, d.BaseColumnName) >= 0;
        } catch (const EDatabaseError&) {
            // A base table the catalogue cannot name (a view, a temporary table): no key known.
        }
    }
    auto rs = std::make_shared<Recordset>(std::move(defs));
    db::appendRows(cursor, *rs);
    return rs;
}

void applyPendingChanges(Recordset& rs, db::Connection& connection, TableCatalogue& tables)
{
    const std::vector<PendingChange> changes = rs.PendingChanges();
    if (changes.empty()) return;
    const TFieldDefs& defs = rs.FieldDefs();

    // The table written is the base table of the first column that has one;
    // only its columns are written.
    QString tableName;
    for (const TFieldDef& d : defs)
        if (!d.BaseTableName.isEmpty() && !d.BaseColumnName.isEmpty()) {
            tableName = d.BaseTableName;
            break;
        }
    if (tableName.isEmpty()) throw EDatabaseError(QStringLiteral("数据集没有可更新的基本表。"));
    const TableInfo& info = tables.table(connection, tableName);

    struct Target {
        int field;
        QString column;
        bool key;
    };
    std::vector<Target> targets;
    for (int i = 0; i < defs.Count(); ++i) {
        const TFieldDef& d = defs[i];
        if (d.BaseTableName.compare(tableName, Qt::CaseInsensitive) != 0) continue;
        const qsizetype at = indexIn(info.columns, d.BaseColumnName);
        if (at < 0) throw EDatabaseError(QStringLiteral("表“%1”没有列“%2”。").arg(tableName, d.BaseColumnName));
        targets.push_back({i, info.columns[at], indexIn(info.keys, d.BaseColumnName) >= 0});
    }
    // Rows are found by the whole key when the recordset holds it, otherwise
    // by every original value.
    bool haveKey = !info.keys.isEmpty();
    for (const QString& k : info.keys) {
        bool held = false;
        for (const Target& t : targets) held = held || t.column.compare(k, Qt::CaseInsensitive) == 0;
        haveKey = haveKey && held;
    }
    const bool pg = connection.backend() == db::Backend::PostgreSQL;
    const QString same = pg ? QStringLiteral(" IS NOT DISTINCT FROM ?") : QStringLiteral(" IS ?");

    std::unordered_map<QString, std::unique_ptr<db::Statement>> prepared;
    for (const PendingChange& ch : changes) {
        QString sql;
        std::vector<Variant> args;
        auto addWhere = [&](bool changedOnly) {
            QStringList terms;
            for (const Target& t : targets) {
                const Variant& old = ch.originalValues[size_t(t.field)];
                const bool useIt = haveKey ? (t.key || (changedOnly && !(ch.currentValues[size_t(t.field)] == old)) ||
                                              !changedOnly)
                                           : true;
                if (!useIt) continue;
                terms << t.column + same;
                args.push_back(bindable(old));
            }
            sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
        };

        if (ch.status == RowStatus::New) {
            QStringList cols, marks;
            for (const Target& t : targets) {
                const Variant& v = ch.currentValues[size_t(t.field)];
                if (v.isEmpty()) continue; // the table's default applies
                cols << t.column;
                marks << QStringLiteral("?");
                args.push_back(v);
            }
            if (cols.isEmpty()) sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tableName);
            else sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tableName, cols.join(u','), marks.join(u','));
        } else if (ch.status == RowStatus::Modified) {
            QStringList sets;
            for (const Target& t : targets) {
                const Variant& v = ch.currentValues[size_t(t.field)];
                if (v == ch.originalValues[size_t(t.field)]) continue;
                sets << t.column + QStringLiteral(" = ?");
                args.push_back(bindable(v));
            }
            if (sets.isEmpty()) continue;
            sql = QStringLiteral("UPDATE %1 SET %2").arg(tableName, sets.join(u','));
            addWhere(true);
        } else if (ch.status == RowStatus::Deleted) {
            sql = QStringLiteral("DELETE FROM %1").arg(tableName);
            addWhere(false);
        } else {
            continue;
        }
        std::unique_ptr<db::Statement>& st = prepared[sql];
        if (!st) st = connection.prepare(nativePlaceholders(sql, connection.backend()));
        const int64_t changed = st->execute(args);
        if (ch.status != RowStatus::New && changed != 1)
            throw EUpdateConflict(changed == 0 ? QStringLiteral("记录已被其他用户修改或删除，更新未执行。")
                                               : QStringLiteral("要更新的记录不唯一，更新未执行。"));
    }
    rs.AcceptChanges();
}

} // namespace orvia::dataserver
