/*
 * Answers from three fixed lists of bill kinds in which process states a bill can be posted. The
 * yes-or-no check asks the list lookup and compares the state with its result, so a kind moved
 * between the lists changes both answers together.
 */
#include "domain/bills/PostableStates.h"

#include <QStringList>

namespace orvia::domain {

QStringList PostableStates(const QString& BlKindNo)
{
    static const QStringList atRea{
        QStringLiteral("TCA004"),   QStringLiteral("TBC001"),   QStringLiteral("TBC001_2"), QStringLiteral("TBC001_3"),
        QStringLiteral("TBC001_4"), QStringLiteral("TBC003"),   QStringLiteral("TBC003_2"), QStringLiteral("TBC003_3"),
        QStringLiteral("TBC003_4"), QStringLiteral("TBC003_5"), QStringLiteral("TBC028"),   QStringLiteral("TBC028_1"),
        QStringLiteral("TCC026")};
    static const QStringList atEnd{QStringLiteral("TCB001_1"), QStringLiteral("TCB001_2"), QStringLiteral("TCB002_1"),
                                   QStringLiteral("TCB002_2"), QStringLiteral("TCB002_4"), QStringLiteral("TCB005"),
                                   QStringLiteral("TCB005_1")};
    static const QStringList atEndOrMid{QStringLiteral("TCB007_1"), QStringLiteral("TCB007_2"),
                                        QStringLiteral("TCB007_3"), QStringLiteral("TCB007_4"),
                                        QStringLiteral("TCB007_5")};
    if (atRea.contains(BlKindNo)) return {QStringLiteral("REA")};
    if (atEnd.contains(BlKindNo)) return {QStringLiteral("END")};
    // Two states are open to these kinds: TCB007_1 passes at END and at MID.
    if (atEndOrMid.contains(BlKindNo)) return {QStringLiteral("END"), QStringLiteral("MID")};
    return {};
}

bool IsBillStatePostable(const QString& BlKindNo, const QString& BlProcStateNo)
{
    // The state is trimmed here but the kind is not, and both compare with case. An unlisted kind
    // gives an empty list, so no state passes.
    return PostableStates(BlKindNo).contains(BlProcStateNo.trimmed());
}

} // namespace orvia::domain
