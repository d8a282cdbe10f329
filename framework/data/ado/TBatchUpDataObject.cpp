/*
 * Turns the work of a transaction into entries and later sends them as one request. Each Add
 * freezes content and parameters as bytes, so later edits do not reach an entry already queued.
 * Until the send, the other methods only drop entries or change what may happen to them. Send
 * checks whether each dataset still matches its entry, packs four parts per entry, and hands the
 * two answer parts of each back in queue order.
 */
#include "framework/data/ado/TBatchUpDataObject.h"
#include "framework/data/ado/DataRoute.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "protocol/BatchFlags.h"
#include "protocol/PackText.h"
#include "platform/core/Gbk.h"

namespace orvia {

void TBatchUpDataObject::Add(TADOCommand& command)
{
    auto e = std::make_unique<TDataSetInfoEx>();
    e->Kind = '1';
    e->CommandText = command.CommandText();
    e->SetDataSet(nullptr);
    // The rows of an import queue one command text again and again: it is encoded once.
    if (command.SentText() != m_lastText || m_lastText.isNull()) {
        // The encoding is stored before the text: if toGbk raises, the old text still belongs to
        // the old bytes.
        m_lastGbk = toGbk(command.SentText());
        m_lastText = command.SentText();
    }
    e->Content = m_lastGbk;
    e->ParamsText = toGbk(ParamsToPackText(command.Parameters()));
    m_entries.push_back(std::move(e));
}

void TBatchUpDataObject::Add(TCustomADODataSet& dataSet)
{
    auto e = std::make_unique<TDataSetInfoEx>();
    e->CommandText = dataSet.CommandText();
    e->SetDataSet(&dataSet);
    if (auto* proc = dynamic_cast<TADOStoredProc*>(&dataSet)) {
        e->Kind = '2';
        e->Content = toGbk(proc->ProcedureName());
        e->ParamsText = toGbk(ParamsToPackText(proc->Parameters()));
    } else {
        e->Kind = '0';
        e->Content = dataSet.Snapshot();
    }
    m_entries.push_back(std::move(e));
}

void TBatchUpDataObject::DropSnapshots(TCustomADODataSet& dataSet)
{
    const QString text = dataSet.CommandText();
    // Walking backwards stays valid across erase, which returns the entry after the removed one:
    // with A, B, C and B removed, it points at C and the next step reaches A.
    for (auto it = m_entries.end(); it != m_entries.begin();) {
        --it;
        const TDataSetInfoEx& e = **it;
        if (e.Kind == '0' && e.DataSet == &dataSet && e.CommandText == text && !e.TakenBeforeClose)
            it = m_entries.erase(it);
    }
}

// Rows fetched by a reopen lack the changes still waiting here, so DropSnapshots must keep these
// entries.
void TBatchUpDataObject::MarkClosed(TCustomADODataSet& dataSet)
{
    for (auto& e : m_entries)
        if (e->DataSet == &dataSet) e->TakenBeforeClose = true;
}

// The dataset's destructor calls this, so that Send does not follow a pointer to a dataset that is
// gone.
void TBatchUpDataObject::Detach(TCustomADODataSet& dataSet)
{
    for (auto& e : m_entries)
        if (e->DataSet == &dataSet) e->SetDataSet(nullptr);
}

void TBatchUpDataObject::Send(TADOConnection& connection)
{
    // Taken out first, so that the queue is empty whatever happens below.
    std::vector<std::unique_ptr<TDataSetInfoEx>> entries;
    entries.swap(m_entries);
    if (entries.empty()) return;

    for (auto& e : entries) {
        if (!e->DataSet) continue;
        if (auto* proc = dynamic_cast<TADOStoredProc*>(e->DataSet)) {
            // Queuing a call does not open its procedure, so only the name is compared, not
            // whether it is active.
            if (proc->ProcedureName() != e->CommandText) e->ApplyFlag = '0';
        } else if (!e->DataSet->Active() || e->DataSet->CommandText() != e->CommandText) {
            // Rows queued for one text must not land in a dataset that is closed or now holds
            // another text.
            e->ApplyFlag = '0';
        }
    }

    std::vector<QByteArray> parts;
    parts.reserve(entries.size() * 4);
    for (const auto& e : entries) {
        parts.emplace_back(1, e->Kind);
        // A dataset's rows come back as what changed, not as the whole recordset.
        parts.emplace_back(1, e->Kind == '0' && e->ApplyFlag == '1' ? ApplyChangesOnly : e->ApplyFlag);
        parts.push_back(e->Content);
        parts.push_back(e->ParamsText);
    }
    const DataAnswer answer = sendComponentRequest(connection, QStringLiteral("BatchDataSet.UpData"), parts);

    // Entry 1 reads its rows from part 2 and its parameters from part 3. A dataset with several
    // snapshots ends on the last one.
    for (size_t i = 0; i < entries.size(); ++i) {
        const TDataSetInfoEx& e = *entries[i];
        if (!e.DataSet || e.ApplyFlag == '0') continue;
        if (auto* proc = dynamic_cast<TADOStoredProc*>(e.DataSet)) {
            proc->Parameters().Clear();
            ParamsFromPackText(answer.text(2 * i + 1), proc->Parameters());
        } else if (e.Kind == '0') {
            // Nothing changed beyond the sent rows: they stand as sent. A server
            // that answers with the whole recordset is read as before.
            const QByteArray rows = answer.bytes(2 * i);
            if (rows.isEmpty()) e.DataSet->LoadAcceptedSnapshot(e.Content);
            else e.DataSet->LoadAnswer(rows);
        }
    }
}

} // namespace orvia
