/*
 * Opens a mixed list of datasets in one round trip. The list is first checked and turned into a
 * plan that gives each dataset a kind and the ADO dataset whose connection, parameters and rows it
 * uses; an error at that stage comes before anything is sent or closed. Each planned dataset then
 * adds four request parts, and the answer holds two parts for each in the same order. Client
 * datasets take their rows through their provider.
 */
#include "framework/data/ado/TBatchOpenObject.h"
#include "framework/data/ado/DataRoute.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/ado/VQClientDataSet.h"
#include "protocol/PackText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

namespace orvia {

namespace {

struct Planned {
    TDataSet* dataSet;
    int mode;
    // The digit the request carries: '0' a TADODataSet, '1' a TADOQuery, '2' a client dataset, '3'
    // a stored procedure.
    char kind;
    TCustomADODataSet* ado; // the dataset itself, or the provider's dataset of a client dataset
};

TCustomADODataSet* providerDataSet(TVQClientDataSet& cds)
{
    return cds.Provider() ? dynamic_cast<TCustomADODataSet*>(cds.Provider()->DataSet()) : nullptr;
}

} // namespace

TBatchOpenObject& GetBatchOpenObject()
{
    static TBatchOpenObject list;
    return list;
}

void TBatchOpenObject::OpenAll()
{
    // Datasets that open events add during the call land in the emptied member list and wait for
    // the next OpenAll.
    std::vector<std::pair<TDataSet*, int>> entries;
    entries.swap(m_entries);
    if (!entries.empty()) RemoteBatchOpen(entries);
}

void RemoteBatchOpen(const std::vector<std::pair<TDataSet*, int>>& entries)
{
    std::vector<Planned> plan;
    TADOConnection* connection = nullptr;
    for (const auto& [ds, mode] : entries) {
        Planned p{ds, mode, '0', nullptr};
        if (auto* proc = dynamic_cast<TADOStoredProc*>(ds)) {
            p.kind = '3';
            p.ado = proc;
        } else if (auto* query = dynamic_cast<TADOQuery*>(ds)) {
            p.kind = '1';
            p.ado = query;
        } else if (auto* cds = dynamic_cast<TVQClientDataSet*>(ds)) {
            p.kind = '2';
            p.ado = providerDataSet(*cds);
        } else if (auto* ado = dynamic_cast<TADODataSet*>(ds)) {
            p.ado = ado;
        } else {
            throw EDatabaseError(QStringLiteral("只有以下类型的数据集允许进行批量查询：\r\n"
                                                "TVQClientDataSet、TADODataSet、TADOQuery、TADOStoredProc"));
        }
        // A client dataset whose provider has no ADO dataset behind it ends here too, reported
        // like one without a connection.
        if (!p.ado || !p.ado->Connection()) raiseDataSetWithoutConnection(ds->Name());
        if (connection && connection != p.ado->Connection())
            throw EDatabaseError(QStringLiteral("进行批量查询的数据集必须使用相同的数据库连接。"));
        connection = p.ado->Connection();
        plan.push_back(p);
    }
    if (plan.empty()) return;

    std::vector<QByteArray> parts;
    for (const Planned& p : plan) {
        QString text;
        if (p.kind == '1')
            text = static_cast<TADOQuery*>(p.ado)->SQLText();
        else if (p.kind == '2')
            text = static_cast<TVQClientDataSet*>(p.dataSet)->CommandText();
        else
            text = p.ado->SentText();
        // A client dataset with no command text of its own opens whatever its provider's dataset
        // is set to.
        if (text.isEmpty() && p.kind == '2') text = p.ado->SentText();
        parts.emplace_back(1, p.kind);
        parts.push_back(QByteArray::number(p.mode));
        parts.push_back(toGbk(text));
        parts.push_back(toGbk(ParamsToPackText(p.ado->Parameters())));
    }
    const DataAnswer answer = sendComponentRequest(*connection, QStringLiteral("BatchDataSet.Open"), parts);

    for (size_t i = 0; i < plan.size(); ++i) {
        const Planned& p = plan[i];
        // The third dataset (i = 2) has its rows in part 4 and its parameters in part 5.
        const QByteArray rows = answer.bytes(2 * i);
        if (p.kind == '2') {
            // The provider's dataset takes the client's command text and the rows;
            // the client dataset then opens on them through its provider.
            auto& cds = *static_cast<TVQClientDataSet*>(p.dataSet);
            cds.Close();
            // The provider's dataset must be closed before SetCommandText can give it a different
            // text.
            p.ado->Close();
            if (!cds.CommandText().isEmpty()) p.ado->SetCommandText(cds.CommandText());
            p.ado->LoadAnswer(rows);
            cds.Open();
        } else if (p.kind == '3') {
            if (p.mode == 0) p.ado->LoadAnswer(rows);
            // Parsed into a separate list, so a text that does not convert leaves the procedure's
            // own parameters untouched.
            TParameters rebuilt;
            ParamsFromPackText(answer.text(2 * i + 1), rebuilt);
            p.ado->Parameters().Swap(rebuilt);
        } else {
            p.ado->LoadAnswer(rows);
        }
    }
}

} // namespace orvia
