#pragma once
// The framework's client dataset: result lists and in-memory tables of the
// forms. Adds to the client dataset a sort text that builds its own index,
// tolerant bookmarks, a way to make every field writable, and copying into
// other datasets.

#include "protocol/TParameters.h"
#include "platform/db/ClientDataSet.h"

namespace orvia {

class TADOConnection;
class TADODataSet;

enum TCursorType : uint8_t { ctUnspecified, ctOpenForwardOnly, ctKeyset, ctDynamic, ctStatic };

class TVQClientDataSet : public TClientDataSet {
public:
    static inline const QString SortIndexName = QStringLiteral("VQDataSetSortIndex");

    // "Code,Name DESC": field names separated by commas, each optionally
    // followed by a blank and DESC or ASC (in capitals). Ascending fields
    // compare texts ignoring case, descending ones with case. Writing it
    // rebuilds the sort index and moves to the first row without AfterScroll.
    const QString& Sort() const { return m_sort; }
    void SetSort(const QString& text);

    // False for no bookmark; otherwise whether the row is still there.
    bool BookmarkValid(const TBookmark& bm) const override;
    // Does nothing for a bookmark that is no longer valid.
    void GotoBookmark(const TBookmark& bm) override;
    // While the provider's dataset is open, its count.
    int RecordCount() const override;

    // The connection, its string and the cache size of the provider's ADO
    // dataset: none, empty and 0 without one, whose absence also makes
    // writing them do nothing. The string is written only when it differs.
    TADOConnection* Connection() const;
    void SetConnection(TADOConnection* connection);
    QString ConnectionString() const;
    void SetConnectionString(const QString& text);
    int CacheSize() const;
    void SetCacheSize(int size);
    // Kept for the form's designer; nothing reads it.
    TCursorType CursorType = ctKeyset;

    // Closes and opens again; never raises.
    void Reopen() noexcept;
    TParameters& GetParams() { return m_params; }
    // Clears the read-only mark of every field.
    void MakeWritable();
    // Copies this dataset's content into another dataset: a client dataset gets
    // the data packet; another dataset gets a clone of the provider's open
    // dataset when there is one, otherwise the rows copied field by field,
    // an ADO target taking this dataset's connection first.
    void CopyToDataSet(TDataSet& target);

protected:
    void DoBeforeClose() override;

private:
    // The provider's dataset when it is a TADODataSet, looked up at each use.
    TADODataSet* providerDataSet() const;

    QString m_sort;
    TParameters m_params;
};

} // namespace orvia
