#pragma once
// The rows of one lookup control's view of a code table, read once into plain
// memory: key, code, name and the texts the control shows, a hash from key to
// row, and the names folded for searching. Typed search text is matched as a
// literal (never made into a filter expression) against the folded names; a
// search that extends the previous one looks only through its results, so a
// keystroke costs a scan of what is still shown, not of the table.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {

class TDataSet;

struct TLookupRow {
    QString key;
    QString code;
    QString name;
    // "code name", or the name alone when the code is blank or is the name.
    QString codeName;
    // The control's item: "key<TAB>code name", or "code name<TAB>key".
    QString item;
    // Offered by the control (its allowed keys, its stop rule).
    bool offered = true;
    // The row is in use (no "StopUseState" field counts as in use).
    bool inUse = true;
};

class TLookupIndex {
public:
    struct Fields {
        QString key = QStringLiteral("id");
        QString code = QStringLiteral("code");
        QString name = QStringLiteral("name");
        QString stop = QStringLiteral("StopUseState");
        // Items "key<TAB>code name" (else "code name<TAB>key").
        bool keyFirst = true;
    };

    // Reads every row of `rows` in its order (its filter and sort apply); the
    // dataset's position is kept. `offer` decides which rows the control offers.
    template <class Offer>
    void build(TDataSet& rows, const Fields& fields, Offer&& offer)
    {
        read(rows, fields);
        for (TLookupRow& r : m_rows) r.offered = offer(r);
    }
    void build(TDataSet& rows, const Fields& fields)
    {
        build(rows, fields, [](const TLookupRow&) { return true; });
    }
    // Decides again which rows are offered, without reading the rows again.
    template <class Offer>
    void setOffered(Offer&& offer)
    {
        for (TLookupRow& r : m_rows) r.offered = offer(r);
        m_hasLast = false;
    }
    void clear();

    int size() const { return int(m_rows.size()); }
    const TLookupRow& row(int i) const { return m_rows[size_t(i)]; }
    // The first row holding the key (trimmed text), or -1.
    int indexOfKey(const QString& key) const { return m_byKey.value(key, -1); }

    // Offered rows whose name contains `text` (ignoring case), in row order.
    // The result stays valid until the next search or build.
    const std::vector<int>& search(const QString& text);

    // Key field type check: false when the key field is numeric and `value` is no number.
    bool keyAccepts(const QString& value) const;
    // The next search scans every row again.
    void resetSearch() { m_hasLast = false; }

private:
    void read(TDataSet& rows, const Fields& fields);

    std::vector<TLookupRow> m_rows;
    std::vector<QString> m_folded;
    QHash<QString, int> m_byKey;
    bool m_numericKey = false;
    QString m_lastNeedle;
    bool m_hasLast = false;
    std::vector<int> m_result;
    std::vector<int> m_scratch;
};

// The item texts of a code-table row: "code name", or the name alone.
QString lookupCodeName(const QString& code, const QString& name, bool codeIsName = false);
// The text after the first blank, or the whole text when it has none.
QString stripLookupCode(const QString& text);

} // namespace orvia
