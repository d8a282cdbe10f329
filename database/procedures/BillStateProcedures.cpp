// "GetBlStateData": who approves each of the listed bills of a kind now.
//
// The bills are named as a comma list of numbers, each a value of the read;
// a query text for the bills, or a condition text to narrow them, is refused:
// a client's text never becomes a statement of the server.

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QHash>
#include <QSet>

namespace orvia::procedures {

namespace {

// The numbers of the list, each once, in their order ("'A'" counts as "A").
QStringList billNumbers(const QString& list)
{
    QStringList out;
    QSet<QString> seen;
    for (QString n : list.split(u',', Qt::SkipEmptyParts)) {
        n = sql::literalText(n.trimmed());
        if (!n.isEmpty() && !seen.contains(n)) {
            seen.insert(n);
            out << n;
        }
    }
    return out;
}

std::unique_ptr<db::Cursor> billStates(const ProcedureCall& call)
{
    requireClientLogin(call);
    if (intParam(call, "@IfBlNoList") != 1 || !textParam(call, "@aExpandSQLStr").trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("单据状态只按单据号列表读取，不执行传入的查询语句"));
    const QString kind = textParam(call, "@aBlKindNo").trimmed();
    const QStringList bills = billNumbers(textParam(call, "@aBlNoSQL"));
    auto out = std::make_unique<RowsCursor>(
        std::vector<db::ColumnInfo>{column("BlNo", ftString, 30), column("ExamineEmp", ftString, 500)});
    call.setReturnValue(0);
    if (bills.isEmpty()) return out;

    // The approvers of the step each bill waits at, by name (by number when
    // the employee has no name), each once; the numbers read a batch at a time.
    QHash<QString, QStringList> names;
    constexpr qsizetype Batch = 500;
    for (qsizetype from = 0; from < bills.size(); from += Batch) {
        std::vector<Variant> args{Variant(kind)};
        QStringList marks;
        for (const QString& b : bills.mid(from, Batch)) {
            marks << QStringLiteral("?");
            args.emplace_back(b);
        }
        auto rows = ProcSql(call.connection())
                        .open(QStringLiteral("SELECT S.BlNo, E.EmpNm, A.ExamineManNo FROM TAW021 S "
                                             "JOIN TAW022 A ON A.ListNo = S.ListNo LEFT JOIN TAF074 E ON E.EmpNo = A.ExamineManNo "
                                             "WHERE S.BlKindNo = ? AND S.DealWithExamineMark = 1 AND S.AlreadyExamineMark = 0 "
                                             "AND S.BlNo IN (%1) ORDER BY S.BlNo, A.ExamineManNo")
                                  .arg(marks.join(u',')),
                              args);
        while (rows->next()) {
            QString name = rows->isNull(1) ? QString() : rows->getString(1).trimmed();
            if (name.isEmpty() && !rows->isNull(2)) name = rows->getString(2).trimmed();
            QStringList& list = names[rows->getString(0).trimmed()];
            if (!name.isEmpty() && !list.contains(name)) list << name;
        }
    }
    for (const QString& b : bills) out->addRow({Variant(b), Variant(names.value(b).join(u','))});
    return out;
}

} // namespace

std::vector<ProcedureDefinition> billStateProcedures()
{
    return {{QStringLiteral("GetBlStateData"),
             {returnValue(), input("@aExpandSQLStr", ftString, 4000), input("@aBlKindNo", ftString, 30),
              input("@aBlNoSQL", ftString, 8000), input("@IfBlNoList", ftInteger)},
             billStates}};
}

} // namespace orvia::procedures
