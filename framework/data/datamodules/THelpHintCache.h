#pragma once
// The help texts of the names a window's controls show, as the hover hints
// ask for them: each (help key, name) read from VAF301 once per run and kept.
// A name with a help row but no text keeps its empty text; a name with no
// row (or a null text) is asked for again on the next hover, so help written
// meanwhile appears.

#include <QHash>
#include <QString>

namespace orvia {

class TADOConnection;

class THelpHintCache {
public:
    explicit THelpHintCache(TADOConnection& connection) : m_connection(connection) {}

    // "<name>:\r<text>" for a name with a text, empty otherwise.
    QString HintText(const QString& formsNo, const QString& helpName);
    int DatabaseReads() const { return m_reads; }

private:
    TADOConnection& m_connection;
    QHash<QString, QString> m_texts; // by formsNo + '\x1f' + helpName
    int m_reads = 0;
};

} // namespace orvia
