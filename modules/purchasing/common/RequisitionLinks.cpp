/*
 * Keeps the link rows in TBA019 between requisitions and the bill that took them, and the bill
 * that each requisition in TBA010 names as its taker. Both public functions work in the same
 * order: first they change the taker's links, then nameFirstLinks derives the requisitions'
 * columns from the links that remain. The statements depend on each other, so they belong in the
 * caller's one transaction.
 */
#include "modules/purchasing/common/RequisitionLinks.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

namespace {

// Each requisition that names the taker or has a link to it names the bill of its first link by ID, or none.
void nameFirstLinks(TADOConnection& connection, const bills::SqlArgs& taker)
{
    // The lowest link ID decides, and kind and number are read through the same subquery, so they
    // come from one link row. Without any link the subquery gives NULL and the requisition is free
    // again.
    const QString first = QStringLiteral("(SELECT L.%1 FROM TBA019 L WHERE L.ID = (SELECT MIN(X.ID) FROM TBA019 X "
                                         "WHERE X.BlKindNo = TBA010.BlKindNo AND X.BlNo = TBA010.BlNo))");
    // The first half of the WHERE reaches requisitions that still name the taker although their
    // link is gone, the second those linked to it now. If a requisition has link 5 to bill A and
    // link 9 to bill B, dropping A's link makes it name B.
    bills::execute(connection,
                   QStringLiteral("UPDATE TBA010 SET ShiftOutBlKindNo = %1, ShiftOutBlNo = %2 WHERE (ShiftOutBlKindNo = :Kind AND "
                                  "ShiftOutBlNo = :BlNo) OR EXISTS (SELECT 1 FROM TBA019 T WHERE T.BlKindNo = TBA010.BlKindNo AND "
                                  "T.BlNo = TBA010.BlNo AND T.ShiftOutBlKindNo = :Kind2 AND T.ShiftOutBlNo = :BlNo2)")
                       .arg(first.arg(QStringLiteral("ShiftOutBlKindNo")), first.arg(QStringLiteral("ShiftOutBlNo"))),
                   taker);
}

// The update mentions the taker twice, so its kind and number are bound under two names each. The
// order counts: callers pick the first two entries for statements that mention it once.
bills::SqlArgs takerArgs(const QString& takerKind, const QString& takerNo)
{
    return {{QStringLiteral("Kind"), takerKind},
            {QStringLiteral("BlNo"), takerNo},
            {QStringLiteral("Kind2"), takerKind},
            {QStringLiteral("BlNo2"), takerNo}};
}

} // namespace

// All former links go and the pending rows are inserted anew, so repeating the call with the same
// rows gives the same links. A null or inactive `pending` just releases the requisitions.
void WriteRequisitionLinks(TADOConnection& connection, const QString& takerKind, const QString& takerNo, TDataSet* pending)
{
    const bills::SqlArgs taker = takerArgs(takerKind, takerNo);
    // Requisitions that named the taker before are released by the statement below as well.
    bills::execute(connection, QStringLiteral("DELETE FROM TBA019 WHERE ShiftOutBlKindNo = :Kind AND ShiftOutBlNo = :BlNo"),
                   {taker[0], taker[1]});
    if (pending && pending->Active()) {
        // A row still being edited is posted first, so that the clone walked below includes it.
        if (pending->State() == dsEdit || pending->State() == dsInsert) pending->Post();
        TDataSet rows;
        rows.Clone(*pending);
        for (rows.First(); !rows.Eof(); rows.Next())
            bills::execute(connection,
                           QStringLiteral("INSERT INTO TBA019 (BlKindNo, BlNo, TBA010RowMark, ShiftOutBlKindNo, ShiftOutBlNo, "
                                          "ShiftOutBlRowMark, RelevancyNum) VALUES (:RKind, :RNo, :RMark, :Kind, :BlNo, :Mark, :Num)"),
                           {{QStringLiteral("RKind"), rows.FieldByName(QStringLiteral("BlKindNo")).Value()},
                            {QStringLiteral("RNo"), rows.FieldByName(QStringLiteral("BlNo")).Value()},
                            {QStringLiteral("RMark"), rows.FieldByName(QStringLiteral("TBA010RowMark")).Value()},
                            taker[0],
                            taker[1],
                            {QStringLiteral("Mark"), rows.FieldByName(QStringLiteral("ShiftOutBlRowMark")).Value()},
                            {QStringLiteral("Num"), rows.FieldByName(QStringLiteral("RelevancyNum")).Value()}});
    }
    // Has to come last, since the update reads the links just written.
    nameFirstLinks(connection, taker);
}

void KeepRequisitionLinksOf(TADOConnection& connection, const QString& takerKind, const QString& takerNo,
                            const QList<int>& rowMarks)
{
    const bills::SqlArgs taker = takerArgs(takerKind, takerNo);
    bills::SqlArgs args{taker[0], taker[1]};
    QStringList marks;
    // Each row mark gets a parameter of its own: marks 3 and 7 give "NOT IN (:M0,:M1)" with M0 = 3
    // and M1 = 7.
    for (qsizetype i = 0; i < rowMarks.size(); ++i) {
        marks << QStringLiteral(":M%1").arg(i);
        args.emplace_back(QStringLiteral("M%1").arg(i), Variant(rowMarks[i]));
    }
    QString text = QStringLiteral("DELETE FROM TBA019 WHERE ShiftOutBlKindNo = :Kind AND ShiftOutBlNo = :BlNo");
    // NULL NOT IN (...) is not true in SQL, so links without a row mark are named explicitly to be
    // dropped too. With no marks at all the clause is left out and all links of the taker go.
    if (!marks.isEmpty()) text += QStringLiteral(" AND (ShiftOutBlRowMark IS NULL OR ShiftOutBlRowMark NOT IN (%1))").arg(marks.join(u','));
    bills::execute(connection, text, args);
    nameFirstLinks(connection, taker);
}

} // namespace orvia::modules::purchasing
