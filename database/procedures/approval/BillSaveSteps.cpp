#include "database/procedures/approval/BillSaveSteps.h"

#include "database/procedures/PlainName.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/BillExamineFlow.h"
#include "database/procedures/approval/BillPoolHandOver.h"
#include "domain/bills/BillStates.h"
#include "database/procedures/approval/Examine.h"
#include "platform/core/Exceptions.h"

#include <optional>

namespace orvia::approval {

namespace {

using procedures::ProcSql;
using procedures::plainIdentifier;

// The bill's row in its kind's main table.
//
// A state change that moves nothing in the pool is written when a later step
// may read the row (or at the end), not at once: the steps often change the
// state twice in a row (REA, then STA, then back), and those changes then
// cost one write, or none when the state comes back to the stored one. Inside
// the save's transaction no one else sees the difference.
class BillRow {
public:
    // The kind's main table as the caller read it already, else read here.
    BillRow(db::Connection& connection, const BillSaveSteps& steps, const std::optional<Variant>& mainTable)
        : m_sql(connection), m_steps(steps), m_handOver(connection, steps.kind, steps.loginInstanceId)
    {
        const auto table =
            mainTable ? mainTable : m_sql.scalar(QStringLiteral("SELECT TableName FROM TAS003 WHERE BlKindNo = ?"), {steps.kind});
        if (!table || table->isEmpty())
            throw EDatabaseError(QStringLiteral("在系统表“TAS003”中，没有找到与指定单据种类“%1”对应的主表名称")
                                     .arg(steps.kind));
        m_table = plainIdentifier(table->toString().trimmed());
        m_state = plainIdentifier(steps.stateField);
        m_key = plainIdentifier(steps.keyField);
    }

    // Read once; the steps' own changes keep it known.
    QString state()
    {
        if (m_known) return *m_known;
        auto rows = m_sql.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m_state, m_table, m_key),
                               {m_steps.billNo});
        if (!rows->next()) throw EDatabaseError(bills::billNotFoundText(m_table, m_steps.billNo));
        const QString s = rows->isNull(0) ? QString() : rows->getString(0).trimmed();
        if (rows->next()) throw EDatabaseError(bills::billNotFoundText(m_table, m_steps.billNo));
        m_known = s;
        m_stored = s;
        return s;
    }
    // After work of others (the older engine's procedures) the state is read again.
    void forget()
    {
        write();
        m_known.reset();
        m_stored.reset();
    }

    // As the bill flow sets a state: a change across the kind's pool entry
    // state hands the bill to the pool or takes it out.
    void setState(const QString& state)
    {
        const QString old = this->state();
        m_known = state;
        if (!m_handOver.movesPool(old, state)) return;
        write();
        m_handOver.apply(m_steps.billNo, old, state);
    }

    // Writes a state change that is still waiting; before anything else reads the row.
    void write()
    {
        if (!m_known || m_known == m_stored) return;
        m_sql.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_table, m_state, m_key),
                      {*m_known, m_steps.billNo});
        m_stored = m_known;
    }

private:
    ProcSql m_sql;
    const BillSaveSteps& m_steps;
    BillPoolHandOver m_handOver;
    QString m_table, m_state, m_key;
    std::optional<QString> m_known;  // the state as the steps left it
    std::optional<QString> m_stored; // the state in the row
};

// The pool's procedures and the pool mark may read the bill's row: a state
// change still waiting is written first.
class PoolEntry {
public:
    PoolEntry(db::Connection& connection, const BillSaveSteps& steps, BillRow* row = nullptr)
        : m_connection(connection), m_steps(steps), m_handOver(connection, steps.kind, steps.loginInstanceId), m_row(row)
    {
    }
    bool exists()
    {
        if (m_row) m_row->write();
        return ProcSql(m_connection)
            .scalar(QStringLiteral("SELECT BlNo FROM TCC010 WHERE BlKindNo = ? AND BlNo = ?"), {m_steps.kind, m_steps.billNo})
            .has_value();
    }
    bool needsMark()
    {
        if (m_row) m_row->write();
        return m_handOver.needsPoolMark(m_steps.billNo);
    }
    void run(const bills::PoolOperation& op)
    {
        if (m_row) m_row->write();
        m_handOver.run(op, m_steps.billNo);
    }

private:
    db::Connection& m_connection;
    const BillSaveSteps& m_steps;
    BillPoolHandOver m_handOver;
    BillRow* m_row;
};

// The older engine's start, whose state event sets the bill's state. Its
// procedures read the row: every change is written at once.
void startOlderEngine(TExamine& examine, BillRow& row)
{
    row.write();
    examine.OnStateChange = [&row](const QString&, const QString&, const QString& state) {
        row.setState(state);
        row.write();
    };
    examine.StartExamine();
    row.forget();
}

bool anyStepAnswered(db::Connection& connection, const BillSaveSteps& steps)
{
    return ProcSql(connection)
        .scalar(QStringLiteral("SELECT ID FROM TAW021 WHERE BlKindNo = ? AND BlNo = ? AND AlreadyExamineMark = 1"),
                {steps.kind, steps.billNo})
        .has_value();
}

} // namespace

BillSaveOutcome RunBillSaveSteps(db::Connection& connection, const BillSaveSteps& steps)
{
    BillSaveOutcome out;
    ProcSql sql(connection);
    TExamine examine;
    examine.Connection = &connection;
    examine.BillNo = steps.billNo;

    if (steps.mode == BillSaveSteps::Delete) {
        examine.SetBillKind(steps.kind);
        // The older engine's order and the pool entry go with the bill.
        examine.DeleteExamineOrder();
        PoolEntry pool(connection, steps);
        if (pool.exists()) {
            pool.run(bills::deletePoolOperation());
            out.leftPool = true;
        }
        return out;
    }

    // Building the steps reads the older engine's switch of the kind and the
    // kind's main table along.
    KindReadsAlong along{&examine, steps.useBillFlow, std::nullopt};
    if (steps.mode == BillSaveSteps::Append || (!steps.limitedEdit && !anyStepAnswered(connection, steps)))
        CreateBillExamineFlow(steps.productCode, steps.kind, steps.billNo, out.stepState, connection, along);
    else
        examine.SetBillKind(steps.kind);
    const QString& s = out.stepState;

    if (!steps.useBillFlow) {
        SetCurrentExamineStep(steps.productCode, steps.kind, steps.billNo, connection, false);
    } else {
        BillRow row(connection, steps, along.mainTable);
        PoolEntry pool(connection, steps, &row);
        QString t = row.state();
        // The switch SetBillKind read in this transaction.
        const bool started = !examine.FlowSwitch().isEmpty() && examine.FlowSwitch() != u"0";
        if (steps.mode == BillSaveSteps::Append) {
            if (t == bills::BillState::REA) {
                t = bills::BillState::STA;
                row.setState(t);
            }
            if (started) {
                if (t == bills::BillState::STA) startOlderEngine(examine, row);
            } else if (t == bills::BillState::STA && !s.isEmpty()) {
                row.setState(s);
            }
            if (steps.poolStates.contains(t) && pool.needsMark() && !pool.exists()) {
                pool.run(bills::enterPoolOperation());
                out.enteredPool = true;
            }
        } else {
            if (started && (t == bills::BillState::STA || (t == bills::BillState::REA && steps.mayRestartApproval)))
                startOlderEngine(examine, row);
            if (!steps.limitedEdit && t == bills::BillState::REA && !s.isEmpty()) row.setState(s);
            if (t == bills::BillState::REA) {
                if (pool.exists()) {
                    pool.run(bills::updatePoolOperation());
                    out.updatedPool = true;
                } else if (steps.poolStates.contains(t) && pool.needsMark()) {
                    pool.run(bills::enterPoolOperation());
                    out.enteredPool = true;
                }
            } else if (t == bills::BillState::STA || t == bills::BillState::INS) {
                if (started) {
                    if (pool.exists()) {
                        pool.run(bills::deletePoolOperation());
                        out.leftPool = true;
                    }
                } else if (!s.isEmpty()) {
                    row.setState(s);
                }
            }
            if ((t == bills::BillState::END || t == bills::BillState::MID) && pool.exists()) {
                pool.run(bills::updatePoolOperation());
                out.updatedPool = true;
            }
        }
        out.finalState = row.state();
        row.write();
    }
    // The last write of the steps: it goes with what the save sends next.
    sql.executeDeferred(QStringLiteral("DELETE FROM TAF342 WHERE BlKindNo = ? AND BlNo = ?"), {steps.kind, steps.billNo});
    return out;
}

} // namespace orvia::approval
