#pragma once
// Small datasets for the dataset engine's tests.

#include "platform/db/DataSet.h"

#include <QStringList>
#include <memory>
#include <vector>

#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }

namespace orvia::test {

struct ItemRow {
    int id;
    QString code;
    QString name;
    const char* amount; // decimal text, or nullptr for null
};

// A recordset of ID (integer, key), Code (string 20), Name (string 40), Amount (currency).
inline std::shared_ptr<Recordset> itemRecordset(const std::vector<ItemRow>& rows)
{
    TFieldDefs defs;
    defs.Add(QStringLiteral("ID"), ftInteger, 0, true).KeyColumn = true;
    defs.Add(QStringLiteral("Code"), ftString, 20);
    defs.Add(QStringLiteral("Name"), ftString, 40);
    defs.Add(QStringLiteral("Amount"), ftCurrency);
    for (auto& d : defs) {
        d.BaseTableName = QStringLiteral("TAF068");
        d.BaseColumnName = d.Name;
    }
    auto rs = std::make_shared<Recordset>(defs);
    for (const auto& r : rows) {
        uint32_t row = rs->addRow();
        rs->setInt(row, 0, r.id);
        rs->setText(row, 1, r.code);
        rs->setText(row, 2, r.name);
        if (r.amount)
            rs->setCurrency(row, 3, *Currency::parse(QString::fromLatin1(r.amount)));
    }
    return rs;
}

inline std::vector<ItemRow> fiveItems()
{
    return {{1, "A01", "Apple", "1.5"},
            {2, "b02", "banana", "2"},
            {3, "C03", "Cherry", nullptr},
            {4, "a04", "apricot", "10.25"},
            {5, "B05", "Blueberry", "0.005"}};
}

// The IDs of the dataset's rows in order (moves the cursor).
inline std::vector<int> ids(TDataSet& ds)
{
    std::vector<int> out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out.push_back(ds.FieldByName(QStringLiteral("ID")).AsInteger());
    return out;
}

} // namespace orvia::test
