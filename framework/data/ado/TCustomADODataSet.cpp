/*
 * Runs the dataset life cycle against the data server. An open asks the subclass's RemoteOpen for
 * a saved recordset, loads it and from then on edits it in memory. A post or UpdateBatch sends a
 * snapshot of the whole recordset, either straight out through sendPatch, whose answer replaces
 * the rows, or into the connection's queue inside a transaction. The update mode chosen at open
 * time decides which of the two methods sends. Stored procedures share the open path but can also
 * run without rows.
 */
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/ado/DataRoute.h"
#include "framework/data/ado/VQClientDataSet.h"
#include "protocol/PackText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/db/RecordsetFile.h"

namespace orvia {

namespace {

const QString AtOnceProcedures =
    QStringLiteral("GetBillNoForSave,GetIncNumber,GetVoucherSn,CheckConstrain,GetAccountMark,RAC031_1,RAS114_1,RAS007_2,ifCanAccount");

QString upperAscii(QString s)
{
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return s;
}

// Open and close events stay quiet while a send reloads the dataset.
class QuietOpenClose {
public:
    explicit QuietOpenClose(TDataSet& ds)
        : m_a(ds.BeforeOpen.suspend()), m_b(ds.AfterOpen.suspend()), m_c(ds.BeforeClose.suspend()),
          m_d(ds.AfterClose.suspend())
    {
    }

private:
    Event<TDataSet&>::Suspension m_a, m_b, m_c, m_d;
};

} // namespace

// Commas around both sides make the match whole: "GetIncNumber;1" is looked up as ",GETINCNUMBER,"
// and found, "GetInc" as ",GETINC," and not found.
bool answersAtOnce(const QString& procedureName)
{
    const QString name = procedureName.section(u';', 0, 0);
    const QString list = u',' + upperAscii(AtOnceProcedures) + u',';
    return list.contains(u',' + upperAscii(name) + u',');
}

// --- TCustomADODataSet -------------------------------------------------------------

TCustomADODataSet::TCustomADODataSet()
{
    // This default makes the first open choose post-at-once; a caller who wants batch updates sets
    // another lock type before it.
    SetLockType(ltOptimistic);
    m_params.SetOwner([this](TParameters& p) { return refreshParameters(p); }, QString());
}

TCustomADODataSet::~TCustomADODataSet()
{
    if (m_connection) {
        m_connection->DetachFromUpdateQueue(*this);
        m_connection->UnRegisterClient(this);
    }
}

void TCustomADODataSet::SetConnection(TADOConnection* connection)
{
    if (connection == m_connection) return;
    if (m_connection) m_connection->UnRegisterClient(this);
    m_connection = connection;
    if (m_connection) m_connection->RegisterClient(this);
}

void TCustomADODataSet::SetCommandText(const QString& text)
{
    if (text == m_commandText) return;
    CheckInactive();
    m_params.SetOwnerName(Name());
    m_commandText = text;
    // With ParamCheck off the text goes out unparsed, and the parameters, which belonged to the
    // previous text, are dropped.
    m_sentText = ParamCheck ? m_params.ParseSQL(text, true) : text;
    if (!ParamCheck) m_params.Clear();
}

TADOConnection& TCustomADODataSet::requireConnection() const
{
    if (!m_connection) raiseDataSetWithoutConnection(Name());
    return *m_connection;
}

void TCustomADODataSet::SetActive(bool active)
{
    // Must be read before the open, because OpenCursor then changes the lock type to
    // ltBatchOptimistic. The mode is not taken back, so a dataset once opened as ltOptimistic
    // still sends at each post after a reopen.
    if (active && !Active() && LockType() == ltOptimistic) m_remoteUpdateMode = ltOptimistic;
    TDataSet::SetActive(active);
}

std::shared_ptr<Recordset> TCustomADODataSet::OpenCursor()
{
    if (hasPendingOpen()) return TDataSet::OpenCursor();
    std::shared_ptr<Recordset> rs = loadRecordset(RemoteOpen());
    // The rows are a disconnected copy now, edited in batch.
    SetLockType(ltBatchOptimistic);
    return rs;
}

void TCustomADODataSet::LoadAnswer(const QByteArray& recordset)
{
    // Loaded before anything else changes, so bytes that do not load leave the dataset as it was.
    std::shared_ptr<Recordset> rs = loadRecordset(recordset);
    SetLockType(ltBatchOptimistic);
    OpenOnRecordset(std::move(rs));
}

void TCustomADODataSet::LoadAcceptedSnapshot(const QByteArray& snapshot)
{
    std::shared_ptr<Recordset> rs = loadRecordset(snapshot);
    rs->AcceptChanges();
    SetLockType(ltBatchOptimistic);
    OpenOnRecordset(std::move(rs));
}

QByteArray TCustomADODataSet::Snapshot()
{
    CheckActive();
    CheckBrowseMode();
    return saveRecordset(*GetRecordset());
}

void TCustomADODataSet::sendPatch()
{
    TADOConnection& conn = requireConnection();
    QuietOpenClose quiet(*this);
    const DataAnswer answer = sendComponentRequest(conn, QStringLiteral("DataSet.UpDataPatch"), {Snapshot()});
    LoadAnswer(answer.bytes(0));
}

void TCustomADODataSet::Post()
{
    TDataSet::Post();
    // In batch mode, or without a connection or command text, the post stays in memory.
    if (m_remoteUpdateMode != ltOptimistic || !m_connection || m_commandText.isEmpty()) return;
    // The reload in sendPatch replaces the rows, so the current one is found again by number; if
    // it was 5 and only 4 rows come back, the cursor stays where the reload left it.
    const int n = RecNo();
    m_connection->DropQueuedSnapshots(*this);
    if (m_connection->InTransaction())
        m_connection->AddToUpdateQueue(*this);
    else
        sendPatch();
    if (n > 0 && RecordCount() >= n) SetRecNo(n);
}

void TCustomADODataSet::UpdateBatch(TAffectRecords)
{
    if (m_remoteUpdateMode == ltOptimistic || !Active()) return;
    if (m_connection && m_connection->InTransaction()) {
        m_connection->AddToUpdateQueue(*this);
        return;
    }
    // Checked before the events, so a missing connection raises before BeforePost runs. AfterPost
    // runs only if the send succeeds; the queued branch above fires neither.
    requireConnection();
    CheckBrowseMode();
    BeforePost(*this);
    sendPatch();
    AfterPost(*this);
}

void TCustomADODataSet::Clone(TDataSet& source, TLockType lockType)
{
    if (takesRemotePath(m_connection)) {
        Close();
        SetLockType(ltBatchOptimistic);
        lockType = ltUnspecified; // the rows' own lock; the dataset edits in batch
    }
    TDataSet::Clone(source, lockType);
}

void TCustomADODataSet::CloneFromDataSet(TDataSet& source)
{
    // The lock type is set here for the CopyToDataSet branch; Clone sets it again itself. A source
    // that is then ignored still leaves the dataset closed.
    if (takesRemotePath(m_connection)) {
        Close();
        SetLockType(ltBatchOptimistic);
    }
    if (dynamic_cast<TCustomADODataSet*>(&source))
        Clone(source, ltUnspecified);
    else if (auto* client = dynamic_cast<TVQClientDataSet*>(&source))
        client->CopyToDataSet(*this);
}

void TCustomADODataSet::Requery()
{
    DisableControls();
    // The destructor turns the controls on again even when Open raises.
    struct Enable {
        TDataSet& ds;
        ~Enable() { ds.EnableControls(); }
    } enable{*this};
    Close();
    Open();
}

void TCustomADODataSet::DoAfterClose()
{
    TDataSet::DoAfterClose();
    // A post, close, reopen and second post in one transaction thus keep both snapshots in the
    // queue.
    if (m_connection && m_connection->InTransaction()) m_connection->MarkQueuedClosed(*this);
}

bool TCustomADODataSet::refreshParameters(TParameters& params)
{
    if (!m_connection) return true;
    // A text with neither mark has no parameters to ask for, which saves the request.
    if (!m_sentText.contains(u':') && !m_sentText.contains(u'?')) return true;
    const DataAnswer answer =
        sendComponentRequest(*m_connection, QStringLiteral("DataSet.GetParams"), {toGbk(m_sentText)});
    params.Clear();
    ParamsFromPackText(answer.text(0), params);
    return true;
}

// --- TADODataSet -----------------------------------------------------------------

QByteArray TADODataSet::RemoteOpen()
{
    TADOConnection& conn = requireConnection();
    const DataAnswer answer = sendComponentRequest(conn, QStringLiteral("DataSet.Open"),
                                                   {toGbk(SentText()), toGbk(ParamsToPackText(Parameters()))});
    return answer.bytes(0);
}

// --- TADOQuery -------------------------------------------------------------------

void TADOQuery::SetSQL(const QStringList& lines)
{
    Close();
    m_sql = lines;
    SetCommandText(lines.join(QStringLiteral("\r\n")));
}

// The lines "a" and "b" give "a", CR LF, "b", CR LF; the command text set by SetSQL lacks the last
// CR LF.
QString TADOQuery::SQLText() const
{
    QString text;
    for (const QString& line : m_sql) text += line + QStringLiteral("\r\n");
    return text;
}

QByteArray TADOQuery::RemoteOpen()
{
    TADOConnection& conn = requireConnection();
    return sendComponentRequest(conn, QStringLiteral("Query.Open"), {toGbk(SQLText())}).bytes(0);
}

int TADOQuery::ExecSQL()
{
    TADOConnection& conn = requireConnection();
    sendComponentRequest(conn, QStringLiteral("Query.Excute"), {toGbk(SQLText())});
    return m_rowsAffected;
}

// --- TADOStoredProc --------------------------------------------------------------

TADOStoredProc::TADOStoredProc()
{
    ParamCheck = false;
    SetLockType(ltBatchOptimistic);
}

void TADOStoredProc::SetConnection(TADOConnection* connection)
{
    TCustomADODataSet::SetConnection(connection);
    if (!connection || ProcedureName().trimmed().isEmpty() || Parameters().Count() > 0) return;
    try {
        refreshParameters(Parameters());
    } catch (const Exception&) {
        Parameters().Clear();
    }
}

bool TADOStoredProc::refreshParameters(TParameters& params)
{
    if (!Connection()) return true;
    const DataAnswer answer =
        sendComponentRequest(*Connection(), QStringLiteral("Store.SetName"), {toGbk(ProcedureName())});
    params.Clear();
    ParamsFromPackText(answer.text(0), params);
    return true;
}

QByteArray TADOStoredProc::execute(bool resultSetWanted)
{
    if (!Connection()) raiseStoredProcWithoutConnection(Name());
    // Output values left from an earlier call must not travel as input to this one.
    for (int i = 0; i < Parameters().Count(); ++i) {
        TParameter& p = Parameters().Items(i);
        if (p.Direction == pdOutput || p.Direction == pdReturnValue) p.Value = Variant::null();
    }
    const DataAnswer answer = sendComponentRequest(
        *Connection(), QStringLiteral("Store.Excute"),
        {toGbk(ProcedureName()), toGbk(ParamsToPackText(Parameters())), QByteArray(resultSetWanted ? "T" : "F")});
    // The rows first, then the parameters with the output values.
    QByteArray rows = resultSetWanted ? answer.bytes(1) : QByteArray();
    // A parameter text that does not convert leaves the list as it was.
    TParameters rebuilt;
    ParamsFromPackText(answer.text(0), rebuilt);
    Parameters().Swap(rebuilt);
    return rows;
}

QByteArray TADOStoredProc::RemoteOpen() { return execute(true); }

// The order matters: a new name needs a closed dataset, and the refresh needs both connection and
// name. The explicit Clear covers the same name set again, where SetCommandText returns early and
// keeps the old list.
TADOStoredProc& TADOStoredProc::Prepare(TADOConnection& connection, const QString& name)
{
    Close();
    SetConnection(&connection);
    SetProcedureName(name);
    Parameters().Clear();
    Parameters().Refresh();
    return *this;
}

void TADOStoredProc::ExecProc()
{
    // GetVoucherSn runs at once even inside a transaction; a procedure not on the list waits with
    // the parameter values it has now, and its outputs arrive only with the commit.
    if (Connection() && Connection()->InTransaction() && !answersAtOnce(ProcedureName())) {
        Connection()->AddToUpdateQueue(*this);
        return;
    }
    execute(false);
}

} // namespace orvia
