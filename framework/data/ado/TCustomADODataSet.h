#pragma once
// The dataset components of the modules: TADODataSet (a command text with
// parameters), TADOQuery (SQL lines) and TADOStoredProc (a procedure with its
// parameters). Their rows come from the executor as a saved recordset and are
// edited in memory; edits go back as a snapshot of the whole recordset with
// its pending changes, at each post (a dataset whose lock type is
// ltOptimistic at its first open) or at UpdateBatch (any other). Inside a
// transaction the snapshots wait in the connection's queue.

#include "framework/data/ado/TADOConnection.h"
#include "protocol/TParameters.h"
#include "platform/db/DataSet.h"

#include <QStringList>

namespace orvia {

class TCustomADODataSet : public TDataSet, public ConnectionClient {
public:
    TCustomADODataSet();
    ~TCustomADODataSet() override;

    TADOConnection* Connection() const { return m_connection; }
    // An open dataset stays open on the rows it holds.
    virtual void SetConnection(TADOConnection* connection);

    const QString& CommandText() const { return m_commandText; }
    // Nothing happens for the text it already has; the dataset must be closed.
    virtual void SetCommandText(const QString& text);
    bool ParamCheck = true;
    TParameters& Parameters() { return m_params; }
    // The text requests carry (":name" marks turned into "?").
    const QString& SentText() const { return m_sentText; }

    // 3: every post sends at once; any other value: changes wait for UpdateBatch.
    uint8_t RemoteUpdateMode() const { return m_remoteUpdateMode; }

    void SetActive(bool active) override;
    void Post() override;
    void UpdateBatch(TAffectRecords records = arAll) override;
    // Close and Open with controls disabled.
    void Requery();
    // Kept for the provider of a local connection; no request carries it.
    int CacheSize = 1;

    // Shares the open source's rows. In remote mode the clone edits in batch
    // (ltBatchOptimistic), so its UpdateBatch sends the changes through its
    // own connection, or raises for want of one, instead of doing nothing.
    void Clone(TDataSet& source, TLockType lockType = ltUnspecified) override;
    // An ADO source is cloned, a framework client dataset copies itself in
    // (TVQClientDataSet::CopyToDataSet); any other source is ignored. In
    // remote mode the dataset is closed first and edits in batch.
    void CloneFromDataSet(TDataSet& source);

    // The recordset with its pending changes, as a queue entry or a patch carries it.
    QByteArray Snapshot();
    // Opens on a recordset an answer carries (as a file load does: batch lock type).
    void LoadAnswer(const QByteArray& recordset);
    // Opens on the snapshot a batch sent, its changes taken by the server as
    // they were: what the server's whole recordset would have held.
    void LoadAcceptedSnapshot(const QByteArray& snapshot);

    void connectionDestroyed() override { m_connection = nullptr; }
    bool needsConnection() const override { return Active(); }

protected:
    // Fetches the rows; the saved recordset of the answer.
    virtual QByteArray RemoteOpen() = 0;
    std::shared_ptr<Recordset> OpenCursor() override;
    bool AnnouncesOpenAfterRows() const override { return true; }
    void DoAfterClose() override;
    TADOConnection& requireConnection() const;
    virtual bool refreshParameters(TParameters& params);
    // Sends the snapshot as "DataSet.UpDataPatch" and reloads from the answer,
    // without open and close events.
    void sendPatch();

private:
    TADOConnection* m_connection = nullptr;
    QString m_commandText;
    QString m_sentText;
    TParameters m_params;
    uint8_t m_remoteUpdateMode = ltBatchOptimistic;
};

class TADODataSet : public TCustomADODataSet {
protected:
    QByteArray RemoteOpen() override;
};

class TADOQuery : public TCustomADODataSet {
public:
    const QStringList& SQL() const { return m_sql; }
    // Closes the query; the command text becomes the lines joined.
    void SetSQL(const QStringList& lines);
    void SetSQL(const QString& text) { SetSQL(text.split(u'\n')); }
    // The lines each followed by CR LF, as requests carry them.
    QString SQLText() const;
    // Never queued, also inside a transaction; its parameters do not travel.
    // Returns the rows affected of an earlier run (0: the answer carries none).
    int ExecSQL();
    int RowsAffected() const { return m_rowsAffected; }

protected:
    QByteArray RemoteOpen() override;
    bool refreshParameters(TParameters&) override { return true; }

private:
    QStringList m_sql;
    int m_rowsAffected = 0;
};

class TADOStoredProc : public TCustomADODataSet {
public:
    TADOStoredProc();
    // The procedure name, with or without its ";1" suffix.
    const QString& ProcedureName() const { return CommandText(); }
    void SetProcedureName(const QString& name) { SetCommandText(name); }
    // Ready for a call of the procedure on the connection: closed, named and
    // its parameters read afresh (a dataset used for another call before too).
    TADOStoredProc& Prepare(TADOConnection& connection, const QString& name);
    // Inside a transaction the call is queued unless the procedure must answer
    // at once (numbering and the checks whose outputs are read right away);
    // a queued call leaves the parameters as they are until the commit.
    void ExecProc();
    // Then fills an empty parameter list from the executor ("Store.SetName");
    // an error of that request is swallowed and the list stays empty.
    void SetConnection(TADOConnection* connection) override;

protected:
    QByteArray RemoteOpen() override;
    bool refreshParameters(TParameters& params) override;

private:
    QByteArray execute(bool resultSetWanted);
};

// Whether a procedure's call is made at once inside a transaction: the name
// before its ";" compared whole, ignoring the case of ASCII letters.
bool answersAtOnce(const QString& procedureName);

} // namespace orvia
