#pragma once
// What the account set's procedures share: the system's SQL run on the call's
// connection (translated for its backend), rows made in memory, and the
// declaration of parameters.

#include "database/procedures/ProcedureRegistry.h"

#include <functional>
#include <initializer_list>
#include <optional>

namespace orvia::procedures {

// Runs SQL written in the system's own dialect ("?" parameters) on a connection.
class ProcSql {
public:
    explicit ProcSql(db::Connection& connection);
    std::unique_ptr<db::Cursor> open(const QString& text, std::initializer_list<Variant> args = {});
    // The same with values gathered at run time (lists of any length).
    std::unique_ptr<db::Cursor> open(const QString& text, std::span<const Variant> args);
    int64_t execute(const QString& text, std::initializer_list<Variant> args = {});
    int64_t execute(const QString& text, std::span<const Variant> args);
    // Writes whose counts no one needs: inside a transaction they may wait for
    // the connection's next exchange (db::SqlRunner::executeDeferred).
    void executeDeferred(const QString& text, std::initializer_list<Variant> args);
    void executeDeferred(const QString& text, std::span<const Variant> args);
    // The first column of the first row; nullopt when there is no row.
    std::optional<Variant> scalar(const QString& text, std::initializer_list<Variant> args = {});
    db::Connection& connection() const { return m_connection; }
    // The reads opened by every procedure of this process so far (benchmarks count an engine's queries).
    static int64_t ReadsOpened();

private:
    db::Connection& m_connection;
};

// Rows built by a procedure rather than read by a statement.
class RowsCursor final : public db::Cursor {
public:
    explicit RowsCursor(std::vector<db::ColumnInfo> columns) : m_columns(std::move(columns)) {}
    void addRow(std::vector<Variant> row) { m_rows.push_back(std::move(row)); }

    int columnCount() const override { return int(m_columns.size()); }
    const db::ColumnInfo& column(int index) const override { return m_columns.at(size_t(index)); }
    bool next() override { return ++m_at < m_rows.size(); }
    bool isNull(int index) const override { return cell(index).isEmpty(); }
    int64_t getInt64(int index) const override { return cell(index).toInt64(); }
    double getDouble(int index) const override { return cell(index).toDouble(); }
    QString getString(int index) const override { return cell(index).toString(); }
    QByteArray getBytes(int index) const override { return cell(index).toBytes(); }
    Currency getCurrency(int index) const override { return cell(index).toCurrency(); }
    DateTime getDateTime(int index) const override { return cell(index).toDateTime(); }
    Variant value(int index) const override { return cell(index).isEmpty() ? Variant::null() : cell(index); }

private:
    const Variant& cell(int index) const { return m_rows.at(m_at).at(size_t(index)); }

    std::vector<db::ColumnInfo> m_columns;
    std::vector<std::vector<Variant>> m_rows;
    size_t m_at = size_t(-1);
};

// A column of rows a procedure builds.
inline db::ColumnInfo column(const char* name, TFieldType type, int size = 0)
{
    db::ColumnInfo c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.size = size;
    return c;
}

// Parameter declarations, as a parameter refresh reports them: the return
// value first, outputs as input-output parameters.
inline ProcedureParameter returnValue() { return {QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, {}}; }
inline ProcedureParameter input(const char* name, TFieldType type, int32_t size = 0)
{
    return {QString::fromLatin1(name), type, pdInput, size, {}};
}
inline ProcedureParameter output(const char* name, TFieldType type, int32_t size = 0)
{
    return {QString::fromLatin1(name), type, pdInputOutput, size, {}};
}

// A parameter's value as text (empty for none) and as an integer (raises
// EDatabaseError naming the parameter when it is missing or not a number).
QString textParam(const ProcedureCall& call, const char* name);
int intParam(const ProcedureCall& call, const char* name);
// The bytes of a file a parameter carries (none for a null): plain ASCII
// bytes reach the server as their text, any other as bytes. Every procedure
// that stores a file's contents reads them so, and stores them as bytes.
QByteArray fileContentsParam(const ProcedureCall& call, const char* name);

// "?,?,…": the parameter marks of an IN list or a VALUES row of `n` values (empty for none).
QString parameterMarks(qsizetype n);

// A check a rule queues inside its save's batch: `routine` gives the refusal
// (empty when the bill may stand), which fails the call and so the batch; a
// bill that passes returns 0.
using RefusalRoutine = std::function<QString(ProcSql&, const ProcedureCall&)>;
ProcedureDefinition refusalCheck(QString name, std::vector<ProcedureParameter> parameters, RefusalRoutine routine);

// Stores `value` in column `column` of the row of `table` whose CfgNo is `key`
// (a key without a row gets one); its explanation ([Exp]) too when `withExp`.
// The configuration texts and the system switches are kept this way.
void storeKeyedValue(ProcSql& sql, const char* table, const char* column, const Variant& key, const Variant& value,
                     const Variant& exp, bool withExp);

// Whether approval of the kind passes a check step before the bill is in force (TAS033.IFNeedCheck).
bool kindNeedsCheckStep(ProcSql& sql, const QString& kind);
// Whether the bill went out to the accounts: posted (TCC013) or made into a voucher (TCC007).
bool billPostedOut(ProcSql& sql, const QString& kind, const QString& billNo);

} // namespace orvia::procedures
