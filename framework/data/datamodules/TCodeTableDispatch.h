#pragma once
// Turns a dispatch code into an open dataset and keeps it: the same code with
// the same query text is served from memory, without a request to the server,
// until the dispatcher is destroyed. It knows no code itself: the query text
// comes from OnCreateCodeDataSet. It also builds the item lists of lookup
// combo boxes. A control that filters or moves through a code table takes a
// view of its own (GetCodeView), so the shared dataset stays as it is.
//
// Change notice: after a form saved a record of a code table it calls
// RefreshCodeDataSet. The shared dataset is read again, every view made from
// it (with its filter and sort) and every item list of the code are rebuilt
// from the new rows, and CodeChanged tells the controls, which build their own
// lists again; so every lookup of every open form sees the change.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Event.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace orvia {

// The prepared lists of one code table.
struct ACodeItem {
    QString CodeTableName;
    // One line per row in use: "code name\tid".
    QStringList Items;
    // One line per row: "id=" followed by the line as in Items.
    QStringList AllItems;
    QString SortField;
};

class TCodeTableDispatch {
public:
    TCodeTableDispatch();
    ~TCodeTableDispatch();
    TCodeTableDispatch(const TCodeTableDispatch&) = delete;
    TCodeTableDispatch& operator=(const TCodeTableDispatch&) = delete;

    TADOConnection* Connection = nullptr;
    // (code, var query text): leaves the text empty for a code it does not know.
    std::function<void(const QString&, QString&)> OnCreateCodeDataSet;
    // (code, var new form): the maintenance form of a code table, or none.
    std::function<void(const QString&, QWidget*&)> OnCreateCodeNewForm;
    std::function<void()> OnRegistForm;

    // Shared: the cached dataset itself (callers never free it). Not shared:
    // once the code is cached, a fresh open copy that the dispatcher still
    // owns. With IsSQL the name is the query text. Nil when the code is not
    // known or its query fails; the failure is not listed, so a later request
    // tries again.
    TCustomADODataSet* GetCodeDataSet(const QString& CodeTableName, bool Shared = true, bool IsSQL = false);
    // A view of the shared dataset with its own cursor, filter and sort; nil
    // when the dispatcher gives no dataset for the code.
    std::unique_ptr<TDataSet> GetCodeView(const QString& CodeTableName, bool IsSQL = false);
    // Closes and reopens the datasets cached under that name (any case),
    // rebuilds the views and item lists made from them, then tells CodeChanged.
    void RefreshCodeDataSet(const QString& CodeTableName);
    // The code whose rows were read again, once its views and lists are rebuilt.
    Event<const QString&> CodeChanged;
    // The first dataset cached under that name (any case); never loads.
    TCustomADODataSet* FindCachedDataSet(const QString& CodeTableName) const;
    const ACodeItem* GetCodeItem(const QString& CodeTableName, bool Shared, bool IsSQL, const QString& SortField);
    const ACodeItem* LoadCodeItem(const QString& CodeTableName, bool Refresh, const QString& SortField);
    QWidget* GetCodeNewForm(const QString& CodeTableName);
    void ClearCodeDataSets();
    void ClearCodeItems() { m_items.clear(); }
    static void FillCodeLists(TDataSet* Dataset, QStringList& Items, QStringList& AllItems, const QString& SortField);

    // Frees a dataset of the cache; its entry stays listed without it.
    void FreeDataSet(TCustomADODataSet* dataSet);
    int CachedCount() const { return int(m_entries.size()); }

private:
    struct Entry {
        QString name;
        TCustomADODataSet* dataSet; // null once freed
    };
    static QString entryText(const TCustomADODataSet& ds);
    TCustomADODataSet* create(bool isSQL, const QString& sqlText);

    class View;
    struct Views;
    void rebuildViews(const QString& CodeTableName);
    void rebuildItems(const QString& CodeTableName);

    std::vector<Entry> m_entries;
    std::shared_ptr<Views> m_views;
    std::vector<std::unique_ptr<TCustomADODataSet>> m_owned;
    std::vector<std::unique_ptr<ACodeItem>> m_items;
};

} // namespace orvia
