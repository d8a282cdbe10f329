#include "services/dataserver/RecordsetRows.h"
#include "services/dataserver/PlainName.h"
#include "database/procedures/ProtectedTables.h"
#include "platform/db/RecordsetWriter.h"
#include "platform/db/drivers/RecordsetLoader.h"


namespace orvia::dataserver {

namespace {

qsizetype indexIn(const QStringList& names, const QString& name)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Variant bindable(Variant v)
{
    if (v.isUnassigned()) return Variant::null();
    return v;
}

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

// A column of the written table and the recordset field that holds it.
struct Target {
    int field;
    QString column;
    bool key;
};

// Rows that write the same columns and are found by the same columns share one
// statement. Its shape is the row's status, then one byte per target saying
// whether the target is written and whether it finds the row.
enum ShapeFlag : char { Written = 1, Matched = 2 };

QString statementText(const QByteArray& shape, const std::vector<Target>& targets, const QString& table,
                      db::Backend backend)
{
    const auto flagged = [&](char flag, const QString& suffix) {
        QStringList terms;
        for (size_t i = 0; i < targets.size(); ++i)
            if (shape[qsizetype(i) + 1] & flag) terms << targets[i].column + suffix;
        return terms;
    };
    const auto where = [&]() -> QString {
        const QString same = backend == db::Backend::PostgreSQL ? QStringLiteral(" IS NOT DISTINCT FROM ?") : QStringLiteral(" IS ?");
        return QStringLiteral(" WHERE ") + flagged(Matched, same).join(QStringLiteral(" AND "));
    };
    QString sql;
    switch (RowStatus(shape[0])) {
    case RowStatus::New: {
        const QStringList cols = flagged(Written, QString());
        if (cols.isEmpty()) return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        QStringList marks;
        for (qsizetype i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u','));
        break;
    }
    case RowStatus::Modified:
        sql = QStringLiteral("UPDATE %1 SET %2").arg(table, flagged(Written, QStringLiteral(" = ?")).join(u',')) + where();
        break;
    default: sql = QStringLiteral("DELETE FROM %1").arg(table) + where(); break;
    }
    return nativePlaceholders(sql, backend);
}

// Rows of (column, its place in the primary key or 0), in the columns' order.
void takeColumnsAndKeys(db::Cursor& c, TableInfo& info)
{
    std::vector<std::pair<int64_t, QString>> keys;
    while (c.next()) {
        info.columns << c.getString(0);
        if (c.getInt64(1) > 0) keys.emplace_back(c.getInt64(1), c.getString(0));
    }
    std::sort(keys.begin(), keys.end());
    for (auto& k : keys) info.keys << k.second;
}

// The columns of a table or view of the current schema in their order, and
// its primary key in the key's order, read in one statement (the key's
// int2vector counts from 0, its places here from 1).
void readPostgreSqlTable(db::Connection& connection, const QString& name, const QString& match, TableInfo& info)
{
    const Variant arg[] = {Variant(name)};
    auto c = connection.query(QStringLiteral("SELECT a.attname::text, COALESCE(array_position(i.indkey, a.attnum) - array_lower(i.indkey, 1) + 1, 0) "
                                             "FROM pg_class t "
                                             "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum > 0 AND NOT a.attisdropped "
                                             "LEFT JOIN pg_index i ON i.indrelid = t.oid AND i.indisprimary "
                                             "WHERE t.relnamespace = current_schema()::regnamespace AND t.relkind IN ('r', 'v', 'f', 'p') AND ") +
                                  match + QStringLiteral(" ORDER BY a.attnum"),
                              arg);
    takeColumnsAndKeys(*c, info);
}

} // namespace

bool TableCatalogue::holds(db::Connection& connection, const QString& name)
{
    const QString key = name.trimmed().toLower();
    if (m_held.count(key)) return true;
    if (!procedures::hasOwnTable(connection, name)) return false;
    m_held.insert(key);
    return true;
}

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
        takeColumnsAndKeys(*c, info);
    } else {
        // Tables made without quotes are named in lower case, where the catalogue's
        // own index finds them; only a name that is not is searched by its folded form.
        readPostgreSqlTable(connection, name.toLower(), QStringLiteral("t.relname = $1::name"), info);
        if (info.columns.isEmpty()) readPostgreSqlTable(connection, name, QStringLiteral("lower(t.relname) = lower($1)"), info);
    }
    if (info.columns.isEmpty()) throw EDatabaseError(QStringLiteral("表“%1”不存在。").arg(name));
    return m_tables.emplace(key, std::move(info)).first->second;
}

TFieldDefs answerFieldDefs(const db::Cursor& cursor, db::Connection& connection, TableCatalogue& tables)
{
    TFieldDefs defs = db::fieldDefsOf(cursor);
    // The columns of an answer mostly come from one table: it is looked up once.
    QString lastTable;
    const QStringList* keys = nullptr;
    for (TFieldDef& d : defs) {
        if (d.BaseTableName.isEmpty() || d.BaseColumnName.isEmpty()) continue;
        if (d.BaseTableName != lastTable) {
            lastTable = d.BaseTableName;
            try {
                keys = &tables.table(connection, d.BaseTableName).keys;
            } catch (const EDatabaseError&) {
                // A base table the catalogue cannot name (a view, a temporary table): no key known.
                keys = nullptr;
            }
        }
        d.KeyColumn = keys && indexIn(*keys, d.BaseColumnName) >= 0;
    }
    return defs;
}

QByteArray answerRows(db::Cursor& cursor, db::Connection& connection, TableCatalogue& tables, int64_t maxBytes)
{
    const TFieldDefs defs = answerFieldDefs(cursor, connection, tables);
    const std::vector<db::ValueRead> reads = db::valueReadsOf(defs);
    RecordsetWriter out(defs);
    db::forEachRow(cursor, reads, maxBytes, [&](std::span<db::RowValue> values) {
        out.beginRow();
        for (size_t i = 0; i < values.size(); ++i) {
            const db::RowValue& v = values[i];
            if (v.null) {
                out.null();
                continue;
            }
            switch (reads[i]) {
            case db::ValueRead::Int: case db::ValueRead::Scaled: out.integer(v.i); break;
            case db::ValueRead::Real: case db::ValueRead::Date: out.real(v.d); break;
            case db::ValueRead::Text:
                if (v.utf8) out.text(*v.utf8);
                else out.text(v.text);
                break;
            case db::ValueRead::Binary: out.binary(v.bytes); break;
            }
        }
    });
    return out.finish();
}

QString writtenTable(const Recordset& rs)
{
    for (const TFieldDef& d : rs.FieldDefs())
        if (!d.BaseTableName.isEmpty() && !d.BaseColumnName.isEmpty()) return d.BaseTableName;
    return {};
}

void applyPendingChanges(Recordset& rs, db::Connection& connection, TableCatalogue& tables)
{
    // Only the values a statement binds are taken from the rows, where they lie.
    const std::vector<uint32_t> changes = rs.pendingRows();
    if (changes.empty()) return;
    const TFieldDefs& defs = rs.FieldDefs();

    // Only the written table's columns are written.
    const QString tableName = writtenTable(rs);
    if (tableName.isEmpty()) throw EDatabaseError(QStringLiteral("数据集没有可更新的基本表。"));
    const TableInfo& info = tables.table(connection, tableName);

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
    // Every row's statement and values are gathered first, then sent as one batch.
    std::unordered_map<QByteArray, std::unique_ptr<db::Statement>> prepared;
    std::vector<std::vector<Variant>> rowArgs;
    std::vector<RowStatus> statuses;
    std::vector<db::BatchItem> items;
    rowArgs.reserve(changes.size());
    for (const uint32_t row : changes) {
        const RowStatus status = rs.status(row);
        if (status != RowStatus::New && status != RowStatus::Modified && status != RowStatus::Deleted) continue;
        // The values the row was loaded with: kept apart where a change wrote over
        // them, otherwise the ones it holds.
        const std::vector<Variant>* overwritten = rs.overwrittenValues(row);
        const auto original = [&](int f) { return overwritten ? (*overwritten)[size_t(f)] : rs.value(row, f); };
        QByteArray shape(qsizetype(targets.size()) + 1, '\0');
        shape[0] = char(status);
        std::vector<Variant> args;
        args.reserve(targets.size() * 2); // written values, then the values that find the row
        bool written = false;
        for (size_t i = 0; status != RowStatus::Deleted && i < targets.size(); ++i) {
            const int f = targets[i].field;
            Variant v = rs.value(row, f);
            // A new row leaves out its empty values (the table's default applies),
            // a changed one writes what changed.
            if (status == RowStatus::New ? v.isEmpty() : !overwritten || v == (*overwritten)[size_t(f)]) continue;
            args.push_back(bindable(std::move(v)));
            shape[qsizetype(i) + 1] |= Written;
            written = true;
        }
        if (status == RowStatus::Modified && !written) continue;
        if (status != RowStatus::New) {
            // With the key held, an update is found by the key and the columns it
            // changes; a delete, and any row without the key, by every original value.
            for (size_t i = 0; i < targets.size(); ++i) {
                const bool changed = shape[qsizetype(i) + 1] & Written;
                if (haveKey && !targets[i].key && status == RowStatus::Modified && !changed) continue;
                shape[qsizetype(i) + 1] |= Matched;
                args.push_back(bindable(original(targets[i].field)));
            }
        }
        std::unique_ptr<db::Statement>& st = prepared[shape];
        if (!st) st = connection.prepare(statementText(shape, targets, tableName, connection.backend()));
        rowArgs.push_back(std::move(args));
        statuses.push_back(status);
        items.push_back({st.get(), {}});
    }
    for (size_t i = 0; i < items.size(); ++i) items[i].params = rowArgs[i];
    connection.executeBatch(items, [&](size_t i, int64_t changed) {
        if (statuses[i] != RowStatus::New && changed != 1)
            throw EUpdateConflict(changed == 0 ? QStringLiteral("记录已被其他用户修改或删除，更新未执行。")
                                               : QStringLiteral("要更新的记录不唯一，更新未执行。"));
    });
    rs.AcceptChanges();
}

} // namespace orvia::dataserver
