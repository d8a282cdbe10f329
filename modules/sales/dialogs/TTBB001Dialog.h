#pragma once
// "停止执行设置": the lines of one sales order not executed in full, goods and
// services on two pages, each with its stop mark. "确定" has the data server
// write every listed line's mark, both tables in one transaction; lines
// executed in full are not listed and keep theirs.

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"

class QPushButton;
class QTabWidget;

namespace orvia {
class TADOConnection;
class TDBGrid;
class TDataSource;
} // namespace orvia

namespace orvia::modules::sales {

class TTBB001Dialog : public TvqDialog {
    Q_OBJECT
public:
    TTBB001Dialog(TADOConnection& connection, QWidget* parent = nullptr);

    // Lists the open lines of the order; a line without mark shows it cleared.
    void LoadBill(const QString& billNo);
    // Writes the marks as listed; raises the data server's refusal.
    void SaveStopMarks();

    TADODataSet dataSetResultDetail, DataSetTBB025;
    TDBGrid* GridDetail() const { return m_goodsGrid; }
    TDBGrid* ServiceGrid() const { return m_serviceGrid; }
    QTabWidget* Pages() const { return m_pages; }
    QPushButton* BitBtnOK() const { return m_ok; }

private:
    void open(TADODataSet& ds, const QString& sql);
    TADOConnection& m_connection;
    QString m_billNo;
    QTabWidget* m_pages;
    TDBGrid *m_goodsGrid, *m_serviceGrid;
    TDataSource *m_goodsSource, *m_serviceSource;
    QPushButton* m_ok;
};

} // namespace orvia::modules::sales
