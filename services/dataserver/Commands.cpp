#include "services/dataserver/Commands.h"
#include "services/dataserver/DataServer.h"
#include "protocol/BatchFlags.h"
#include "services/dataserver/DoneRequests.h"
#include "services/dataserver/LoginGate.h"
#include "database/procedures/ActingOperator.h"
#include "services/dataserver/TablePolicy.h"
#include "database/procedures/ProcedureRegistry.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/WriteRights.h"
#include "protocol/TParameters.h"
#include "protocol/PackText.h"
#include "platform/core/Gbk.h"
#include "platform/db/RecordsetFile.h"
#include "platform/db/drivers/DbError.h"
#include "platform/db/drivers/SqlRunner.h"
#include "services/dataserver/RecordsetRows.h"
#include "services/dataserver/SchemaRows.h"
#include "platform/db/drivers/RecordsetLoader.h"
#include "services/localservice/ServiceRecord.h"

#include <QByteArrayView>
#include <algorithm>
#include <optional>

namespace orvia::dataserver {

namespace {

using procedures::ProcedureParameter;
using procedures::ProcedureRegistry;

// What a user reads of a database's own error: what went wrong, in Chinese,
// naming the account set. The database's text goes to the server's log, for
// whoever looks after it; errors of our own (without a backend code) are
// Chinese already and stand as they are.
QString megabytes(int64_t bytes) { return QString::number(double(bytes) / (1024 * 1024)); }

QString answerTooLargeMessage(const ServerLimits& limits)
{
    return QStringLiteral("查询结果超过了%1 MB的上限，已被取消。请缩小查询范围或分批查询后再试。").arg(megabytes(limits.maxAnswerBytes));
}

QString userText(const Exception& e, const QString& accountSet, const ServerLimits& limits)
{
    const auto* dbError = dynamic_cast<const db::EDbError*>(&e);
    if (!dbError || dbError->backendCode().isEmpty()) return e.message();
    serverLog(QStringLiteral("账套“%1”的数据库错误（%2）：%3").arg(accountSet, dbError->backendCode(), dbError->backendText()));
    QString what;
    if (dbError->backendCode() == db::writeHeldTooLongCode())
        what = QStringLiteral("这次写入占用账套数据库的时间超过了%1秒的上限（其他用户的保存在等待），已被撤销。请分批处理后再试。")
                   .arg(limits.writeHoldMs / 1000.0);
    else if (dbError->backendCode() == db::valueTooLargeCode())
        what = QStringLiteral("一个值超过了%1 MB的上限，已被取消。请缩小查询范围后再试。").arg(megabytes(limits.maxValueBytes));
    else if (dbError->backendCode() == db::resultTooLargeCode())
        what = answerTooLargeMessage(limits);
    if (!what.isEmpty()) return QStringLiteral("账套“%1”：%2").arg(accountSet, what);
    switch (dbError->kind()) {
    case db::DbErrorKind::UniqueViolation: what = QStringLiteral("数据与已有的记录重复。"); break;
    case db::DbErrorKind::ForeignKey: what = QStringLiteral("数据引用了不存在的记录，或仍被其他记录引用。"); break;
    case db::DbErrorKind::NotNull: what = QStringLiteral("必填的数据项没有值。"); break;
    case db::DbErrorKind::DeadlockOrBusy: what = QStringLiteral("数据库正忙（其他用户正在修改同样的数据），请稍后再试。"); break;
    case db::DbErrorKind::Syntax: what = QStringLiteral("语句无法执行：表、字段或函数不存在，或写法有误。"); break;
    case db::DbErrorKind::ConnectionLost: what = QStringLiteral("与数据库的连接已断开，请稍后再试。"); break;
    case db::DbErrorKind::Cancelled:
        what = QStringLiteral("语句执行超过了%1秒的时间限制，已被取消。请缩小查询范围后再试。")
                   .arg(limits.statementTimeoutMs / 1000.0);
        break;
    case db::DbErrorKind::Other: what = QStringLiteral("数据库操作失败。"); break;
    }
    return QStringLiteral("账套“%1”：%2详细原因已记入数据服务器日志。").arg(accountSet, what);
}

QByteArray message(const QString& command, const std::vector<QByteArray>& parts)
{
    std::vector<QByteArrayView> views(parts.begin(), parts.end());
    return BuildDataPack(command, views).Data();
}

// Answer texts go out whatever they hold: once the work is done, a character
// that GBK cannot hold must not turn a done request into a lost answer.
QByteArray gbk(const QString& text) { return toGbk(text, GbkUnencodable::Replace); }

// The size of a text as it travels (GBK: one byte a Latin character, two for the rest).
int64_t wireBytes(const QString& text)
{
    int64_t bytes = 0;
    for (const QChar c : text) bytes += c.unicode() < 0x80 ? 1 : 2;
    return bytes;
}

// A client's values stay within what one statement or call may carry: a
// database spends time on a value in proportion to its size (or more), and
// its own limits on their number answer in its language.
void checkParameters(const TParameters& params, const ServerLimits& limits)
{
    if (limits.maxParameters > 0 && params.Count() > limits.maxParameters)
        throw EDatabaseError(QStringLiteral("参数过多（%1个），一条语句或一次过程调用最多可带%2个参数。")
                                 .arg(params.Count())
                                 .arg(limits.maxParameters));
    if (limits.maxParameterBytes <= 0) return;
    for (int i = 0; i < params.Count(); ++i) {
        const Variant& v = params.Items(i).Value;
        const int64_t bytes = v.type() == VarType::Bytes ? v.toBytes().size() : v.type() == VarType::String ? wireBytes(v.toString()) : 0;
        if (bytes > limits.maxParameterBytes)
            throw EDatabaseError(QStringLiteral("参数“%1”的值过大（%2 MB），一个参数最多%3 MB。")
                                     .arg(params.Items(i).Name)
                                     .arg(QString::number(double(bytes) / (1024 * 1024), 'f', 1))
                                     .arg(QString::number(double(limits.maxParameterBytes) / (1024 * 1024))));
    }
}

// The parameters of a parameter list text, their values in order.
std::vector<Variant> parameterValues(const QString& paramsText, const ServerLimits& limits)
{
    TParameters params;
    ParamsFromPackText(paramsText, params);
    checkParameters(params, limits);
    std::vector<Variant> values;
    for (int i = 0; i < params.Count(); ++i) {
        const Variant& v = params.Items(i).Value;
        values.push_back(v.isUnassigned() ? Variant::null() : v);
    }
    return values;
}

QString paramsText(const std::vector<ProcedureParameter>& list)
{
    TParameters params;
    for (const ProcedureParameter& p : list) params.CreateParameter(p.name, p.dataType, p.direction, p.size, p.value);
    return ParamsToPackText(params);
}

// The account sets a procedure of a session may open: those the server keeps.
class SessionAccountSets final : public procedures::AccountSetOpener {
public:
    SessionAccountSets(AccountSets& sets, QString current) : m_sets(sets), m_current(std::move(current)) {}
    std::unique_ptr<db::Connection> openAccountSet(const QString& name) const override
    {
        return m_sets.open(QStringLiteral("Initial Catalog=") + name);
    }
    std::shared_ptr<db::Connection> lendAccountSet(const QString& name) const override
    {
        auto lease = std::make_shared<ConnectionPool::Lease>(m_sets.borrow(QStringLiteral("Initial Catalog=") + name));
        if (!*lease) throw EDatabaseError(QStringLiteral("账套数据库“%1”暂时无法连接。").arg(name));
        db::Connection* connection = &lease->db();
        // The lease goes back to the account set's pool when the last holder lets go.
        return std::shared_ptr<db::Connection>(lease, connection);
    }
    QString currentAccountSet() const override { return m_current; }

private:
    AccountSets& m_sets;
    QString m_current;
};

class Runner {
public:
    Runner(const DataServerConfig& config, AccountSets& accountSets, Session& session, SessionDatabase& database)
        : m_accountSet(session.accountSet()), m_config(config), m_db(database.db()), m_tables(database.tables()), m_login(session.login()),
          m_translator(accountSets.translator()), m_sql(m_db, m_translator),
          m_caching(config.requireLogin && !session.login().current() ? sql::SqlTranslator::Caching::DoNotKeep
                                                                      : sql::SqlTranslator::Caching::Keep),
          m_accountSets(accountSets, m_accountSet), m_rights(m_db, &m_login)
    {
        // Texts of a client not logged in are translated for the one run.
        m_sql.setKeepTranslations(m_caching == sql::SqlTranslator::Caching::Keep);
    }

    // Client SQL is translated, and shown to the policy, before it runs.
    QByteArray openRows(const QString& sql, const std::vector<Variant>& args)
    {
        m_config.policy->check(sql, *m_translator, isTable());
        checkProcedureOnlyColumns(sql);
        checkWrittenRows(sql, args);
        auto cursor = m_sql.open(sql, args);
        return rows(*cursor);
    }

    void execute(const QString& sql, const std::vector<Variant>& args)
    {
        m_config.policy->check(sql, *m_translator, isTable());
        checkProcedureOnlyColumns(sql);
        checkWrittenRows(sql, args);
        m_sql.execute(sql, args);
    }

    // Texts in a row, each shown to the policy just before it would run; their
    // writes may reach the database together. `failed` names the one that raised.
    void executeInOrder(std::span<const db::SqlRunner::Work> works, size_t& failed,
                        const db::SqlRunner::NamingOf& namingOf = {})
    {
        m_sql.executeInOrder(
            works,
            [&](size_t i, const std::function<void()>& sendAhead) {
                m_config.policy->check(works[i].text, *m_translator, isTable());
                checkProcedureOnlyColumns(works[i].text);
                checkWrittenRows(works[i].text, works[i].params, sendAhead);
            },
            failed, namingOf);
    }

    // The parameters a text takes: its ":name" parameters by name, "?" ones as Param1...
    QString describeParameters(const QString& sql)
    {
        const auto batch = m_translator->translate(sql, m_db.backend() == db::Backend::PostgreSQL
                                                            ? sql::SqlDialect::PostgreSQL
                                                            : sql::SqlDialect::SQLite,
                                                    m_caching);
        TParameters params;
        for (qsizetype i = 0; i < batch->parameterNames.size(); ++i) {
            const QString& name = batch->parameterNames[i];
            params.CreateParameter(name.isEmpty() ? QStringLiteral("Param%1").arg(i + 1) : name, ftUnknown, pdInput, 0,
                                   Variant());
        }
        return ParamsToPackText(params);
    }

    // Writes the pending changes of a recordset; returns it as it stands after
    // them, or nothing when `wholeAnswer` is false: the server sets no value of
    // its own in the rows, so the client's rows with their changes accepted are
    // what it would get.
    QByteArray patch(const QByteArray& recordsetBytes, bool wholeAnswer = true)
    {
        std::shared_ptr<Recordset> rs = loadRecordset(recordsetBytes);
        for (const TFieldDef& d : rs->FieldDefs())
            if (!d.BaseTableName.isEmpty()) m_config.policy->checkWrite(d.BaseTableName, isTable());
        checkProcedureOnlyColumns(*rs);
        checkPendingRows(*rs);
        applyPendingChanges(*rs, m_db, m_tables);
        return wholeAnswer ? saveRecordset(*rs) : QByteArray();
    }

    // A pending row may not set a column only procedures write: a new row leaves it Null, a changed one as it was.
    void checkProcedureOnlyColumns(const Recordset& rs)
    {
        const TFieldDefs& defs = rs.FieldDefs();
        for (int f = 0; f < defs.Count(); ++f) {
            if (defs[f].BaseTableName.isEmpty() ||
                !procedures::procedureOnlyColumns(defs[f].BaseTableName).contains(defs[f].BaseColumnName, Qt::CaseInsensitive))
                continue;
            for (const uint32_t row : rs.pendingRows()) {
                const RowStatus status = rs.status(row);
                const Variant now = rs.value(row, f);
                bool sets = false;
                if (status == RowStatus::New) sets = !now.isNull();
                else if (status == RowStatus::Modified)
                    if (const std::vector<Variant>* was = rs.overwrittenValues(row))
                        sets = (*was)[size_t(f)].isNull() != now.isNull() || (*was)[size_t(f)].toString() != now.toString();
                if (sets) throw EDatabaseError(procedures::procedureOnlyColumnMessage(defs[f].BaseTableName, defs[f].BaseColumnName));
            }
        }
    }

    // A statement may not set a column only procedures write (an UPDATE's SET, an INSERT's value).
    void checkProcedureOnlyColumns(const QString& text)
    {
        const sql::TableUse use = m_translator->tableUse(text);
        if (std::all_of(use.written.begin(), use.written.end(), [](const QString& t) { return procedures::procedureOnlyColumns(t).isEmpty(); }))
            return;
        const std::vector<sql::WrittenRows> writes =
            m_translator->writtenRows(text, dialect(), [](const QString& t) { return procedures::procedureOnlyColumns(t); });
        for (const sql::WrittenRows& w : writes) {
            const QStringList columns = procedures::procedureOnlyColumns(w.table);
            for (qsizetype c = 0; c < columns.size(); ++c) {
                bool sets = w.opaque || (w.after && size_t(c) < w.afterAt.size() && w.afterAt[size_t(c)] >= 0);
                for (const std::vector<sql::WrittenRows::Value>& row : w.given)
                    sets = sets || (size_t(c) < row.size() && row[size_t(c)].kind != sql::WrittenRows::Value::Kind::None);
                if (sets) throw EDatabaseError(procedures::procedureOnlyColumnMessage(w.table, columns[c]));
            }
        }
    }

    // The rows pending changes write, as they were and as they will be, are
    // the open operation's (procedures/WriteRights.h).
    void checkPendingRows(const Recordset& rs)
    {
        const QString table = writtenTable(rs);
        QStringList columns;
        std::vector<int> fields;
        const TFieldDefs& defs = rs.FieldDefs();
        for (int i = 0; i < defs.Count(); ++i)
            if (defs[i].BaseTableName.compare(table, Qt::CaseInsensitive) == 0) {
                columns << defs[i].BaseColumnName;
                fields.push_back(i);
            }
        const procedures::WriteRights::RowScope scope = m_rights.pendingRowScope(table, columns);
        if (scope.empty()) return;
        const auto fieldOf = [&](const QString& column) {
            const qsizetype at = column.isEmpty() ? -1 : columns.indexOf(column);
            return at < 0 ? -1 : fields[size_t(at)];
        };
        const int kindField = fieldOf(scope.kindColumn), billField = fieldOf(scope.billColumn);
        std::vector<int> restrictionFields;
        for (const QString& c : scope.restrictionColumns) restrictionFields.push_back(fieldOf(c));
        using Change = procedures::WriteRights::RowChange;
        for (const uint32_t row : rs.pendingRows()) {
            const RowStatus status = rs.status(row);
            if (status != RowStatus::New && status != RowStatus::Modified && status != RowStatus::Deleted) continue;
            const std::vector<Variant>* overwritten = rs.overwrittenValues(row);
            for (const bool before : {true, false}) {
                if ((before && status == RowStatus::New) || (!before && status == RowStatus::Deleted)) continue;
                const auto text = [&](int f) {
                    if (f < 0) return QString();
                    const Variant v = before && overwritten ? (*overwritten)[size_t(f)] : rs.value(row, f);
                    return v.isEmpty() ? QString() : v.toString();
                };
                m_rights.checkPendingRow(scope, text(kindField), text(billField));
                m_rights.checkRowRestriction(scope, [&](int i) { return text(restrictionFields[size_t(i)]); });
                if (before || status == RowStatus::New)
                    m_rights.checkRowChange(scope, status == RowStatus::New ? Change::Add : status == RowStatus::Deleted ? Change::Remove : Change::Change,
                                            table, text(billField));
            }
        }
    }

    // Runs a registered procedure with the client's values (by name); returns
    // its rows when wanted and the parameter text with the output values.
    std::pair<QByteArray, QString> procedure(const QString& name, const QString& clientParams, bool wantRows)
    {
        const procedures::ProcedureDefinition* def = ProcedureRegistry::instance().find(name);
        if (!def) throw EDatabaseError(QStringLiteral("存储过程“%1”不存在。").arg(name));
        TParameters given;
        ParamsFromPackText(clientParams, given);
        checkParameters(given, m_config.limits);
        std::vector<ProcedureParameter> params = def->parameters;
        for (ProcedureParameter& p : params) {
            const TParameter* g = given.FindParam(p.name);
            p.value = (g && (p.direction == pdInput || p.direction == pdInputOutput)) ? g->Value : Variant::null();
        }
        const procedures::ClientCallScope scope(&m_login);
        std::unique_ptr<db::Cursor> rows = def->body(procedures::ProcedureCall(m_db, params, &m_login, &m_accountSets));
        QByteArray rowBytes;
        if (wantRows) {
            if (rows) {
                rowBytes = this->rows(*rows);
            } else {
                rowBytes = saveRecordset(Recordset(TFieldDefs()));
            }
        }
        return {rowBytes, paramsText(params)};
    }

    QString procedureParams(const QString& name)
    {
        const procedures::ProcedureDefinition* def = ProcedureRegistry::instance().find(name);
        if (!def) throw EDatabaseError(QStringLiteral("存储过程“%1”不存在。").arg(name));
        return paramsText(def->parameters);
    }

    QByteArray schema(const QString& kind, const QString& table)
    {
        return schemaRows(m_translator->catalogue(), kind, table);
    }

    db::Connection& db() { return m_db; }
    // Ends the operation the batch opened last: its bills are checked as they are now.
    void endOperation() { m_rights.end(); }
    const QString& accountSet() const { return m_accountSet; }
    const ServerLimits& limits() const { return m_config.limits; }

private:
    // The rows of a result as they travel; all results of one answer together
    // stay within the answer limit.
    QByteArray rows(db::Cursor& cursor)
    {
        // A limit reached already refuses the next rows at once; 0 sets none.
        const int64_t room = m_config.limits.maxAnswerBytes <= 0 ? 0 : std::max<int64_t>(1, m_answerRoom);
        QByteArray bytes;
        try {
            bytes = answerRows(cursor, m_db, m_tables, room);
        } catch (const db::ERowsTooLarge&) {
            throw EDatabaseError(answerTooLargeMessage(m_config.limits));
        }
        m_answerRoom -= bytes.size();
        return bytes;
    }

    sql::SqlDialect dialect() const
    {
        return m_db.backend() == db::Backend::PostgreSQL ? sql::SqlDialect::PostgreSQL : sql::SqlDialect::SQLite;
    }

    // The rows a text writes where each row must be the open operation's
    // (procedures/WriteRights.h: a restricted operator's bills, a table the
    // kinds of several objects share) are read before it runs, as they are and
    // as they will be, in the request's transaction; any that is not refuses
    // the whole text. `sendAhead` first sends the writes of the texts before it
    // that wait to go together, so that the rows are read as this text finds them.
    void checkWrittenRows(const QString& text, std::span<const Variant> args, const std::function<void()>& sendAhead = {})
    {
        if (!m_rights.checks() || !m_rights.operation()) return;
        const sql::TableUse use = m_translator->tableUse(text);
        if (std::all_of(use.written.begin(), use.written.end(),
                        [this](const QString& t) { return m_rights.rowScope(t).empty(); }))
            return;
        const std::vector<sql::WrittenRows> writes = m_translator->writtenRows(text, dialect(), [this](const QString& t) {
            const procedures::WriteRights::RowScope scope = m_rights.rowScope(t);
            return scope.empty() ? QStringList() : scope.columns();
        });
        if (writes.empty()) return;
        if (sendAhead) sendAhead();
        for (const sql::WrittenRows& w : writes) {
            const QString table = procedures::bareTableName(w.table).toUpper();
            // Rows read from the tables cannot be read ahead where an earlier statement of the text
            // writes them; rows the statement gives (INSERT … VALUES) are checked as given.
            if (w.dependsOnEarlierWrites && w.probe)
                throw EDatabaseError(QStringLiteral("修改表“%1”的语句用到了同一段SQL中前面语句写入的表，所改的行无法事先核对，请分开发送。").arg(table));
            if (w.opaque) throw EDatabaseError(QStringLiteral("向表“%1”插入的行无法核对，请列出插入的列。").arg(table));
            const procedures::WriteRights::RowScope scope = m_rights.rowScope(w.table);
            const auto given = [&](const sql::WrittenRows::Value& v) {
                if (v.kind == sql::WrittenRows::Value::Kind::Text) return v.text;
                if (v.kind != sql::WrittenRows::Value::Kind::Parameter || v.parameter < 0 || size_t(v.parameter) >= args.size())
                    return QString();
                const Variant& p = args[size_t(v.parameter)];
                return p.isEmpty() ? QString() : p.toString();
            };
            using Change = procedures::WriteRights::RowChange;
            for (const std::vector<sql::WrittenRows::Value>& row : w.given) {
                m_rights.checkPendingRow(scope, given(row[0]), given(row[1]));
                m_rights.checkRowRestriction(scope, [&](int i) { return size_t(3 + i) < row.size() ? given(row[size_t(3 + i)]) : QString(); });
                m_rights.checkRowChange(scope, Change::Add, w.table, given(row[1]));
            }
            // An insert whose rows leave out every column asked still adds rows.
            if (!w.probe && w.after && !w.before && w.given.empty()) {
                m_rights.checkRowChange(scope, Change::Add, w.table, QString());
                m_rights.checkRowRestriction(scope, [](int) { return QString(); });
            }
            if (!w.probe) continue;
            std::vector<Variant> params;
            for (const int p : w.probeParameters) params.push_back(p >= 0 && size_t(p) < args.size() ? args[size_t(p)] : Variant::null());
            auto cursor = m_db.query(w.probe->sql, params, db::SqlRunner::optionsFor(*w.probe, m_db.backend()));
            const auto at = [&](int i) { return i < 0 || cursor->isNull(i) ? QString() : cursor->getString(i); };
            const auto slot = [](const std::vector<int>& at, size_t c) { return c < at.size() ? at[c] : -1; };
            while (cursor->next()) {
                if (w.before) {
                    m_rights.checkPendingRow(scope, at(w.beforeAt[0]), at(w.beforeAt[1]));
                    m_rights.checkRowRestriction(scope, [&](int i) { return at(slot(w.beforeAt, size_t(3 + i))); });
                }
                m_rights.checkRowChange(scope, !w.before ? Change::Add : w.after ? Change::Change : Change::Remove, w.table,
                                        w.before ? at(w.beforeAt[1]) : QString());
                if (!w.after) continue;
                const auto after = [&](size_t c) {
                    return slot(w.afterAt, c) >= 0 ? at(slot(w.afterAt, c)) : w.before ? at(slot(w.beforeAt, c)) : QString();
                };
                m_rights.checkPendingRow(scope, after(0), after(1));
                m_rights.checkRowRestriction(scope, [&](int i) { return after(size_t(3 + i)); });
            }
        }
    }

    // The schema's tables are known without asking; any other name is looked
    // up in the session's database (and kept once found).
    StatementPolicy::TableLookup isTable()
    {
        return [this](const QString& table) {
            const sql::SqlCatalogue* schema = m_translator->catalogue();
            return (schema && schema->hasTable(table)) || m_tables.holds(m_db, table);
        };
    }

    QString m_accountSet;
    const DataServerConfig& m_config;
    db::Connection& m_db;
    TableCatalogue& m_tables;
    ProcessLogin& m_login;
    std::shared_ptr<const sql::SqlTranslator> m_translator;
    db::SqlRunner m_sql;
    sql::SqlTranslator::Caching m_caching;
    SessionAccountSets m_accountSets;
    int64_t m_answerRoom = m_config.limits.maxAnswerBytes;
    // The request's writes, as the operator's rights allow them.
    procedures::WriteRights m_rights;
};

QByteArray batchOpen(Runner& run, const ParsedRequest& r)
{
    std::vector<QByteArray> out;
    for (size_t at = 2; at + 4 <= r.parts.size(); at += 4) {
        const QByteArray kind = r.parts[at];
        const QString mode = r.text(at + 1);
        const QString text = r.text(at + 2);
        const QString params = r.text(at + 3);
        if (kind == "3") {
            auto [rows, outParams] = run.procedure(text, params, mode.trimmed() == u"0");
            out.push_back(rows);
            out.push_back(gbk(outParams));
        } else if (kind == "0" || kind == "1" || kind == "2") {
            out.push_back(run.openRows(text, parameterValues(params, run.limits())));
            out.push_back(gbk(params));
        } else {
            throw EDatabaseError(QStringLiteral("批量查询的数据集类型“%1”无效。").arg(QString::fromLatin1(kind)));
        }
    }
    return returnAnswer(out);
}

// A batch entry's failure as the client is told it.
class EBatchEntryFailed final : public db::EDbError {
public:
    using db::EDbError::EDbError;
};

[[noreturn]] void raiseEntryFailure(const Exception& e, size_t entry, size_t count, const QString& accountSet,
                                    const ServerLimits& limits)
{
    const QString text = QStringLiteral("批量更新第%1项（共%2项）失败，全部更新已撤销：%3")
                             .arg(entry + 1)
                             .arg(count)
                             .arg(userText(e, accountSet, limits));
    // A database error keeps its kind and table for the client's message.
    if (const auto* dbError = dynamic_cast<const db::EDbError*>(&e))
        throw EBatchEntryFailed(dbError->kind(), text, QString(), dbError->table());
    throw EDatabaseError(text);
}

// Every entry in queue order inside one transaction: the first that fails
// rolls all of them back, and the answer names it. Commands in a row run as
// one piece of work, so that their writes may reach the database together.
// A write an entry's procedure holds back may fail while a later entry, or
// the commit, runs: it names the entry that wrote it.
QByteArray batchUpdate(Runner& run, const ParsedRequest& r)
{
    std::vector<QByteArray> out;
    db::Transaction tx(run.db());
    const size_t count = (r.parts.size() - 2) / 4;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 2 + 4 * i;
        const QByteArray kind = r.parts[at];
        const db::DeferredWriteNaming naming(
            run.db(), [i, count, accountSet = run.accountSet(), limits = run.limits()](const db::EDbError& e) {
                raiseEntryFailure(e, i, count, accountSet, limits);
            });
        try {
            if (kind == "0") {
                const QByteArray flag = r.parts[at + 1];
                const bool whole = flag != QByteArray(1, ApplyNothing) && flag != QByteArray(1, ApplyChangesOnly);
                out.push_back(run.patch(r.parts[at + 2], whole));
                out.push_back({});
            } else if (kind == "1") {
                size_t last = i;
                while (last + 1 < count && r.parts[2 + 4 * (last + 1)] == "1") ++last;
                std::vector<db::SqlRunner::Work> works;
                works.reserve(last - i + 1);
                size_t failed = 0;
                try {
                    for (size_t k = i; k <= last; ++k) {
                        failed = k - i;
                        // Commands in a row mostly share one text: it is decoded once.
                        const size_t textPart = 2 + 4 * k + 2;
                        QString text = k > i && r.parts[textPart] == r.parts[textPart - 4] ? works.back().text : r.text(textPart);
                        works.push_back({std::move(text), parameterValues(r.text(textPart + 1), run.limits())});
                    }
                } catch (...) {
                    // A command whose values do not read fails where it stands:
                    // the ones before it run first.
                    const size_t bad = failed;
                    try {
                        run.executeInOrder(std::span(works).first(bad), failed);
                    } catch (...) {
                        i += failed;
                        throw;
                    }
                    i += bad;
                    throw;
                }
                // On PostgreSQL a few such writes wait for the save's next
                // exchange; a failure there names its own entry.
                db::SqlRunner::NamingOf namingOf;
                if (run.db().backend() == db::Backend::PostgreSQL)
                    namingOf = [first = i, count, accountSet = run.accountSet(), limits = run.limits()](size_t k) {
                        return [entry = first + k, count, accountSet, limits](const db::EDbError& e) {
                            raiseEntryFailure(e, entry, count, accountSet, limits);
                        };
                    };
                try {
                    run.executeInOrder(works, failed, namingOf);
                } catch (...) {
                    i += failed;
                    throw;
                }
                for (size_t k = i; k <= last; ++k) {
                    out.push_back({});
                    out.push_back({});
                }
                i = last;
            } else if (kind == "2") {
                auto [rows, outParams] = run.procedure(r.text(at + 2), r.text(at + 3), false);
                out.push_back({});
                out.push_back(gbk(outParams));
            } else {
                throw EDatabaseError(QStringLiteral("更新类型“%1”无效。").arg(QString::fromLatin1(kind)));
            }
        } catch (const EBatchEntryFailed&) {
            throw; // named already, by the entry that wrote it
        } catch (const Exception& e) {
            // Writes held back by the entries before came first in queue order:
            // one of them that fails is the failure named.
            run.db().flushDeferred();
            raiseEntryFailure(e, i, count, run.accountSet(), run.limits());
        }
    }
    try {
        run.endOperation();
    } catch (const Exception& e) {
        raiseEntryFailure(e, count - 1, count, run.accountSet(), run.limits());
    }
    tx.commit();
    return returnAnswer(out);
}

// What the relay lets through to the service program. Before its process has
// logged in, a client reaches only the login's own commands; the server
// console's commands run only for a logged-in super user. Answers that only
// the data server knows (whether users work in an account set) it gives
// itself, and refuses the changes that would pull an account set from under them.
struct RelayDecision {
    std::optional<QByteArray> answer; // answered here, not forwarded
    QByteArray block;                 // what is forwarded
};

RelayDecision checkServiceRequest(const RelayContext& context, const ParsedRequest& r, const QByteArray& block)
{
    using service::ServiceRecord;
    static const QStringList beforeLogin{QStringLiteral("GETSERVERNAME"), QStringLiteral("GETDBPASS"),
                                         QStringLiteral("GETSUITENMLIST"), QStringLiteral("GETVERSIONINFO")};
    static const QStringList anyOperator{QStringLiteral("GETSERVERTIME"), QStringLiteral("GETSYSLIST")};
    const QString command = service::serviceCommandOf(block).trimmed().toUpper();
    if (command.isEmpty()) throw EDatabaseError(QStringLiteral("数据服务器只转发服务端的请求。"));
    if (beforeLogin.contains(command)) return {std::nullopt, block};

    const QString callerKey = r.text(4).trimmed();
    const QString callerConnection = r.text(5);
    std::optional<procedures::OperatorLogin> login;
    if (!callerKey.isEmpty() && context.loginOf) login = context.loginOf(callerKey, callerConnection);
    if (!login) throw EDatabaseError(procedures::notLoggedInMessage());
    if (anyOperator.contains(command)) return {std::nullopt, block};
    if (!login->isSuperUser()) throw EDatabaseError(QStringLiteral("只有系统管理员才能执行服务端的维护命令。"));

    ServiceRecord record = ServiceRecord::decode(block);
    const QString suite = record.parameter1.trimmed();
    const bool used = context.inUse && context.inUse(suite, callerKey);
    if (command == u"IFUSEDSUIT") return {returnAnswer({QByteArray(), QByteArray(used ? "1\n" : "0\n")}), {}};
    if (command == u"DELETESUITE" && used)
        return {returnAnswer({QByteArray(), toGbk(QStringLiteral("有用户正在使用该账套，不能删除。\n"))}), {}};
    if (command == u"CLIENTRESTORESUITE" && used)
        return {returnAnswer({QByteArray(), toGbk(QStringLiteral("有用户正在使用该账套，不能恢复。\n"))}), {}};
    if (command == u"CLIENTCREATESUITE") {
        // The new account set's super user keeps the password of the one who asks.
        record.parameter2 = accountSetName(callerConnection);
        return {std::nullopt, record.encode() + block.sliced(ServiceRecord::Size)};
    }
    return {std::nullopt, block};
}

// Relays a block to the configured target of its kind and returns its reply;
// without a block only whether the target accepts a connection ("1"/"0").
QByteArray relay(const DataServerConfig& config, const RelayContext& context, const ParsedRequest& r)
{
    bool ok = false;
    const int kind = r.text(2).trimmed().toInt(&ok);
    const SocketAddress* target = !ok ? nullptr : kind == 0 ? &config.serviceProgram : kind == 2 ? &config.suiteServer : nullptr;
    if (!target || target->host.isEmpty()) throw EDatabaseError(QStringLiteral("数据服务器不转发此类请求。"));
    const QString host = r.text(0).trimmed();
    const int port = r.text(1).trimmed().toInt();
    const bool local = host.compare(u"(LOCAL)", Qt::CaseInsensitive) == 0 || host == u"localhost";
    const QString wanted = local ? QStringLiteral("127.0.0.1") : host;
    if (!target->isUnix() && (wanted.compare(target->host, Qt::CaseInsensitive) != 0 || port != target->port))
        throw EDatabaseError(QStringLiteral("数据服务器不转发到%1:%2。").arg(host).arg(port));

    const int timeout = config.limits.relayTimeoutMs;
    QByteArray block = r.parts[3];
    if (kind == 0 && !block.isEmpty()) {
        RelayDecision decision = checkServiceRequest(context, r, block);
        if (decision.answer) return *decision.answer;
        block = std::move(decision.block);
    }
    BlockingSocket s;
    try {
        s = BlockingSocket::connectTo(*target, timeout);
    } catch (const ESocketError&) {
        if (block.isEmpty()) return returnAnswer({QByteArray(), QByteArray("0")});
        throw EDatabaseError(QStringLiteral("无法连接服务端！"));
    }
    if (block.isEmpty()) return returnAnswer({QByteArray(), QByteArray("1")});
    s.writeAll(block, timeout);
    s.shutdownWrite();
    QByteArray reply;
    char buf[16384];
    for (;;) {
        const qsizetype n = s.readSome(buf, sizeof buf, timeout);
        if (n == 0) break;
        if (reply.size() + n > config.limits.maxRelayReplyBytes)
            throw EDatabaseError(QStringLiteral("服务端的应答过大。"));
        reply.append(buf, n);
    }
    return returnAnswer({QByteArray(), reply});
}

} // namespace

void StatementPolicy::check(const QString&, const sql::SqlTranslator&, const TableLookup&) const {}
void StatementPolicy::checkWrite(const QString&, const TableLookup&) const {}

std::shared_ptr<const StatementPolicy> defaultStatementPolicy() { return std::make_shared<TablePolicy>(); }

QByteArray returnAnswer(const std::vector<QByteArray>& parts) { return message(QStringLiteral("RETURN"), parts); }
QByteArray errorAnswer(const QString& text) { return message(QStringLiteral("ERROR"), {gbk(text)}); }
QByteArray errorAnswerOf(const Exception& e)
{
    const auto* dbError = dynamic_cast<const db::EDbError*>(&e);
    if (!dbError) return errorAnswer(e.message());
    return message(QStringLiteral("ERROR"),
                   {gbk(e.message()), db::dbErrorKindName(dbError->kind()).toLatin1(), gbk(dbError->table())});
}
QByteArray refusalAnswer(int code) { return message(QStringLiteral("TRANSERORR"), {QByteArray::number(code)}); }
bool isFailureAnswer(const QByteArray& answer)
{
    const QString command = CreateDataPack(answer).Unpack();
    return command == u"ERROR" || command == u"TRANSERORR";
}

namespace {

// The procedure a request calls; null for other requests and unknown names.
const procedures::ProcedureDefinition* calledProcedure(const ParsedRequest& r)
{
    return r.command == u"Store.Excute" ? ProcedureRegistry::instance().find(r.text(2)) : nullptr;
}

// The answer of one session command; writing commands run inside the
// transaction runSessionCommand holds, so that their record of being done
// commits with them.
QByteArray answerOf(Runner& run, const ParsedRequest& r)
{
    const QString& c = r.command;
    if (c == u"Conn.Open") return returnAnswer({});
    if (c == u"Conn.OpenSchema") return returnAnswer({run.schema(r.text(2), r.text(3))});
    if (c == u"DataSet.Open") return returnAnswer({run.openRows(r.text(2), parameterValues(r.text(3), run.limits()))});
    if (c == u"DataSet.GetParams" || c == u"Command.GetParams") return returnAnswer({gbk(run.describeParameters(r.text(2)))});
    if (c == u"DataSet.UpDataPatch") {
        db::Transaction tx(run.db());
        QByteArray after = returnAnswer({run.patch(r.parts[2])});
        tx.commit();
        return after;
    }
    if (c == u"Command.Excute") {
        run.execute(r.text(2), parameterValues(r.text(3), run.limits()));
        return returnAnswer({});
    }
    if (c == u"Query.Open") return returnAnswer({run.openRows(r.text(2), {})});
    if (c == u"Query.Excute") {
        run.execute(r.text(2), {});
        return returnAnswer({});
    }
    if (c == u"Store.SetName") return returnAnswer({gbk(run.procedureParams(r.text(2)))});
    if (c == u"Store.Excute") {
        const bool wantRows = r.text(4).trimmed().compare(u"T", Qt::CaseInsensitive) == 0;
        const procedures::ProcedureDefinition* def = calledProcedure(r);
        std::optional<db::Transaction> tx;
        if (!def || !def->ownTransactions) tx.emplace(run.db());
        auto [rows, outParams] = run.procedure(r.text(2), r.text(3), wantRows);
        QByteArray answer = returnAnswer({gbk(outParams), rows});
        if (tx) tx->commit();
        return answer;
    }
    if (c == u"BatchDataSet.Open") return batchOpen(run, r);
    if (c == u"BatchDataSet.UpData") return batchUpdate(run, r);
    throw ERequestError(QStringLiteral("数据服务器不支持命令“%1”。").arg(c));
}

} // namespace

QByteArray answerFromRecord(const RequestLog::Seen& seen)
{
    if (seen.kept) return seen.answer;
    return errorAnswer(QStringLiteral("该请求已经执行过，但其结果过大未能保留，请刷新数据。"));
}

namespace {

// Whether a part of a request may name a "#name" table. A parameter text writes
// Null and unassigned values with '#' in their marks, which name nothing.
bool mayNameTemporaryTable(const QByteArray& part)
{
    if (!part.contains('#') || isBinaryRecordset(part)) return false;
    static const QByteArray marks[] = {QString::fromUtf16(PackNullText).toLatin1(),
                                       QString::fromUtf16(PackUnassignedText).toLatin1()};
    // A '#' outside every mark may name one; the part is looked at in place.
    const QByteArrayView text(part);
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype hash = text.indexOf('#', at);
        if (hash < 0) return false;
        const QByteArray* mark = nullptr;
        for (const QByteArray& m : marks) {
            // A mark is "@#...#@": the '#' found is its second byte.
            if (hash >= 1 && text.sliced(hash - 1).startsWith(m)) mark = &m;
        }
        if (!mark) return true;
        at = hash - 1 + mark->size();
    }
    return false;
}

// Whether a write request may run before the account set's record of done
// requests is looked up: on PostgreSQL, where the look-up costs an exchange of
// its own, and for work that leaves nothing behind outside its transaction
// when that is rolled back: client SQL and saves, and the procedures that only
// draw numbers for a later save. Other procedures may change what the server
// keeps in memory (a login, say), and one that commits on its own cannot be
// taken back.
bool mayRunBeforeItsRecordIsLookedUp(db::Connection& db, const ParsedRequest& r,
                                     const procedures::ProcedureDefinition* called)
{
    if (db.backend() != db::Backend::PostgreSQL || r.guid.isEmpty()) return false;
    const auto confined = [](const procedures::ProcedureDefinition* def) {
        return def && def->confinedToItsTransaction && !def->ownTransactions;
    };
    if (r.command == u"Store.Excute") return confined(called);
    if (r.command == u"BatchDataSet.UpData") {
        for (size_t at = 2; at + 3 < r.parts.size(); at += 4)
            if (r.parts[at] == "2" && !confined(ProcedureRegistry::instance().find(r.text(at + 2)))) return false;
        return true;
    }
    return r.command == u"DataSet.UpDataPatch" || r.command == u"Command.Excute" || r.command == u"Query.Excute";
}

QByteArray runOnSession(const DataServerConfig& config, AccountSets& accountSets, Session& session,
                        const ParsedRequest& r, bool* fromRecord)
{
    if (config.requireLogin && !session.login().current()) checkLoginStep(r);
    const auto loginTurn = takeLoginTurn(r, session.login());
    // Temporary tables are written "#name" in the system's SQL. Only a text can
    // create one; a binary recordset holds '#' bytes by chance, and looking for
    // temporary tables after every save would cost a round trip for nothing.
    const bool namesTemporary = std::any_of(r.parts.begin() + std::min<size_t>(2, r.parts.size()), r.parts.end(),
                                            [](const QByteArray& p) { return mayNameTemporaryTable(p); });
    SessionDatabase database(session, accountSets, namesTemporary);
    Runner run(config, accountSets, session, database);
    if (!isWriteCommand(r.command)) return answerOf(run, r);

    const bool prune = accountSets.pruneDue(session.connectionString());
    const procedures::ProcedureDefinition* called = calledProcedure(r);
    const auto answeredBefore = [&]() -> std::optional<QByteArray> {
        auto done = DoneRequests::find(run.db(), r.guid);
        if (!done) return std::nullopt;
        if (fromRecord) *fromRecord = true;
        return answerFromRecord(*done);
    };
    const db::CommitFlush flush = called && called->flushedWithItsUse ? db::CommitFlush::WithLaterCommit : db::CommitFlush::Own;
    if (mayRunBeforeItsRecordIsLookedUp(run.db(), r, called)) {
        // The work runs first and commits with its record: a request done
        // before (sent again after a restart, or after the session's memory
        // let it go) fails on its record's key, or on its own writes, and its
        // transaction is rolled back; only then, or when the work wrote
        // nothing, is the record looked up. A new request, the usual one,
        // costs no exchange for the look-up.
        QByteArray answer;
        try {
            db::Transaction tx(run.db(), flush);
            const int64_t mark = DoneRequests::changeMark(run.db());
            answer = answerOf(run, r);
            if (DoneRequests::recordIfWrittenAndCommit(run.db(), tx, mark, r.guid, answer, prune)) return answer;
        } catch (const Exception&) {
            std::optional<QByteArray> before;
            try {
                before = answeredBefore();
            } catch (const Exception&) {
                // The look-up failing too (the connection lost) leaves the work's own error to tell.
            }
            if (before) return *before;
            throw;
        }
        if (auto before = answeredBefore()) return *before;
        return answer;
    }
    // Sent again after a restart, or after the session's memory let it go.
    if (auto before = answeredBefore()) return *before;
    // A procedure that commits in steps of its own (one bill at a time) cannot run
    // inside one transaction with its record.
    if (called && called->ownTransactions) {
        QByteArray answer = answerOf(run, r);
        db::Transaction tx(run.db());
        DoneRequests::record(run.db(), r.guid, answer, prune);
        tx.commit();
        return answer;
    }
    db::Transaction tx(run.db(), flush);
    const int64_t mark = DoneRequests::changeMark(run.db());
    QByteArray answer = answerOf(run, r);
    DoneRequests::recordIfWrittenAndCommit(run.db(), tx, mark, r.guid, answer, prune);
    return answer;
}

} // namespace

QByteArray runSessionCommand(const DataServerConfig& config, AccountSets& accountSets, Session& session,
                             const ParsedRequest& r, bool* fromRecord)
{
    try {
        return runOnSession(config, accountSets, session, r, fromRecord);
    } catch (const db::EDbError& e) {
        QString name;
        try {
            name = accountSetName(session.connectionString());
        } catch (const Exception&) {
            throw e;
        }
        // The user's text, keeping the kind and table for the client's message.
        throw db::EDbError(e.kind(), userText(e, name, config.limits), QString(), e.table());
    }
}

QByteArray runServerCommand(const DataServerConfig& config, const RelayContext& context, const ParsedRequest& r)
{
    if (r.command == u"GetDataServerName") return returnAnswer({gbk(config.databaseHostName)});
    if (r.command == u"TransmitDataPack") return relay(config, context, r);
    throw ERequestError(QStringLiteral("数据服务器不支持命令“%1”。").arg(r.command));
}

} // namespace orvia::dataserver
