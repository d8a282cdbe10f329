#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillProcedures.h"
#include "domain/bills/StockInSources.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/ProcedureSupport.h"

#include <QStringList>

namespace orvia::procedures {

namespace {

// Where the stock bills of one direction live: stock in ("TBC013", lines in
// TBC014) and stock out ("TBC015", lines in TBC016), and the view of the
// source lines with what is still to be moved.
struct StockSide {
    QString kind, master, lines, pending, left;
};

const StockSide& side(bool in)
{
    static const StockSide stockIn{QStringLiteral("TBC013"), QStringLiteral("TBC013"), QStringLiteral("TBC014"),
                                   QStringLiteral("VBC013_05"), QStringLiteral("UnInNum")};
    static const StockSide stockOut{QStringLiteral("TBC015"), QStringLiteral("TBC015"), QStringLiteral("TBC016"),
                                    QStringLiteral("VBC015_05"), QStringLiteral("UnOutNum")};
    return in ? stockIn : stockOut;
}

// A list of bill numbers as callers write it: each in single quotes, comma-separated.
QStringList numbersOf(const QString& list)
{
    QStringList out;
    for (QString no : list.split(u',', Qt::SkipEmptyParts)) {
        no = no.trimmed();
        if (no.size() >= 2 && no.startsWith(u'\'') && no.endsWith(u'\'')) no = no.mid(1, no.size() - 2);
        if (!no.trimmed().isEmpty()) out << no.trimmed();
    }
    return out;
}

// A stock bill's line takes its quantity from (or, negative, gives it back to) its
// upstream line, within the line's own quantity, as a saved stock-in or stock-out does.
void shiftStocked(ProcSql& sql, bool in, const QString& kind, const QString& no, const Variant& rowMark, double quantity)
{
    if (!in && bills::IsUncountedStockOutKind(kind)) return;
    const bills::StockInSource source = in ? bills::StockInSourceOf(kind) : bills::StockOutSourceOf(kind);
    // An account set without the upstream kind's line table (transfers, production) keeps no count of it.
    if (!source.known() || !hasOwnTable(sql.connection(), source.lineTable)) return;
    ShiftQuantity shift;
    shift.sourceTable = source.lineTable;
    shift.sourceKind = kind;
    shift.sourceNo = no;
    shift.rowMark = rowMark;
    shift.addupField = source.addupField;
    shift.quantity = quantity;
    shift.limitField = source.numField;
    applyShiftQuantity(sql.connection(), shift);
}

// Makes one stock bill from the lines of the source bill that still have a
// quantity to move, each line carrying that quantity; false when none has.
// A stock-in takes what it carries from its upstream lines and has the kind's
// first operation type, so that it is pending no more and can be confirmed.
bool convert(ProcSql& sql, bool in, const QString& kind, const QString& no, const QString& handler, const Variant& when)
{
    const StockSide& s = side(in);
    Variant type = Variant::null();
    if (auto t = sql.scalar(QStringLiteral("SELECT TOP 1 OperationTypeNo FROM TAF080 WHERE BlKindNo = ? AND StopUseState = 1 "
                                           "ORDER BY OperationTypeCode, OperationTypeNo"),
                            {s.kind}))
        type = *t;
    auto lines = sql.open(QStringLiteral("SELECT ComNo, DepotNo, RowMark, PrdWithinNo, %1 FROM %2 "
                                         "WHERE BlKindNo = ? AND BlNo = ? AND %1 > 0 ORDER BY RowNo")
                              .arg(s.left, s.pending),
                          {kind, no});
    QString number;
    int rowNo = 0;
    while (lines->next()) {
        if (number.isEmpty()) {
            number = drawBillNumbers(sql.connection(), s.kind, 1).first();
            sql.execute(QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DepotNo, RecManNo, "
                                       "ShiftToBlKindNo, ShiftToBN, BlProcStateNo, BlActStateNo, OperationTypeNo) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'REA', 'Active', ?)")
                            .arg(s.master),
                        {s.kind, number, when, when, lines->value(0), lines->value(1), handler, kind, no, type});
            // A stock-out takes the rest of its header from the source bill as the pending view shows it.
            if (!in)
                sql.execute(QStringLiteral("UPDATE TBC015 SET DeptNo = (SELECT V.DeptNo FROM VBC015_04 V WHERE V.BlKindNo = ? AND V.BlNo = ?), "
                                           "EmpNo = (SELECT V.EmpNo FROM VBC015_04 V WHERE V.BlKindNo = ? AND V.BlNo = ?), "
                                           "SquareManTypeNo = (SELECT V.SquareManTypeNo FROM VBC015_04 V WHERE V.BlKindNo = ? AND V.BlNo = ?), "
                                           "CAUnitNo = (SELECT V.CAUnitNo FROM VBC015_04 V WHERE V.BlKindNo = ? AND V.BlNo = ?), "
                                           "ContractNo = (SELECT V.ContractNo FROM VBC015_04 V WHERE V.BlKindNo = ? AND V.BlNo = ?), "
                                           "Batch = (SELECT V.Batch FROM VBC015_04 V WHERE V.BlKindNo = ? AND V.BlNo = ?), "
                                           "Memo = (SELECT V.Memo FROM VBC015_04 V WHERE V.BlKindNo = ? AND V.BlNo = ?) "
                                           "WHERE BlKindNo = 'TBC015' AND BlNo = ?"),
                            {kind, no, kind, no, kind, no, kind, no, kind, no, kind, no, kind, no, number});
        }
        ++rowNo;
        sql.execute(QStringLiteral("INSERT INTO %1 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, ShiftToBlKindNo, "
                                   "ShiftToBN, ShiftToBlRowMark) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(s.lines),
                    {s.kind, number, rowNo, rowNo, lines->value(3), lines->value(4), kind, no, lines->value(2)});
        shiftStocked(sql, in, kind, no, lines->value(2), lines->value(4).toDouble());
    }
    if (!in && !number.isEmpty())
        sql.execute(QStringLiteral("UPDATE TBC016 SET MainMeasUnitNo = (SELECT P.MainMeasUnitNo FROM TAF068 P WHERE P.PrdWithinNo = TBC016.PrdWithinNo) "
                                   "WHERE BlKindNo = 'TBC015' AND BlNo = ?"),
                    {number});
    return !number.isEmpty();
}

// The stock bills made from a source bill (only the listed ones when a list
// is given), and which of them are affirmed.
struct MadeBills {
    QStringList all, affirmed;
};

MadeBills madeFrom(ProcSql& sql, bool in, const QString& kind, const QString& no, const QStringList& listed)
{
    MadeBills m;
    auto rows = sql.open(QStringLiteral("SELECT BlNo, AffirmManNo FROM %1 WHERE ShiftToBlKindNo = ? AND ShiftToBN = ? "
                                        "ORDER BY BlNo")
                             .arg(side(in).master),
                         {kind, no});
    while (rows->next()) {
        const QString bill = rows->getString(0);
        if (!listed.isEmpty() && !listed.contains(bill)) continue;
        m.all << bill;
        if (!rows->isNull(1) && !rows->getString(1).trimmed().isEmpty()) m.affirmed << bill;
    }
    return m;
}

void remove(ProcSql& sql, bool in, const QStringList& bills)
{
    const StockSide& s = side(in);
    for (const QString& bill : bills) {
        // A stock bill gives its upstream lines back what it took.
        {
            auto taken = sql.open(QStringLiteral("SELECT ShiftToBlKindNo, ShiftToBN, ShiftToBlRowMark, Num FROM %1 WHERE BlKindNo = ? AND BlNo = ?")
                                      .arg(s.lines),
                                  {s.kind, bill});
            while (taken->next())
                if (!taken->isNull(1)) shiftStocked(sql, in, taken->getString(0), taken->getString(1), taken->value(2), -taken->getDouble(3));
        }
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE BlKindNo = ? AND BlNo = ?").arg(s.lines), {s.kind, bill});
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE BlKindNo = ? AND BlNo = ?").arg(s.master), {s.kind, bill});
    }
}

ProcedureDefinition convertProcedure(bool in)
{
    return {in ? QStringLiteral("RBC013_BillConvert") : QStringLiteral("RBC015_BillConvert"),
            {returnValue(), input("@SourceBlKindNo", ftString, 30), input("@SourceBlNo", ftString, 30),
             input("@HandlerNo", ftString, 30), input("@OperTime", ftDateTime)},
            forLoggedInOperator(OperatorParam::HandlerNo, "@HandlerNo", [in](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                ProcSql sql(call.connection());
                const bool made = convert(sql, in, textParam(call, "@SourceBlKindNo").trimmed(),
                                          textParam(call, "@SourceBlNo").trimmed(), textParam(call, "@HandlerNo"),
                                          call.param(QStringLiteral("@OperTime")).value);
                call.setReturnValue(made ? 0 : 1);
                return nullptr;
            })};
}

// Deletes the listed stock bills made from the source (all of them for an
// empty list); answers 1 and deletes nothing when one of them is affirmed.
ProcedureDefinition deleteProcedure(bool in)
{
    return {in ? QStringLiteral("RBC013_BillDelete") : QStringLiteral("RBC015_BillDelete"),
            {returnValue(), input("@SourceBlKindNo", ftString, 30), input("@SourceBlNo", ftString, 30),
             input("@BlNoList", ftString, 4000)},
            [in](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                requireClientLogin(call);
                ProcSql sql(call.connection());
                const MadeBills m = madeFrom(sql, in, textParam(call, "@SourceBlKindNo").trimmed(),
                                             textParam(call, "@SourceBlNo").trimmed(), numbersOf(textParam(call, "@BlNoList")));
                if (!m.affirmed.isEmpty()) {
                    call.setReturnValue(1);
                    return nullptr;
                }
                remove(sql, in, m.all);
                call.setReturnValue(0);
                return nullptr;
            }};
}

// Each listed bill is stocked in and out at once: a stock-in of what it still
// has to take in and a stock-out of what it still has to give out. A bill
// with neither is named in @ErrorMes and the call answers 1.
ProcedureDefinition outInConvert()
{
    return {QStringLiteral("OutIn_BillConvert"),
            {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNoList", ftString, 4000),
             input("@HandlerNo", ftString, 30), input("@OperTime", ftDateTime), output("@ErrorMes", ftString, 4000)},
            forLoggedInOperator(OperatorParam::HandlerNo, "@HandlerNo", [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                ProcSql sql(call.connection());
                const QString kind = textParam(call, "@BlKindNo").trimmed();
                const QString handler = textParam(call, "@HandlerNo");
                const Variant when = call.param(QStringLiteral("@OperTime")).value;
                QStringList idle;
                for (const QString& no : numbersOf(textParam(call, "@BlNoList"))) {
                    const bool in = convert(sql, true, kind, no, handler, when);
                    const bool out = convert(sql, false, kind, no, handler, when);
                    if (!in && !out) idle << no;
                }
                call.param(QStringLiteral("@ErrorMes")).value =
                    idle.isEmpty() ? QString() : QStringLiteral("单据%1没有需要出入库的商品。").arg(idle.join(u','));
                call.setReturnValue(idle.isEmpty() ? 0 : 1);
                return nullptr;
            })};
}

// Deletes the stock-in bills of one source and the stock-out bills of
// another; when any of them is affirmed nothing is deleted, the affirmed ones
// are named in the two outputs and the call answers 1.
ProcedureDefinition outInDelete()
{
    return {QStringLiteral("OutIn_BillDelete"),
            {returnValue(), input("@InBlKindNo", ftString, 30), input("@InBlNo", ftString, 30),
             input("@OutBlKindNo", ftString, 30), input("@OutBlNo", ftString, 30), output("@InAffirmed", ftString, 4000),
             output("@OutAffirmed", ftString, 4000)},
            [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                requireClientLogin(call);
                ProcSql sql(call.connection());
                const MadeBills in = madeFrom(sql, true, textParam(call, "@InBlKindNo").trimmed(),
                                              textParam(call, "@InBlNo").trimmed(), {});
                const MadeBills out = madeFrom(sql, false, textParam(call, "@OutBlKindNo").trimmed(),
                                               textParam(call, "@OutBlNo").trimmed(), {});
                call.param(QStringLiteral("@InAffirmed")).value = in.affirmed.join(u',');
                call.param(QStringLiteral("@OutAffirmed")).value = out.affirmed.join(u',');
                if (!in.affirmed.isEmpty() || !out.affirmed.isEmpty()) {
                    call.setReturnValue(1);
                    return nullptr;
                }
                remove(sql, true, in.all);
                remove(sql, false, out.all);
                call.setReturnValue(0);
                return nullptr;
            }};
}

} // namespace

std::vector<ProcedureDefinition> stockBillProcedures()
{
    std::vector<ProcedureDefinition> out;
    for (bool in : {true, false}) {
        out.push_back(convertProcedure(in));
        out.push_back(deleteProcedure(in));
    }
    out.push_back(outInConvert());
    out.push_back(outInDelete());
    return out;
}

} // namespace orvia::procedures
