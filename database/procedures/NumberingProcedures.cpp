#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {
constexpr int MaxSequenceValuesPerCall = 100000;
}

std::vector<ProcedureDefinition> numberingProcedures()
{
    std::vector<ProcedureDefinition> out;

    // The number a new bill of the kind would get; nothing is drawn.
    out.push_back({QStringLiteral("GetBillNoForNew"),
                   {returnValue(), input("@BLTYSN", ftString, 30), output("@BLNO", ftString, 50)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       call.param(QStringLiteral("@BLNO")).value =
                           nextBillNumber(call.connection(), textParam(call, "@BLTYSN"));
                       call.setReturnValue(0);
                       return nullptr;
                   }});

    // "@Num" numbers of the kind, drawn at once; several as a comma list in order.
    // Drawn for the save that follows: a power cut before that save is flushed
    // may give the same numbers again, never a number of a stored bill.
    out.push_back({QStringLiteral("GetBillNoForSave"),
                   {returnValue(), input("@BLTYSN", ftString, 30), output("@BLNO", ftString, 8000),
                    input("@Num", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const Variant& num = call.param(QStringLiteral("@Num")).value;
                       const int count = num.isEmpty() ? 1 : intParam(call, "@Num");
                       call.param(QStringLiteral("@BLNO")).value =
                           drawBillNumbers(call.connection(), textParam(call, "@BLTYSN"), count).join(u',');
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.back().flushedWithItsUse = true;
    out.back().confinedToItsTransaction = true;

    // The next value of a named sequence; with "@Num", that many values at once
    // and the last of them returned (the values run up to it).
    out.push_back({QStringLiteral("GetIncNumber"),
                   {returnValue(), input("@Key", ftString, 100), output("@value", ftInteger), input("@Num", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const QString key = textParam(call, "@Key").trimmed();
                       if (key.isEmpty()) throw EDatabaseError(QStringLiteral("取序号时没有给出序号名称"));
                       const Variant& num = call.param(QStringLiteral("@Num")).value;
                       const int count = num.isEmpty() ? 1 : intParam(call, "@Num");
                       if (count < 1 || count > MaxSequenceValuesPerCall)
                           throw EDatabaseError(QStringLiteral("一次取序号的个数（%1）无效").arg(count));
                       const int64_t value = drawCounter(call.connection(), QStringLiteral("inc|") + key.toLower(), count);
                       call.param(QStringLiteral("@value")).value =
                           value <= INT32_MAX ? Variant(int(value)) : Variant(value);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // A client draws numbers of, and approves, only the kinds its operator holds a right on (or,
    // for a paired bill, on the kind whose save writes it).
    requireRightOnKindOfEach(out, PairedSource::Counts);
    return out;
}

} // namespace orvia::procedures
