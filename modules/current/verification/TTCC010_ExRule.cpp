/*
 * Runs each matching operation as one stored procedure on the connection given to the rule:
 * prepare, set the parameters by name, execute. Lists travel as a single comma-separated string,
 * and the matching itself is left to the server. No exception is caught here, so a failed call
 * reaches the caller, as the confirmation dialog expects.
 */
#include "modules/current/verification/TTCC010_ExRule.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "protocol/TParameters.h"

namespace orvia::modules::current {

namespace {

// Trims the numbers and drops blank ones, so " A1 ", "" and "B2" become "A1,B2". Duplicates stay,
// and a list of blanks gives an empty string.
QString joined(const QStringList& items)
{
    QStringList out;
    for (const QString& i : items)
        if (!i.trimmed().isEmpty()) out << i.trimmed();
    return out.join(u',');
}

} // namespace

QString TTCC010_ExRule::SaveVerify(const QString& moneyVerifyNo, const std::vector<qint64>& entryIds)
{
    QStringList ids;
    // IDs 7 and 9 are sent as "7,9"; no entries give an empty string, which is still passed on.
    for (qint64 id : entryIds) ids << QString::number(id);
    TADOStoredProc proc;
    proc.Prepare(m_connection, QStringLiteral("CA_SaveVerify;1"));
    TParameters& p = proc.Parameters();
    p.ParamByName(QStringLiteral("@MoneyVerifyNo")).SetValue(moneyVerifyNo.trimmed());
    p.ParamByName(QStringLiteral("@IDs")).SetValue(ids.join(u','));
    TvqDM* dm = TvqDM::Instance();
    // Without a data module instance the operator is sent as null.
    p.ParamByName(QStringLiteral("@OperationEmpNo")).SetValue(dm ? Variant(dm->LoginInfo.HandlerNo) : Variant::null());
    proc.ExecProc();
    // The output parameter is filled by the execution, so it is read afterwards; a value that
    // yields no text comes back as an empty string.
    return p.ParamValue(QStringLiteral("@NewMoneyVerifyNo")).toStringOr(QString()).trimmed();
}

void TTCC010_ExRule::ReleaseVerify(const QStringList& moneyVerifyNos)
{
    TADOStoredProc proc;
    proc.Prepare(m_connection, QStringLiteral("CA_ReleaseVerify;1"));
    proc.Parameters().ParamByName(QStringLiteral("@MoneyVerifyNos")).SetValue(joined(moneyVerifyNos));
    proc.ExecProc();
}

// The operation type goes to the server unchanged, with no range check here.
void TTCC010_ExRule::CalcNoVerifySum(const QStringList& moneyVerifyNos, int operationType)
{
    TADOStoredProc proc;
    proc.Prepare(m_connection, QStringLiteral("CA_CalcNoVerifySum;1"));
    proc.Parameters().ParamByName(QStringLiteral("@MoneyVerifyNos")).SetValue(joined(moneyVerifyNos));
    proc.Parameters().ParamByName(QStringLiteral("@OperationType")).SetValue(operationType);
    proc.ExecProc();
}

void TTCC010_ExRule::SetFinished(const QStringList& moneyVerifyNos, bool finished)
{
    TADOStoredProc proc;
    proc.Prepare(m_connection, QStringLiteral("CA_FinishVerify;1"));
    proc.Parameters().ParamByName(QStringLiteral("@MoneyVerifyNos")).SetValue(joined(moneyVerifyNos));
    // The procedure receives the flag as a number, 1 to finish and 0 to reopen.
    proc.Parameters().ParamByName(QStringLiteral("@Finish")).SetValue(finished ? 1 : 0);
    proc.ExecProc();
}

int TTCC010_ExRule::AutoVerify(int verifyType)
{
    TADOStoredProc proc;
    proc.Prepare(m_connection, QStringLiteral("CAAutoVerify;1"));
    TvqDM* dm = TvqDM::Instance();
    proc.Parameters().ParamByName(QStringLiteral("@OperationEmpNo")).SetValue(dm ? Variant(dm->LoginInfo.HandlerNo) : Variant::null());
    proc.Parameters().ParamByName(QStringLiteral("@VerifyType")).SetValue(verifyType);
    proc.ExecProc();
    // The group count is an output of the procedure and is read only after it has run.
    return proc.Parameters().ParamValue(QStringLiteral("@GroupCount")).toInt();
}

} // namespace orvia::modules::current
