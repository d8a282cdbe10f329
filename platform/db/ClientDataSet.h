#pragma once
// The in-memory client dataset: rows that live in the dataset itself, filled
// from a provider (which reads another dataset) or from a data packet, with
// named indexes that order its rows.

#include "platform/db/DataSet.h"

#include <QString>
#include <memory>
#include <vector>

namespace orvia {

// Hands a client dataset the rows of another dataset.
class TDataSetProvider {
public:
    explicit TDataSetProvider(QString name = QString()) : m_name(std::move(name)) {}
    virtual ~TDataSetProvider() = default;
    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* ds) { m_dataSet = ds; }

    // The rows for a client dataset: the provider's dataset is opened when it is
    // closed, and its rows (without pending changes) are copied as loaded rows.
    // `commandText` is the client's command text, for providers that pass it on.
    virtual std::shared_ptr<Recordset> GetRecords(const QString& commandText);

private:
    QString m_name;
    TDataSet* m_dataSet = nullptr;
};

struct TIndexDef {
    QString Name;
    QString Fields;        // "A;B"
    QString DescFields;    // fields of Fields sorted descending
    QString CaseInsFields; // fields of Fields whose texts compare ignoring case
};

class TClientDataSet : public TDataSet {
public:
    TDataSetProvider* Provider() const { return m_provider; }
    void SetProvider(TDataSetProvider* p) { m_provider = p; }
    const QString& CommandText() const { return m_commandText; }
    void SetCommandText(const QString& text) { m_commandText = text; }

    // The data packet: a copy of the rows with their pending changes.
    std::shared_ptr<Recordset> Data() const;
    // Opens the dataset on a copy of the packet.
    void SetData(const Recordset& packet);
    // Removes every row (the dataset stays open, with no pending changes).
    void EmptyDataSet();

    // Indexes. AddIndex checks the fields and raises for a missing one.
    void AddIndex(const QString& name, const QString& fields, const QString& descFields = QString(),
                  const QString& caseInsFields = QString());
    void DeleteIndex(const QString& name);
    const TIndexDef* FindIndex(const QString& name) const;
    const std::vector<TIndexDef>& IndexDefs() const { return m_indexDefs; }
    void ClearIndexDefs();
    const QString& IndexName() const { return m_indexName; }
    // Orders the rows by the named index; the empty name gives the loaded order.
    void SetIndexName(const QString& name);

protected:
    std::shared_ptr<Recordset> OpenCursor() override;
    void DoAfterOpen() override;
    void applyIndex();

private:
    TDataSetProvider* m_provider = nullptr;
    QString m_commandText;
    std::vector<TIndexDef> m_indexDefs;
    QString m_indexName;
};

} // namespace orvia
