/*
 * Chooses the approval actions a form shows and works off the marks of bills whose save was
 * interrupted. The marks are first read into memory, then handled one by one: the kind's
 * registered fields are checked, the approval steps are created, and the mark is deleted last. An
 * exception on one bill goes into the report as text, and the loop carries on with the next.
 */
#include "framework/data/datamodules/ApprovalRoutines.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/bills/BillEditions.h"
#include "framework/data/bills/ClientExamineReaders.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/ExamineLists.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <vector>

namespace orvia {

namespace {

struct Mark {
    QString kind;
    QString billNo;
};

// The approval fields of the kind (bill number, state), checked against the
// columns of its table; none when the kind registers none.
QStringList approvalFields(const QString& kind, TADOConnection& connection)
{
    QStringList fields = bills::ExamineRegisteredFields(kind, connection);
    // A list holding one empty entry counts as no registration, like an empty list, so the kind is
    // passed over instead of being reported as incomplete.
    if (fields.isEmpty() || (fields.size() == 1 && fields[0].isEmpty())) return {};
    if (fields.size() < 2 || fields[0].isEmpty() || fields[1].isEmpty())
        throw EDatabaseError(QStringLiteral("单据种类%1登记的审批字段不完整。").arg(kind));
    // Entries after the second are dropped: with three registered fields only the first two have
    // to be columns of the table.
    fields = fields.mid(0, 2);
    const QString table = GetBlKindTableName(kind).trimmed();
    if (table.isEmpty() || !ColumnsExistOn(connection, table, fields))
        throw EDatabaseError(QStringLiteral("单据种类%1登记的审批字段“%2”不是单据表的字段。").arg(kind, fields.join(u',')));
    return fields;
}

} // namespace

QString GetExamineActionNames(const QString& blKindNo, TADOConnection* connection)
{
    TADOConnection& c = RoutineConnection(connection);
    // The started flow is tested first, so a kind with both a flow and its own procedure gets the
    // flow's actions.
    if (IsExamineFlowStarted(blKindNo, &c)) {
        QString names = QStringLiteral("VQ_2_actDyFlowView,VQ_2_actRefresh,VQ_2_ActiDyInfoView");
        if (!approval::IsExamineFlowInForce(blKindNo, c)) names += QStringLiteral(",VQ_2_ActExamineInure");
        return names;
    }
    if (IsCustomProcKind(blKindNo, &c)) return QStringLiteral("VQ_2_actDyFlowView,VQ_2_actRefresh,VQ_2_actViewAuditPop");
    return QString();
}

PendingMarksReport ProcessPendingBillMarks(TADOConnection* connection)
{
    TADOConnection& c = RoutineConnection(connection);
    std::vector<Mark> marks;
    {
        // The marks are copied out and the dataset is gone before the loop below starts deleting
        // marks.
        TADODataSet rows;
        bills::OpenBillMarks(c, rows);
        for (rows.First(); !rows.Eof(); rows.Next())
            marks.push_back({rows.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(),
                             rows.FieldByName(QStringLiteral("BlNo")).AsString().trimmed()});
    }
    TvqDM* dm = TvqDM::Instance();
    const QString product = dm ? dm->ProductNoList : QString();
    PendingMarksReport report;
    for (const Mark& m : marks) {
        try {
            // The engine builds the steps in a transaction of its own on the server.
            if (const QStringList fields = approvalFields(m.kind, c); !fields.isEmpty()) {
                QString notStarted, started;
                approval::CreateExamineFlowForBills(c, product, m.kind, notStarted, started, fields[1], fields[0],
                                                    m.billNo);
            }
            // Must stay after the creation of the steps: an exception there skips this line, and
            // the mark survives for the next run.
            bills::DeleteBillMark(m.kind, m.billNo, c);
            ++report.done;
        } catch (const std::exception& e) {
            report.failed << QStringLiteral("%1/%2: %3").arg(m.kind, m.billNo, QString::fromUtf8(e.what()));
        }
    }
    return report;
}

} // namespace orvia
