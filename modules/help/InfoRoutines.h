#pragma once
// The operator's marks in the help, written by the data server for the
// session's login: notices read, must-know documents known, learning items hidden.

#include <QString>
#include <QStringList>

namespace orvia {
class TADOConnection;
}

namespace orvia::help {

// Marks the notices read; false for none (no numbers).
bool MarkInfoRead(TADOConnection& connection, const QStringList& infoNos);

enum TGuideMark { gmKnownDocument = 1, gmHiddenLearningItem = 2 };
void SetGuideMark(TADOConnection& connection, TGuideMark type, const QString& proceedingNo, bool marked);

} // namespace orvia::help
