/*
 * Narrows comma lists of bill numbers and starts approval flows. Pending bills are read from a
 * registered view or the main table and handed as one list to CreateExamineFlowForBills, which
 * checks each bill's state again, builds its steps and then refreshes the started ones. For an
 * approval action the list passes through the active filter, for a cancel also through RAW024, and
 * last through the operator's own filter; whatever drops out on the way is refused. Table and
 * column names go into the SQL text, while kinds and bill numbers are bound values.
 */
#include "database/procedures/approval/ExamineListFilters.h"

#include "database/procedures/PlainName.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/WriteRights.h"
#include "database/procedures/approval/BillMainTable.h"
#include "database/procedures/approval/ExamineListRefresh.h"
#include "database/procedures/approval/ExamineReaders.h"
#include "platform/core/Exceptions.h"

#include <optional>

namespace orvia::approval {

using procedures::ProcSql;

bool IsBillInExamine(db::Connection& connection, const QString& kind, const QString& billNo, const QString& stateField,
                     const QString& keyField)
{
    const QString state = BillMainTable(connection, kind, stateField, keyField).state(billNo);
    return state == u"STA" || state == u"INS";
}

void CreateExamineFlowForBills(db::Connection& connection, const QString& productCode, const QString& kind,
                               QString& notStarted, QString& started, const QString& stateField,
                               const QString& keyField, const QString& billNos, const ExamineLogin* login)
{
    QStringList yes, no;
    for (const QString& bill : splitBillList(billNos)) {
        if (IsBillInExamine(connection, kind, bill, stateField, keyField)) {
            QString state;
            CreateBillExamineFlow(productCode, kind, bill, state, connection);
            yes << bill;
        } else {
            no << bill;
        }
    }
    // Reached only when no bill threw; until then neither output list is set.
    notStarted = no.join(u',');
    started = yes.join(u',');
    // The steps must exist first, since the refresh derives the state from the bill's approval
    // progress.
    if (!yes.isEmpty()) RefreshBillStatesFromExamine(connection, productCode, kind, stateField, keyField, started, login);
}

namespace {

// The kind's registration of that application type, trimmed; nullopt without one.
std::optional<QString> registration(db::Connection& connection, const QString& kind, int type)
{
    // With several entries the lowest ID wins. An empty entry gives an empty string, not nullopt,
    // so the callers treat it as registered and put it through the name check.
    auto v = ProcSql(connection).scalar(
        QStringLiteral("SELECT TOP 1 FieldRegMessage FROM TAS089 WHERE BlKindNo = ? AND ApplicationType = ? ORDER BY ID"),
        {kind, type});
    if (!v) return std::nullopt;
    return v->isEmpty() ? QString() : v->toString().trimmed();
}

// A table, view or field name registered for the kind, refused unless plain.
QString registeredName(const QString& kind, const QString& name)
{
    // The name is later placed into SQL text, where it cannot be a bound value, so it has to pass
    // this check first. The error is raised anew to name the kind and the entry at fault.
    try {
        return procedures::plainIdentifier(name);
    } catch (const EDatabaseError&) {
        throw EDatabaseError(
            QStringLiteral("单据种类“%1”在TAS089中登记的名称“%2”不是有效的表名或字段名").arg(kind, name));
    }
}

// Takes the cursor over and closes it on return; null values are left out.
QStringList firstColumn(std::unique_ptr<db::Cursor> rows)
{
    QStringList out;
    while (rows->next())
        if (!rows->isNull(0)) out << rows->getString(0).trimmed();
    return out;
}

} // namespace

void StartExamineForPendingBills(const QString& kind, const QString& productCode, db::Connection& connection,
                                 const ExamineLogin* login, bool heldOnly)
{
    // Only the held form has a %1, for the bill number column, and a "?" for the kind; that is why
    // arg and heldArgs apply to it alone.
    const QString states = heldOnly ? QStringLiteral("BlProcStateNo = 'STA' AND NOT EXISTS (SELECT 1 FROM TAW021 W WHERE "
                                                     "W.BlKindNo = ? AND W.BlNo = B.%1)")
                                    : QStringLiteral("BlProcStateNo IN ('STA','INS')");
    const std::vector<Variant> heldArgs = heldOnly ? std::vector<Variant>{kind} : std::vector<Variant>{};
    // The first field of the type-2 list; an entry without a comma is a list of one.
    QString keyField = QStringLiteral("BlNo");
    if (const auto fields = registration(connection, kind, 2))
        keyField = registeredName(kind, fields->section(u',', 0, 0));

    ProcSql sql(connection);
    QStringList bills;
    if (const auto view = registration(connection, kind, 3)) {
        const QString name = registeredName(kind, *view);
        // A view several kinds share holds the kind beside the number: only this kind's bills.
        bool shared = false;
        {
            // The false condition fetches no rows but still yields the column list.
            auto probe = sql.open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(name));
            for (int i = 0; i < probe->columnCount(); ++i)
                shared = shared || probe->column(i).name.compare(u"BlKindNo", Qt::CaseInsensitive) == 0;
        }
        // The values follow the order of the marks in the text: the kind for the held condition,
        // then the kind for the shared view. A held search in a shared view binds two values, an
        // ordinary search in an unshared view none.
        std::vector<Variant> args = heldArgs;
        if (shared) args.push_back(kind);
        bills = firstColumn(sql.open(QStringLiteral("SELECT B.BlNo FROM %1 B WHERE ").arg(name) +
                                         (heldOnly ? states.arg(QStringLiteral("BlNo")) : states) +
                                         (shared ? QStringLiteral(" AND B.BlKindNo = ?") : QString()),
                                     std::span<const Variant>(args)));
    } else {
        const BillMainTable table(connection, kind, QStringLiteral("BlProcStateNo"), keyField);
        // Here the kind condition stands first in the text, so its value goes before the held one.
        std::vector<Variant> args{kind};
        args.insert(args.end(), heldArgs.begin(), heldArgs.end());
        bills = firstColumn(sql.open(QStringLiteral("SELECT B.%1 FROM %2 B WHERE B.BlKindNo = ? AND ").arg(table.keyField(), table.table()) +
                                         (heldOnly ? states.arg(table.keyField()) : states),
                                     std::span<const Variant>(args)));
    }
    if (bills.isEmpty()) return;
    QString notStarted, started;
    // The bills are tested again there against the main table, so one that the view lists but
    // whose main state is neither STA nor INS gets no steps.
    CreateExamineFlowForBills(connection, productCode, kind, notStarted, started, QStringLiteral("BlProcStateNo"), keyField,
                              bills.join(u','), login);
}

QString FilterActiveBills(db::Connection& connection, const QString&, const QString& kind,
                          const QString& actionStateField, const QString& keyField, const QString& billNos)
{
    const QStringList bills = splitBillList(billNos);
    // An empty list would give "IN ()", which is not valid SQL.
    if (bills.isEmpty()) return {};
    auto table = ProcSql(connection).scalar(QStringLiteral("SELECT TableName FROM TAS003 WHERE BlKindNo = ?"), {kind});
    if (!table) return {};
    // Both columns are the kind's own, whatever names the caller sends.
    const QString key = procedures::kindBillColumn(table->toString(), keyField);
    const QString state = procedures::kindStateColumn(table->toString(), actionStateField, QStringLiteral("BlActStateNo"));
    QStringList marks;
    std::vector<Variant> args;
    // One mark per bill: "A,B,C" gives IN (?,?,?) with three values.
    for (const QString& b : bills) {
        marks << QStringLiteral("?");
        args.push_back(b);
    }
    auto rows = ProcSql(connection).open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3) AND %4 = 'Active'")
                                             .arg(key, procedures::clientTableName(connection, table->toString()), marks.join(u','),
                                                  state),
                                         std::span<const Variant>(args.data(), args.size()));
    QStringList out;
    while (rows->next()) out << rows->getString(0).trimmed();
    return out.join(u',');
}

void FilterBillsForApprovalAction(db::Connection& connection, const QString& productCode, const QString& kind,
                                  QString& refused, QString& allowed, bool cancel, const QString& actionStateField,
                                  const QString& operatorNo, const QString& handleNo, const QString& keyField,
                                  const QString& billNos, const ExamineLogin* login)
{
    QString active = FilterActiveBills(connection, productCode, kind, actionStateField, keyField, billNos);
    // A finished bill stays in a cancel list only if RAW024 names it.
    if (cancel) active = FilterBillsByRAW024(connection, kind, active);
    QString notAllowed;
    FilterBillsForApproval(productCode, kind, handleNo, connection, notAllowed, allowed, !cancel, active, operatorNo, login);
    const QStringList ok = splitBillList(allowed);
    // Worked out from the full input, since the last filter is handed just the active bills and
    // notAllowed cannot cover the others. With "A,B,C" given, A and C active and A allowed,
    // refused becomes "B,C".
    QStringList rest;
    for (const QString& b : splitBillList(billNos))
        if (!ok.contains(b)) rest << b;
    refused = rest.join(u',');
}

} // namespace orvia::approval
