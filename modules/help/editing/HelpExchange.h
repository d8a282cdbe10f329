#pragma once
// The help editor's exchange files: "导出" writes the chosen help rows of a
// window, with their dictionary texts, in the statement text other
// installations read; "导入" hands such a file to the data server, which
// applies it as data ("ImportHelpScript;1") under the help-editing right.

#include <QString>
#include <QStringList>

namespace orvia {
class TADOConnection;
}

namespace orvia::help {

// One exported help row and, when it is linked, its dictionary text.
struct ExportedHelpRow {
    QString formsNo, cls, helpName, helpPhraseNo, formsName;
    int listSn = 0;
    QString phraseName, phraseText, sysName; // of the linked text
};

// The file's lines for the rows, in their order.
QStringList HelpScriptLines(const QList<ExportedHelpRow>& rows);
// The rows of the key and class with the texts they link to, by their ID.
QList<ExportedHelpRow> ReadExportedRows(TADOConnection& connection, const QString& formsNo, const QString& cls, const QStringList& ids);
// "OK" when the server applied the file, else the line it refused; raises
// what the server raised (no right).
QString ImportHelpScript(TADOConnection& connection, const QString& text);

} // namespace orvia::help
