#pragma once
// A table whose rows come from a data set: the head row from its fields, one
// row per record, MaxRows rows a page with the head repeated, the last page
// padded with empty rows, and the totals of its group at each page end. Its
// data set is its own (opened on ViewName for the master keys, FKName
// holding the key) or one a form hands over.

#include "framework/print/TTableElement.h"

#include <QStringList>
#include <memory>

namespace orvia {
class TADOConnection;
class TADODataSet;
class TDataSet;
} // namespace orvia

namespace orvia::print {

class TDataTableElement : public TRowColTableElement {
public:
    explicit TDataTableElement(bool borders = false);
    TDataTableElement(TDataSet* external, bool borders);
    ~TDataTableElement() override;
    QString ClassName() const override { return QStringLiteral("TDataTableElement"); }

    int MaxRows = 6;
    bool AutoFillEmptyRows = true;
    QString ViewName, FKName;
    QString DetailKeyField; // used only with a key list; not stored
    QStringList ColumnList;
    int RowCount = 0;

    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet);
    void SetTableName(const QString& viewName) { ViewName = viewName; }
    void AddColumnsFromDataSet(TDataSet& dataSet);
    void FillRowsFromDataSet(TDataSet& dataSet);
    void FillEmptyRows();
    void SetMaxRows(int n);
    void RemoveEmptyCells();
    // Opens the rows of the master keys (comma text) on the connection.
    void OpenDetailData(TADOConnection* connection, const QString& keys, const QString& keyList);
    void FilterByMaster(const QString& key);

    void Refresh() override;
    void Reset() override;
    void WriteProperties(TEntity& entity, TEntityNode node) override;
    void ReadProperties(TEntity& entity, TEntityNode node) override;
    void Arrange(TDrawMode mode) override;
    int GetHeight() const override;
    void DrawChildren(QPainter& canvas, TDrawMode mode) override;
    void Draw(QPainter& canvas, TDrawMode mode) override;
    void DrawExtra(QPainter& canvas, TDrawMode mode) override;
    void DrawExtraEnd(QPainter& canvas, TDrawMode mode) override;

private:
    void drawGroupCells(QPainter& canvas, TDrawMode mode);
    void fillGroupCalculations();
    std::unique_ptr<TADODataSet> m_own;
    TDataSet* m_dataSet = nullptr;
    QString m_keys, m_keyList;
};

} // namespace orvia::print
