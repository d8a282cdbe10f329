#pragma once
// The named column schemes of a grid as one operator keeps them: the text of a
// per-operator setting row (TAS068, type 19), one entry per scheme separated
// by ";", each entry "name|hidden fields|shown fields" with the fields as
// comma lists. This is the one reader and writer of that text.
//
// Entries that do not have exactly three parts are kept as they stand when the
// text is written again, but take no part in replacing a scheme. Applying a
// scheme takes the last entry of its name (as the grids always did); saving
// one replaces the first three-part entry of its name in place, or appends.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {

// The type of per-operator setting rows that hold column schemes.
constexpr int ColumnSchemeIndividuationType = 19;

struct TColumnScheme {
    QString Name;
    QStringList Hidden; // fields shown in the side box but not in the grid
    QStringList Shown;  // fields shown, in this order
    bool operator==(const TColumnScheme&) const = default;
};

class TColumnSchemeText {
public:
    TColumnSchemeText() = default;
    explicit TColumnSchemeText(const QString& text)
    {
        if (!text.isEmpty())
            m_entries = text.split(QLatin1Char(';'));
    }

    QString Text() const { return m_entries.join(QLatin1Char(';')); }
    bool IsEmpty() const { return m_entries.isEmpty(); }

    // The last entry whose first part is the name; false when none.
    bool Find(const QString& name, TColumnScheme& scheme) const
    {
        for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
            const QStringList parts = it->split(QLatin1Char('|'));
            if (parts.value(0) != name)
                continue;
            scheme.Name = name;
            scheme.Hidden = fields(parts.value(1));
            scheme.Shown = fields(parts.value(2));
            return true;
        }
        return false;
    }

    // Replaces the first three-part entry of the scheme's name, or appends it.
    void Put(const TColumnScheme& scheme)
    {
        const QString entry = scheme.Name + QLatin1Char('|') + scheme.Hidden.join(QLatin1Char(',')) +
                              QLatin1Char('|') + scheme.Shown.join(QLatin1Char(','));
        for (QString& e : m_entries) {
            const QStringList parts = e.split(QLatin1Char('|'));
            if (parts.size() == 3 && parts[0] == scheme.Name) {
                e = entry;
                return;
            }
        }
        m_entries << entry;
    }

private:
    static QStringList fields(const QString& list)
    {
        QStringList out;
        for (const QString& f : list.split(QLatin1Char(',')))
            if (!f.trimmed().isEmpty())
                out << f.trimmed();
        return out;
    }

    QStringList m_entries;
};

} // namespace orvia
