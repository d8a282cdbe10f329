/*
 * Produces numbers by running a numbering procedure through one stored procedure object that the
 * instance owns, or makes a GUID locally. Kind decides the procedure, the type of its output and
 * the type of the result. Calls to the server go through run, which rebuilds the parameter list
 * because the same object serves different procedures.
 */
#include "framework/data/bills/TBillNumber.h"

#include <QUuid>

#include <cstdint>
#include <stdexcept>

namespace orvia {

TBillNumber::TBillNumber(TADOConnection* connection, const QString& key, uint8_t kind, int32_t reserved)
    : Reserved(reserved), Key(key), Kind(kind), Proc(std::make_unique<TADOStoredProc>())
{
    Proc->SetConnection(connection);
}

TBillNumber::~TBillNumber() = default;

Variant TBillNumber::run(const QString& procedure, const QString& inputName, int count, const QString& outputName)
{
    if (Kind == 1 || Kind == 2) Proc->Close();
    Proc->SetProcedureName(procedure);
    // Declared here, as the numbering procedures take them, so that no request
    // asks the server for them.
    TParameters& p = Proc->Parameters();
    p.Clear();
    p.CreateParameter(QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, Variant::null());
    p.CreateParameter(inputName, ftString, pdInput, 0, Variant(Key));
    // The output type must suit the procedure: an integer for the sequence kinds, text for bill
    // numbers.
    p.CreateParameter(outputName, Kind == 1 || Kind == 2 ? ftInteger : ftString, pdOutput, 0, Variant::null());
    if (count >= 0) p.CreateParameter(QStringLiteral("@Num"), ftInteger, pdInput, 0, Variant(count));
    Proc->ExecProc();
    return Proc->Parameters().ParamByName(outputName).Value;
}

void TBillNumber::GetNewBillNo(Variant& result)
{
    result = QString();
    if (Kind == 0)
        result = run(QStringLiteral("GetBillNoForNew"), QStringLiteral("@BLTYSN"), -1, QStringLiteral("@BLNO"));
    else if (Kind == 1)
        result = 0;
}

// The result is reset first, so an unknown Kind gives empty text. The count matters for kind 0
// alone; kinds 1 and 2 pass -1 and draw a single value.
void TBillNumber::GetSaveBillNo(int count, Variant& result)
{
    result = QString();
    switch (Kind) {
    case 0:
        result = run(QStringLiteral("GetBillNoForSave"), QStringLiteral("@BLTYSN"), count, QStringLiteral("@BLNO"));
        break;
    case 1:
        result = 0;
        result = run(QStringLiteral("GetIncNumber"), QStringLiteral("@Key"), -1, QStringLiteral("@value"));
        break;
    case 2:
        result = run(QStringLiteral("GetIncNumber"), QStringLiteral("@Key"), -1, QStringLiteral("@value")).toString();
        break;
    case 3:
        result = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        break;
    default:
        break;
    }
}

std::vector<Variant> TBillNumber::DrawSequence(int count)
{
    if (Kind != 1 && Kind != 2) throw std::logic_error("DrawSequence: not a sequence kind");
    // Returns before the call, so a count of zero or less uses up no sequence values.
    if (count < 1) return {};
    // The procedure's output is taken as the last value of the block, and the values before it are
    // counted back: with a count of 3 and an output of 12 the result is 10, 11 and 12.
    const int64_t last = run(QStringLiteral("GetIncNumber"), QStringLiteral("@Key"), count, QStringLiteral("@value")).toInt64();
    std::vector<Variant> out;
    out.reserve(size_t(count));
    // For kind 1, values up to INT32_MAX are stored as int and larger ones stay 64 bits wide; kind
    // 2 turns them into text.
    for (int64_t v = last - count + 1; v <= last; ++v) out.push_back(Kind == 2 ? Variant(QString::number(v)) : v <= INT32_MAX ? Variant(int(v)) : Variant(v));
    return out;
}

} // namespace orvia
