/*
 * These functions read and store bill kind settings over a connection the caller supplies, and
 * keep no state between calls. Single settings go through SaveBillKindSettings, which
 * SaveExamineFlowSwitches repeats inside one transaction. FlipStepLadder works purely on the
 * dataset it is given, so storing the flipped steps is a separate act. The remaining functions
 * build lists of kinds or count bills with direct queries.
 */
#include "modules/system/config/BillKindSettingsCall.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QRegularExpression>

namespace orvia::modules::system {

// With check and audit 1 on, flipping IfNeedAudit2 sets the first three steps on. Flipping
// IfNeedAudit from there sets the last three off and leaves check alone.
bool FlipStepLadder(TDataSet& steps, const QString& field, int first)
{
    int at = -1;
    // Starting at first makes an earlier step unmatched, so the click is refused. The write loop
    // below still starts at 0: with first = 1, switching IfNeedAudit on also sets IfNeedCheck.
    for (int i = first; i < 4; ++i)
        if (field.compare(QString::fromLatin1(StepFields[i]), Qt::CaseInsensitive) == 0) at = i;
    if (at < 0 || steps.IsEmpty()) return false;
    // This is the wanted state, the opposite of the stored one, and it is read before the edit
    // begins.
    const bool on = !steps.FieldByName(QString::fromLatin1(StepFields[at])).AsBoolean();
    steps.Edit();
    for (int i = 0; i < 4; ++i)
        if ((on && i <= at) || (!on && i >= at)) steps.FieldByName(QString::fromLatin1(StepFields[i])).SetValue(Variant(on));
    steps.Post();
    return true;
}

QString SaveBillKindSettings(TADOConnection& connection, const QString& kind, const QHash<QString, Variant>& values,
                             const QString& productNo)
{
    TADOStoredProc proc;
    proc.SetConnection(&connection);
    proc.SetProcedureName(QStringLiteral("SaveBillKindSettings"));
    // Fetches the parameter list from the server, so the connection and procedure name must be set
    // before it and the lookups by name come after it.
    proc.Parameters().Refresh();
    proc.Parameters().ParamByName(QStringLiteral("@BlKindNo")).SetValue(Variant(kind));
    // The keys are parameter names with their leading @. Parameters not named here are left as
    // Refresh set them up.
    for (auto it = values.begin(); it != values.end(); ++it) proc.Parameters().ParamByName(it.key()).SetValue(it.value());
    if (!productNo.isEmpty()) proc.Parameters().ParamByName(QStringLiteral("@PrdNo")).SetValue(Variant(productNo));
    proc.ExecProc();
    // Read after execution, when the parameter carries the prefix the procedure answers with.
    return proc.Parameters().ParamByName(QStringLiteral("@UserIdntNo")).Value.toString();
}

QHash<QString, int64_t> UnfinishedBillCounts(TADOConnection& connection, const QString& productNo, const QStringList& kinds)
{
    QHash<QString, int64_t> counts;
    QStringList quoted;
    for (const QString& k : kinds) quoted << sql::quotedLiteral(k);
    TADODataSet tables;
    tables.SetConnection(&connection);
    // The first query finds the tables to count in. DISTINCT matters because several kinds can
    // share a table, and visiting it twice would double their counts below. The multi-argument arg
    // fills all places in one pass, so a percent sign inside a quoted value is not taken for a
    // place.
    tables.SetCommandText(QStringLiteral("SELECT DISTINCT K.TableName FROM TAS030 K JOIN TAS067 O ON O.ObjectNo = K.ObjectNo "
                                         "JOIN TAF201 F ON F.SysNo = O.SysNo WHERE K.IfNeedCustomProc = 1 AND "
                                         "K.IfDisplayInMenu = 1 AND K.StopUseState = 1 AND F.PrdNo = %1%2")
                              .arg(sql::quotedLiteral(productNo),
                                   quoted.isEmpty() ? QString() : QStringLiteral(" AND K.BlKindNo IN (%1)").arg(quoted.join(u','))));
    tables.Open();
    // A table name comes from the kinds' own settings; only a plain name is
    // put into a statement.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (tables.First(); !tables.Eof(); tables.Next()) {
        const QString table = tables.FieldByName(QStringLiteral("TableName")).AsString().trimmed();
        if (!plainName.match(table).hasMatch()) continue;
        TADODataSet count;
        count.SetConnection(&connection);
        // The table name appears once as an identifier and once as a literal. The literal limits
        // the count to kinds that are assigned to this very table.
        count.SetCommandText(QStringLiteral("SELECT B.BlKindNo, COUNT(*) AS UnDealCount FROM %1 B JOIN TAS030 K ON K.BlKindNo = "
                                            "B.BlKindNo WHERE B.BlProcStateNo IN ('STA', 'INS') AND K.IfNeedCustomProc = 1 AND "
                                            "K.TableName = %2%3 GROUP BY B.BlKindNo")
                                 .arg(table, sql::quotedLiteral(table),
                                      quoted.isEmpty() ? QString()
                                                       : QStringLiteral(" AND B.BlKindNo IN (%1)").arg(quoted.join(u','))));
        count.Open();
        // A kind without unfinished bills yields no group and so has no entry in the result,
        // rather than a zero.
        for (count.First(); !count.Eof(); count.Next())
            counts[count.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed()] +=
                count.FieldByName(QStringLiteral("UnDealCount")).AsInteger();
    }
    return counts;
}

QString GetApprovalBillKinds(TADOConnection& connection)
{
    TADODataSet ds;
    ds.SetConnection(&connection);
    // EXISTS keeps a kind from being repeated when several matching TAS089 rows belong to it.
    ds.SetCommandText(QStringLiteral("SELECT K.BlKindNo FROM TAS030 K WHERE EXISTS (SELECT 1 FROM TAS089 A WHERE A.BlKindNo = "
                                     "K.BlKindNo AND A.ApplicationType = 3)"));
    ds.Open();
    QStringList kinds;
    for (ds.First(); !ds.Eof(); ds.Next()) kinds << ds.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    return kinds.join(u',');
}

void SaveExamineFlowSwitches(TADOConnection& connection, TDataSet& rows, const QString& failure)
{
    if (!rows.Active() || rows.IsEmpty()) return;
    // The edited rows are collected before the transaction starts, so it spans the stored calls
    // and not the walk through the grid's rows.
    std::vector<std::pair<QString, bool>> edited;
    // Keeps bound controls from following the cursor through the pass.
    rows.DisableControls();
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("IFEdit")).AsBoolean())
            edited.emplace_back(rows.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(),
                                rows.FieldByName(QStringLiteral("ExamineFlowIfStart")).AsBoolean());
    rows.First();
    rows.EnableControls();
    // With nothing edited, no transaction is opened.
    if (edited.empty()) return;
    connection.BeginTrans();
    try {
        for (const auto& [kind, on] : edited)
            SaveBillKindSettings(connection, kind, {{QStringLiteral("@ExamineFlowIfStart"), Variant(on ? 1 : 0)}});
        connection.CommitTrans();
    } catch (const std::exception&) {
        // The transaction may already have ended through the error itself, so it is rolled back
        // only while still open.
        if (connection.InTransaction()) connection.RollbackTrans();
        // The caller gets its own failure text in place of the original error. BeginTrans stands
        // outside the try, so an error there keeps its own text.
        throw EDatabaseError(failure);
    }
}

QStringList BillKindList(const QString& kinds)
{
    QStringList out;
    // Each item is a copy because it is rewritten in the loop. The first occurrence sets the order
    // and repeats are dropped: "'B',A,,'B'" gives B, A.
    for (QString k : kinds.split(u',', Qt::SkipEmptyParts)) {
        k = sql::literalText(k.trimmed());
        if (!k.isEmpty() && !out.contains(k)) out << k;
    }
    return out;
}

} // namespace orvia::modules::system
