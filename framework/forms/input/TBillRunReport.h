#pragma once
// What a run over several bills tells the operator. The run goes on past a
// failing bill and reports once at the end: a one-bill run shows that bill's
// failure; a run over several bills shows the counts of chosen, done and
// failed bills, then one numbered line per failure.

#include <QString>
#include <QStringList>

namespace orvia {

// The phrase with its "%s" and "%d" filled in order by the arguments.
QString FormatPhrase(const QString& phrase, const QStringList& args);
// Appends the key to a list of quoted keys ('B1','B2'), its quotes doubled.
void AppendQuotedKey(QString& list, const QString& key);
// The keys of a comma list, blanks trimmed and quotes taken off.
QStringList SplitKeys(const QString& list);

class TBillRunReport {
public:
    struct Phrases {
        QString single;  // a one-bill run's failure ("%s" the bill)
        QString header;  // the head of the failure lines of a run over several bills
        QString line;    // one failure line ("%d" its number, "%s" the bill)
        QString summary; // the counts ("%d" chosen, done, failed)
    };
    TBillRunReport(const QStringList& bills, Phrases phrases);

    void Fail(const QString& billNo, const QString& error);
    int Chosen() const { return int(m_bills.size()); }
    int Failures() const { return m_failures; }
    int Succeeded() const { return Chosen() - m_failures; }
    bool IsMultiBill() const { return m_bills.size() > 1; }
    // Empty when nothing failed.
    QString Text() const;

private:
    QStringList m_bills;
    Phrases m_phrases;
    int m_failures = 0;
    QString m_lines;
};

} // namespace orvia
