/*
 * Answers the translator's questions about tables from a map in memory: whether a table is known,
 * what kind a column has and which columns an INSERT without a list fills. The constructor fills
 * the map through add and the lookups only read it, so several threads may share one object. Names
 * are lowercased both when stored and when looked up, which makes the map's lookups ignore case.
 */
#pragma once
// A small catalogue for translator tests: a few tables with one column of each kind.

#include "platform/db/sql/SqlCatalogue.h"

#include <QHash>
#include <QString>

namespace orvia::sql::testing {

class TestCatalogue : public SqlCatalogue {
public:
    TestCatalogue()
    {
        add(QStringLiteral("TAF066"), {{"DeptNo", SqlColumnKind::Text},
                                        {"DeptCode", SqlColumnKind::Text},
                                        {"DeptNm", SqlColumnKind::Text},
                                        {"ListSn", SqlColumnKind::Integer},
                                        {"StopUseState", SqlColumnKind::Bit}});
        add(QStringLiteral("TCB020"), {{"BlNo", SqlColumnKind::Text},
                                        {"ComNo", SqlColumnKind::Text},
                                        {"ApplyPaySum", SqlColumnKind::Money},
                                        {"Num", SqlColumnKind::Numeric},
                                        {"PayDt", SqlColumnKind::DateTime},
                                        {"Sn", SqlColumnKind::Integer}});
        add(QStringLiteral("TAF313"), {{"ID", SqlColumnKind::Integer},
                                        {"DataType", SqlColumnKind::Integer},
                                        {"RegNo", SqlColumnKind::Text}});
    }

    bool hasTable(QStringView table) const override { return m_tables.contains(table.toString().toLower()); }
    // An unknown table and an unknown column both give nullopt; hasTable tells the two apart.
    std::optional<SqlColumnKind> columnKind(QStringView table, QStringView column) const override
    {
        const auto t = m_tables.constFind(table.toString().toLower());
        if (t == m_tables.constEnd())
            return std::nullopt;
        const auto c = t->constFind(column.toString().toLower());
        if (c == t->constEnd())
            return std::nullopt;
        return *c;
    }
    // TAF313's list repeats the constructor's columns in their order, so a change there is needed
    // here too.
    QStringList insertColumns(QStringView table) const override
    {
        // TAF313's ID is its identity column.
        if (table.compare(u"TAF313", Qt::CaseInsensitive) == 0)
            return {QStringLiteral("DataType"), QStringLiteral("RegNo")};
        return {};
    }

private:
    void add(const QString& table, std::initializer_list<std::pair<const char*, SqlColumnKind>> columns)
    {
        // operator[] creates the table's entry; the reference stays valid because the loop inserts
        // into the inner hash only.
        QHash<QString, SqlColumnKind>& t = m_tables[table.toLower()];
        for (const auto& [name, kind] : columns)
            t.insert(QString::fromLatin1(name).toLower(), kind);
    }

    QHash<QString, QHash<QString, SqlColumnKind>> m_tables;
};

} // namespace orvia::sql::testing
