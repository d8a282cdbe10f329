/*
 * Helpers for lists of message parties and the one shared profile of the operator as sender.
 * Current hands out the same object to every caller, and Load fills it from the login and a single
 * query; Signature then reads what Load stored.
 */
#include "modules/messages/core/InfoRecords.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DataInterface.h"
#include "platform/db/Field.h"

#include <QStringList>

namespace orvia::modules::messages {

QString ManNumbers(const TInfoManList& list)
{
    QStringList out;
    for (const TInfoMan& m : list) out << m.ManNo;
    return out.join(u',');
}

// The pointer leads into the list itself, so changes reach the stored party; adding or removing
// parties can leave it dangling.
TInfoMan* FindMan(TInfoManList& list, const QString& manNo)
{
    for (TInfoMan& m : list)
        if (m.ManNo == manNo) return &m;
    return nullptr;
}

SenderProfile& SenderProfile::Current()
{
    static SenderProfile profile;
    return profile;
}

void SenderProfile::Load(TADOConnection& connection)
{
    // Later calls keep the first result. Loaded is also set when no employee row is found, leaving
    // just the login's number and name.
    if (Loaded) return;
    EmpNo = GetLoginHandlerNo().trimmed();
    EmpNm = GetLoginHandlerNm().trimmed();
    // MIN settles several departments, companies or phones: D01 and D02 give D01.
    auto row = bills::openRows(connection,
                               QStringLiteral("SELECT T1.DeptNo, T2.ComNo, D.DeptNm, C.ComNm, C.ChsCode, "
                                              "(SELECT MIN(M.MessageReg) FROM VAX017_MobileNo M WHERE M.ManNo = E.EmpNo) AS MessageReg "
                                              "FROM TAF074 E LEFT OUTER JOIN (SELECT EmpNo, MIN(DeptNo) AS DeptNo FROM TAF183 WHERE StopUseState = 1 "
                                              "GROUP BY EmpNo) T1 ON T1.EmpNo = E.EmpNo LEFT OUTER JOIN (SELECT EmpNo, MIN(ComNo) AS ComNo FROM TAF182 "
                                              "WHERE Start1State = 1 GROUP BY EmpNo) T2 ON T2.EmpNo = E.EmpNo LEFT OUTER JOIN TAF066 D ON "
                                              "D.DeptNo = T1.DeptNo LEFT OUTER JOIN TAF022 C ON C.ComNo = T2.ComNo WHERE E.EmpNo = :EmpNo"),
                               {{QStringLiteral("EmpNo"), Variant(EmpNo)}});
    if (!row->IsEmpty()) {
        auto text = [&](const char* f) { return row->FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
        DeptNo = text("DeptNo");
        ComNo = text("ComNo");
        DeptNm = text("DeptNm");
        ComNm = text("ComNm");
        // Falls back to the full company name when there is no short one.
        ComShortName = text("ChsCode").isEmpty() ? ComNm : text("ChsCode");
        MobileNo = text("MessageReg");
    }
    Loaded = true;
}

} // namespace orvia::modules::messages
