/*
 * Finds the line table, quantity column and running-total column of an upstream kind, from one
 * table for stock-ins and another for stock-outs. Both lookups share one search that ignores case
 * and outer blanks. The three yes-or-no questions go by their own lists, so a kind added to a
 * source table is not added to them.
 */
#include "domain/bills/StockInSources.h"

#include <QStringList>
#include <initializer_list>

namespace orvia::bills {

namespace {

// The list of kinds refers to an array that lives as long as the entry, because the entries are
// brace-initialized at namespace scope. Copying an entry copies the reference and not the names.
struct SourceEntry {
    std::initializer_list<const char*> kinds;
    const char* lineTable;
    const char* numField;
    const char* addupField;
};

const SourceEntry Sources[] = {
    {{"TBC011"}, "TBC012", "AdjNum", "AddupOutInNum"},
    {{"TBC005", "TBC005_3"}, "TBC006", "Num", "AddupOutInNum"},
    {{"TBC001", "TBC001_3"}, "TBC002", "Num", "AddupOutInNum"},
    {{"TBC007"}, "TBC008", "Num", "AddupInStNum"},
    {{"TBC009_2", "TBC009_4", "TBC009_6"}, "TBC010", "Num", "AddupOutInNum"},
    {{"TBC003_2", "TBC003_5"}, "TBC004", "Num", "AddupOutInNum"},
    {{"TEC005", "TEC005_1"}, "TEC006", "Num", "AddupOutInNum"},
    {{"TEC001_1"}, "TEC002", "Num", "AddupOutInNum"},
    {{"TEC010"}, "TEC011", "Num", "AddupOutNum"},
    {{"TBC028_1"}, "TBC029", "Num", "AddupOutInNum"},
};

// A kind can stand in both tables with different total columns: TBC007 sums into AddupInStNum for
// stock-ins and into AddupOutNum here.
const SourceEntry OutSources[] = {
    {{"TBC003", "TBC003_3"}, "TBC004", "Num", "AddupOutInNum"},
    {{"TBC001_2", "TBC001_4"}, "TBC002", "Num", "AddupOutInNum"},
    {{"TBC009", "TBC009_3", "TBC009_5"}, "TBC010", "Num", "AddupOutInNum"},
    {{"TBC005_2", "TBC005_4"}, "TBC006", "Num", "AddupOutInNum"},
    {{"TBC007"}, "TBC008", "Num", "AddupOutNum"},
    {{"TBC011"}, "TBC012", "AdjNum", "AddupOutInNum"},
    {{"TBC028"}, "TBC029", "Num", "AddupOutInNum"},
    {{"TEC001"}, "TEC002", "Num", "AddupOutInNum"},
    {{"TEC010"}, "TEC011", "Num", "AddupOutNum"},
    {{"TEC005_1"}, "TEC006", "Num", "AddupOutInNum"},
};

template <std::size_t N>
StockInSource sourceIn(const SourceEntry (&table)[N], const QString& kind)
{
    // Brings the kind to the spelling of the tables: " tbc001_3 " becomes "TBC001_3" and finds
    // TBC002 among the stock-in sources.
    const QByteArray k = kind.trimmed().toUpper().toLatin1();
    for (const SourceEntry& e : table)
        for (const char* name : e.kinds)
            if (k == name)
                return {QString::fromLatin1(e.lineTable), QString::fromLatin1(e.numField), QString::fromLatin1(e.addupField)};
    // An unlisted kind gets empty names, which known() reports as false.
    return {};
}

} // namespace

StockInSource StockInSourceOf(const QString& kind) { return sourceIn(Sources, kind); }

StockInSource StockOutSourceOf(const QString& kind) { return sourceIn(OutSources, kind); }

bool IsUncountedStockOutKind(const QString& kind)
{
    return kind.trimmed().compare(u"TBC034", Qt::CaseInsensitive) == 0 || kind.trimmed().compare(u"TBC036", Qt::CaseInsensitive) == 0;
}

bool IsAffirmExemptStockOutKind(const QString& kind)
{
    // Whole entries are compared, so TBC001_4 is exempt while TBC001 is not.
    static const QStringList exempt = {QStringLiteral("TBC007"),   QStringLiteral("TBC034"),   QStringLiteral("TBC036"),
                                       QStringLiteral("TBC001_4"), QStringLiteral("TBC003_3"), QStringLiteral("TBC005_4"),
                                       QStringLiteral("TBC009_5")};
    return exempt.contains(kind.trimmed(), Qt::CaseInsensitive);
}

bool IsRelatedStockKind(const QString& kind)
{
    // Holds all the exempt kinds above and also TBC001_3, TBC003_5, TBC005_3 and TBC009_6, which
    // are stock-in sources.
    static const QStringList related = {QStringLiteral("TBC007"),   QStringLiteral("TBC034"),   QStringLiteral("TBC036"),
                                        QStringLiteral("TBC001_3"), QStringLiteral("TBC001_4"), QStringLiteral("TBC003_3"),
                                        QStringLiteral("TBC003_5"), QStringLiteral("TBC005_3"), QStringLiteral("TBC005_4"),
                                        QStringLiteral("TBC009_5"), QStringLiteral("TBC009_6")};
    return related.contains(kind.trimmed(), Qt::CaseInsensitive);
}

} // namespace orvia::bills
