#pragma once
// The update queue of a connection: what a transaction has done, held until
// the outermost commit sends it as one "BatchDataSet.UpData" request.

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace orvia {

class TADOCommand;
class TADOConnection;
class TCustomADODataSet;

// One queued update.
struct TDataSetInfoEx {
    bool TakenBeforeClose = false;
    // '0' a recordset with its pending changes, '1' a command, '2' a stored procedure.
    char Kind = '0';
    // '1' gives the answer back to DataSet, '0' does not (see protocol/BatchFlags.h).
    char ApplyFlag = '0';
    TCustomADODataSet* DataSet = nullptr;
    QByteArray Content;    // the saved recordset, the command text or the procedure name
    QByteArray ParamsText; // the parameter list text at queuing (commands and procedures)
    QString CommandText;   // the component's text at queuing

    void SetDataSet(TCustomADODataSet* ds)
    {
        DataSet = ds;
        ApplyFlag = ds ? '1' : '0';
    }
};

class TBatchUpDataObject {
public:
    // Captures the component as it is now.
    void Add(TADOCommand& command);
    // A stored procedure becomes a call entry, any other dataset a snapshot of its rows.
    void Add(TCustomADODataSet& dataSet);
    // Before a post inside a transaction: removes the dataset's snapshots of the
    // same command text not taken before a close (the new one contains them).
    void DropSnapshots(TCustomADODataSet& dataSet);
    void MarkClosed(TCustomADODataSet& dataSet);
    // The entries stay and are sent, but nothing goes back to the dataset.
    void Detach(TCustomADODataSet& dataSet);
    // Sends every entry in one request when there are any, gives the answers
    // back, and empties the queue whether that succeeds or not.
    void Send(TADOConnection& connection);
    void Clear() { m_entries.clear(); }

    int Count() const { return int(m_entries.size()); }
    const TDataSetInfoEx& Entry(int i) const { return *m_entries.at(size_t(i)); }

private:
    void giveBack(TADOConnection& connection);

    std::vector<std::unique_ptr<TDataSetInfoEx>> m_entries;
    // The last command text queued and its encoding.
    QString m_lastText;
    QByteArray m_lastGbk;
};

} // namespace orvia
