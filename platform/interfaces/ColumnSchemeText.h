#pragma once
// The named column schemes of a grid as one operator keeps them: the text of a
// per-operator setting row (TAS068, type 19), one entry per scheme separated
// by ";", each entry "name|hidden fields|shown fields" with the fields as
// comma lists. This is the one reader and writer of that text.
//
// An entry with fewer than three parts reads as a scheme with empty lists;
// one with more (a name never holds "|") is kept as it stands but takes no
// part in replacing a scheme. Applying a scheme takes the last entry of its
// name (as the grids always did); saving one replaces the first entry of its
// name in place, or appends.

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
        if (text.isEmpty())
            return;
        // Writers that rewrote single entries put an entry holding a blank or
        // a quote in double quotes (with inner quotes doubled).
        for (QString e : text.split(QLatin1Char(';'))) {
            if (e.size() >= 2 && e.startsWith(QLatin1Char('"')) && e.endsWith(QLatin1Char('"')))
                e = e.mid(1, e.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            m_entries << e;
        }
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

    // Every entry in order; missing parts read as empty lists.
    std::vector<TColumnScheme> Schemes() const
    {
        std::vector<TColumnScheme> out;
        for (const QString& e : m_entries) {
            const QStringList parts = e.split(QLatin1Char('|'));
            out.push_back({parts.value(0), fields(parts.value(1)), fields(parts.value(2))});
        }
        return out;
    }

    // Replaces the first entry of the scheme's name, or appends it.
    void Put(const TColumnScheme& scheme)
    {
        if (!Replace(scheme))
            m_entries << entryOf(scheme);
    }

    // Replaces the first entry of the scheme's name; false (and no change) when none.
    bool Replace(const TColumnScheme& scheme)
    {
        for (QString& e : m_entries) {
            const QStringList parts = e.split(QLatin1Char('|'));
            if (parts.size() <= 3 && parts[0] == scheme.Name) {
                e = entryOf(scheme);
                return true;
            }
        }
        return false;
    }

private:
    static QString entryOf(const TColumnScheme& scheme)
    {
        return scheme.Name + QLatin1Char('|') + scheme.Hidden.join(QLatin1Char(',')) + QLatin1Char('|') +
               scheme.Shown.join(QLatin1Char(','));
    }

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
