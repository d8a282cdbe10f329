#pragma once
// How bills of one kind relate to bills of other kinds, from two XML texts: the
// relations (root "BLKINDNO", one element per kind listing "VALUE"/"TYPE" pairs)
// and the properties of each related kind (root "BlkindNoProperty": caption,
// table, view, shown columns and the statement that finds the related bills).

#include "framework/data/ado/TCustomADODataSet.h"

#include <QDomDocument>
#include <memory>
#include <vector>

namespace orvia::bills {

// Opens the statement with one or two ":name" parameters: one gets value2,
// two get value1 then value2.
void OpenQueryWithParams(TADOConnection& connection, const QString& sql, const QString& value1, TADODataSet& dataSet,
                         const QString& value2);

class VQDestinationBill {
public:
    VQDestinationBill(const QString& value1, const QString& value2, TADOConnection* connection);

    QString Value1, Value2;
    QString Name, Table, View, DisPlayField, BlKindName, BlNoName, SQL;
    TADODataSet& DataSet() { return *m_dataSet; }

    const QString& GetValue1() const { return Value1; }
    // The number of related bills; 0 on any error.
    int TryQuery();
    // 0 without running anything when Value1 does not occur in the statement.
    int QueryIfNamed();

private:
    int query();
    TADOConnection* m_connection;
    std::unique_ptr<TADODataSet> m_dataSet;
};

class VQSourceBill {
public:
    VQSourceBill(const QDomDocument* relationsDoc, const QDomDocument* propertiesDoc, TADOConnection* connection);

    const QDomDocument* RelationsDoc;
    const QDomDocument* PropertiesDoc;
    QString BlKindNo;
    std::vector<std::unique_ptr<VQDestinationBill>> Destinations;
    QString BlNo;
    QString InputBlKindNo, InputBlNo;
    QString Caption;

    void Load(const QString& blKindNo);

private:
    TADOConnection* m_connection;
};

} // namespace orvia::bills
