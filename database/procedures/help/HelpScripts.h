#pragma once
// Help exchange files between account sets: the help editor's export writes,
// per help row, a delete and an insert of the row in TAF301 and, for a row
// with a dictionary text, a delete and an insert of that text in TAF302.
// Other installations read the same text, so it stays SQL in form; but it is
// never run as SQL here. "ImportHelpScript" reads it as data: only those four
// statement shapes, their values taken as parameters and applied in one
// transaction under the help-editing right. Anything else refuses the whole
// file, and nothing is written.

#include "database/procedures/ProcedureRegistry.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia::procedures {

struct HelpScriptStatement {
    enum Kind { DeleteItem, InsertItem, DeleteText, InsertText };
    Kind kind;
    QStringList values; // as the statement gives them, in its order
    int line = 0;       // where it starts, from 1
};

struct HelpScript {
    std::vector<HelpScriptStatement> statements;
    // The first line that is none of the four shapes (empty when all are); its number in `refusedLine`.
    QString refused;
    int refusedLine = 0;
};

HelpScript readHelpScript(const QString& text);

// "ImportHelpScript": @Script the file's text; answers one row, "OK" or
// the line refused (nothing is then written). Without the help-editing
// right the call raises.
std::vector<ProcedureDefinition> helpScriptProcedures();

} // namespace orvia::procedures
