// "GetFlowLine": the operation nodes of the objects a business flow shows,
// one row per operation of each listed object (TAS053), for the flow chart.
// Their places and the lines between them come from the flow's stored
// drawing, so every node starts without a place (0, 0) and without
// predecessors.

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

namespace {

std::unique_ptr<db::Cursor> flowLines(const ProcedureCall& call)
{
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("GroupNo", ftString, 20), column("ID", ftString, 50), column("PID", ftString, 500), column("Name", ftString, 40),
        column("IFV", ftString, 1), column("XPos", ftInteger), column("YPos", ftInteger), column("StopUseState", ftBoolean)});
    call.setReturnValue(0);
    // The list holds object numbers; anything else in it names no object.
    std::vector<Variant> objects;
    QStringList marks;
    for (const QString& item : textParam(call, "@ObjectNos").split(u',', Qt::SkipEmptyParts)) {
        bool number = false;
        const int objectNo = item.trimmed().toInt(&number);
        if (!number || objectNo < 1) continue;
        objects.emplace_back(objectNo);
        marks << QStringLiteral("?");
    }
    if (objects.empty()) return out;
    auto rows = ProcSql(call.connection())
                    .open(QStringLiteral("SELECT ObjectNo, HandleNo, HandleName FROM TAS053 WHERE ObjectNo IN (%1) "
                                         "AND HandleNo IS NOT NULL ORDER BY ObjectNo, ID")
                              .arg(marks.join(u',')),
                          objects);
    while (rows->next()) {
        const QString object = QString::number(rows->getInt64(0));
        const QString handle = rows->getString(1).trimmed();
        out->addRow({Variant(object), Variant(object + u'_' + handle), Variant(QString()),
                     Variant(rows->isNull(2) ? QString() : rows->getString(2).trimmed()), Variant(QStringLiteral("0")),
                     Variant(0), Variant(0), Variant(true)});
    }
    return out;
}

} // namespace

std::vector<ProcedureDefinition> flowProcedures()
{
    return {{QStringLiteral("GetFlowLine"), {returnValue(), input("@ObjectNos", ftString, 4000)}, flowLines}};
}

} // namespace orvia::procedures
