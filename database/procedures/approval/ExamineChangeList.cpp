/*
 * Lists a kind's change types and expands one type into the fields it may change. The expansion
 * reads the type's rows from TAW032, runs each row's query for the bill, and matches the row's
 * comma list of field names against the columns that come back. Nothing is written here, and a
 * missing field ends the build with an exception.
 */
#include "database/procedures/approval/ExamineChange.h"

#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::approval {

using procedures::ProcSql;

std::unique_ptr<db::Cursor> OpenChangeTypes(const QString& kind, db::Connection& connection)
{
    return ProcSql(connection).open(
        QStringLiteral("SELECT ExamineChangeTypeName, ExamineChangeTypeNo FROM TAW032 WHERE BlKindNo = ? ORDER BY ID"), {kind});
}

ExamineChangeList BuildChangeList(const QString& kind, const QString& billNo, const QString& changeTypeNo,
                                  db::Connection& connection)
{
    struct ChangeType { QString query, fields, view; };
    std::vector<ChangeType> types;
    {
        auto rows = ProcSql(connection).open(
            QStringLiteral("SELECT ExamineChangePrimalSQL, ExamineChangeFieldList, chsviewname FROM TAW032 WHERE "
                           "BlKindNo = ? AND ExamineChangeTypeNo = ? ORDER BY ID"),
            {kind, changeTypeNo});
        while (rows->next())
            types.push_back({rows->getString(0), rows->getString(1), rows->isNull(2) ? QString() : rows->getString(2)});
    }
    ExamineChangeList list;
    for (const ChangeType& type : types) {
        // The bill number goes in as a bound value wherever the query names it.
        std::vector<Variant> args(size_t(type.query.count(QStringLiteral("%2"))), Variant(billNo));
        // A query that names %2 twice becomes text with two "?" marks, matching the two copies of
        // the bill number in args.
        QString text = type.query;
        text.replace(QStringLiteral("%2"), QStringLiteral("?"));
        auto current = ProcSql(connection).open(text, std::span<const Variant>(args.data(), args.size()));
        // Just the first row counts. Without one the fields are still listed, with empty current
        // values, since the column names come from the cursor and not from a row.
        const bool hasRow = current->next();
        for (const QString& raw : type.fields.split(u',', Qt::SkipEmptyParts)) {
            const QString field = raw.trimmed();
            int column = -1;
            for (int i = 0; i < current->columnCount(); ++i)
                if (current->column(i).name.compare(field, Qt::CaseInsensitive) == 0) column = i;
            if (column < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(field));
            auto name = ProcSql(connection).scalar(
                QStringLiteral("SELECT FieldChsName FROM TAS005 WHERE ViewName = ? AND FieldName = ?"), {type.view, field});
            ExamineChangeRow row;
            row.fieldName = field;
            // A field without an entry in TAS005 stays in the list with an empty display name.
            row.displayName = name && !name->isEmpty() ? name->toString() : QString();
            row.primalValue = hasRow && !current->isNull(column) ? current->getString(column) : QString();
            list.push_back(row);
        }
    }
    return list;
}

} // namespace orvia::approval
