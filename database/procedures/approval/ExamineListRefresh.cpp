/*
 * Carries approval progress over into the bills' process state and runs the procedures tied to
 * that change. refreshBillState does the work for one bill: it reads the progress code, maps it to
 * a state, writes that to the main table and then calls RunStateChangeProcedures with the state
 * before and after. Two loops stand on it: RefreshBillStatesFromExamine, which lets an error
 * through, and refreshEachBillAlone, which isolates each bill after an approve or cancel batch.
 * The batch must come first, as the refresh reads the progress it leaves behind.
 */
#include "database/procedures/approval/ExamineListRefresh.h"

#include "database/procedures/approval/ExamineProcedureCall.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/approval/BillMainTable.h"
#include "domain/bills/BillStates.h"
#include "platform/core/Exceptions.h"

namespace orvia::approval {

using procedures::ProcSql;

bool ExamineStateToBillState(const QString& code, QString& state)
{
    if (code == u"1") state = bills::BillState::STA;
    else if (code == u"2") state = bills::BillState::INS;
    else if (code == u"3") state = bills::BillState::REA;
    else return false;
    return true;
}

void RunStateChangeProcedures(db::Connection& connection, const QString& oldState, const QString& newState,
                              const QString& billNo, const QString& kind)
{
    QString type;
    const QString& rea = bills::BillState::REA;
    const QString& end = bills::BillState::END;
    // Leaving is tested first, so a change from END to REA runs type 3 and not type 2, while STA
    // to REA runs type 2. A change such as STA to INS, or REA to REA, runs nothing.
    if ((oldState == rea && newState != rea) || (oldState == end && newState != end)) type = QStringLiteral("3");
    else if (newState == rea && oldState != rea) type = QStringLiteral("2");
    else return;

    QStringList names;
    auto rows = ProcSql(connection).open(
        QStringLiteral("SELECT StorageProcName FROM TAW023 WHERE FunctionType = ? AND BlKindNo = ? ORDER BY ID"),
        {type, kind});
    while (rows->next()) names << rows->getString(0).trimmed();
    // The names are read in full and the cursor is closed before the first call, because the
    // procedures run on the same connection.
    rows.reset();
    for (const QString& name : names) callByPosition(connection, name, {kind, billNo});
}

RefreshOutcome refreshBillState(db::Connection& connection, const QString& productCode, const QString& kind,
                                const QString& stateField, const QString& keyField, const QString& billNo,
                                const ExamineLogin* login)
{
    QString code;
    GetBillExamineState(productCode, kind, billNo, code, connection);
    // Both early returns come before the main table is written, so the bill's state stays and no
    // state-change procedure runs.
    if (!IsExamineFlowMovable(kind, billNo, connection)) return RefreshOutcome::TakenBack;
    QString state;
    if (!ExamineStateToBillState(code, state)) return RefreshOutcome::NoState;
    const BillMainTable table(connection, kind, stateField, keyField, login);
    // Must be read before setState overwrites it, or the procedures could not be chosen by the
    // state the bill left.
    const QString oldState = table.state(billNo);
    table.setState(billNo, state);
    // The new state is read back from the table, so the choice of procedures goes by what is
    // stored there, not by what was asked for.
    RunStateChangeProcedures(connection, oldState, table.state(billNo), billNo, kind);
    return RefreshOutcome::Refreshed;
}

namespace {

void record(RefreshReport& report, RefreshOutcome outcome, const QString& bill)
{
    switch (outcome) {
    case RefreshOutcome::Refreshed: report.refreshed << bill; break;
    case RefreshOutcome::TakenBack: report.takenBack << bill; break;
    // Such a bill appears in none of the report's lists.
    case RefreshOutcome::NoState: break;
    }
}

// The refresh that follows a list action, whose bills are already committed
// one by one: each bill in its own transaction, a failing one rolled back and
// reported instead of raised.
RefreshReport refreshEachBillAlone(db::Connection& connection, const QString& productCode, const QString& kind,
                                   const QString& stateField, const QString& keyField, const QString& billNos,
                                   const ExamineLogin* login)
{
    RefreshReport report;
    if (!BillMainTable::isRegistered(connection, kind)) return report;
    for (const QString& bill : splitBillList(billNos)) {
        try {
            db::Transaction tx(connection);
            const RefreshOutcome outcome = refreshBillState(connection, productCode, kind, stateField, keyField, bill, login);
            tx.commit();
            // Recorded after the commit, so a bill whose commit throws is listed as failed and not
            // also as refreshed.
            record(report, outcome, bill);
        } catch (const std::exception& e) {
            report.failed << bill;
            report.failures << QString::fromUtf8(e.what());
        }
    }
    return report;
}

} // namespace

RefreshReport RefreshBillStatesFromExamine(db::Connection& connection, const QString& productCode, const QString& kind,
                                           const QString& stateField, const QString& keyField, const QString& billNos,
                                           const ExamineLogin* login)
{
    // No transaction is opened here and nothing is caught: the first error ends the loop, and the
    // caller gets the exception instead of a report.
    RefreshReport report;
    for (const QString& bill : splitBillList(billNos))
        record(report, refreshBillState(connection, productCode, kind, stateField, keyField, bill, login), bill);
    return report;
}

QString FilterBillsByRAW024(db::Connection& connection, const QString& kind, const QString& billNos)
{
    QStringList finished, inApproval;
    for (const QString& bill : splitBillList(billNos)) {
        QString code;
        GetBillExamineState({}, kind, bill, code, connection);
        (code == u"3" ? finished : inApproval) << bill;
    }
    const ProcedureResult r = callByPosition(connection, QStringLiteral("RAW024"), {kind, finished.join(u',')});
    // The answer is the third parameter after the return value.
    QStringList out;
    // Counts the parameters without the return value: 0 is the kind, 1 the finished list, 2 the
    // answer. A procedure with fewer parameters leaves the list empty, so just the bills in
    // approval come back.
    int at = 0;
    for (const auto& p : r.parameters)
        if (p.direction != pdReturnValue && at++ == 2) out = p.value.toString().split(u',', Qt::SkipEmptyParts);
    out += inApproval;
    return out.join(u',');
}

ListActionReport ExamineBillsAndRefresh(db::Connection& connection, const QString& productCode, const QString& kind,
                                        bool agree, const QString& opinion, const QString& stateField,
                                        const QString& keyField, const QString& operatorNo, const QString& handleNo,
                                        const QString& billNos, const ExamineLogin* login,
                                        const ExamineChangeList* changes, const QString& changeTypeNo)
{
    ListActionReport r;
    r.actions = ExamineBills(connection, productCode, kind, billNos, handleNo, operatorNo, opinion, agree, stateField,
                             keyField, login, changes, changeTypeNo);
    // The whole input list is refreshed, not just the bills the batch accepted; an exception
    // thrown by the batch itself skips the refresh.
    r.refresh = refreshEachBillAlone(connection, productCode, kind, stateField, keyField, billNos, login);
    return r;
}

ListActionReport CancelBillsExamineAndRefresh(db::Connection& connection, const QString& productCode,
                                              const QString& kind, const QString& opinion, const QString& stateField,
                                              const QString& keyField, const QString& operatorNo,
                                              const QString& handleNo, const QString& billNos, const ExamineLogin* login)
{
    ListActionReport r;
    r.actions = CancelBillsExamine(productCode, kind, billNos, connection, opinion, operatorNo, handleNo, stateField,
                                   keyField, login);
    // Here too the whole list is refreshed, so a bill whose cancel did not go through is set from
    // its present progress code.
    r.refresh = refreshEachBillAlone(connection, productCode, kind, stateField, keyField, billNos, login);
    return r;
}

} // namespace orvia::approval
