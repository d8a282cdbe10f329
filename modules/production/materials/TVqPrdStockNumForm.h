#pragma once
// "负库存商品列表": before an issue is saved, the lines whose material the
// depot does not cover, per material over all its lines (what a saved bill
// already took counts as taken; a material without a stock row has none).
// The user lowers the quantities, sets them to the stock ("是否默认为库存数:")
// or drops lines ("删除"); each list row acts on its own bill line, by row
// mark. "确定" asks, where the depot allows negative stock, whether to issue
// below zero; where it does not, it says so and the save goes on for the
// real-time stock to decide.

#include "framework/forms/TvqBaseCustDialog.h"
#include "platform/db/DataSet.h"

#include <QList>

class QCheckBox;

namespace orvia {
class TADOConnection;
class TDataSource;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::production {

class TVqPrdStockNumForm : public TvqBaseCustDialog {
    Q_OBJECT
public:
    explicit TVqPrdStockNumForm(TADOConnection& connection, QWidget* parent = nullptr);
    ~TVqPrdStockNumForm() override;

    void SetDetail(TDataSet& lines) { m_lines = &lines; }
    // The bill's company and depot, and the bill itself as stored (none for a new one).
    void SetDepot(const QString& company, const QString& depot, const QString& blKindNo, const QString& blNo);
    void BuildList();
    int RowCount() const { return m_rowCount; }
    bool GoOn = false;

    TDataSet PrdNumDataSet;
    QCheckBox* wwCheckBox1 = nullptr;
    TDBGrid* Grid = nullptr;

    void ActPostExecute();
    void ActDeleteExecute();
    void wwCheckBox1Click();

private:
    void applyList();
    TADOConnection& m_connection;
    TDataSet* m_lines = nullptr;
    QString m_company, m_depot, m_kind, m_billNo;
    QList<int> m_deletedMarks;
    int m_rowCount = 0;
    TDataSource* m_source = nullptr;
};

} // namespace orvia::modules::production
