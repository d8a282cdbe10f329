#pragma once
// "付款分期关联付款申请单": the payment applications made for chosen payment
// stages of one contract and not yet turned into payments; a double click
// opens an application in its own form.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QDialog>

namespace orvia {
class TADOConnection;
class TDBGrid;
}

namespace orvia::modules::contracts {

class TTBF002ToTCB020RelevancyDlg : public QDialog {
    Q_OBJECT
public:
    TTBF002ToTCB020RelevancyDlg(TADOConnection& connection, QWidget* parent = nullptr);
    // The applications of the contract's stages of those row marks; false (after "无关联单据") when there are none.
    bool LoadApplications(const QString& contractBlNo, const QList<int>& rowMarks);
    TADODataSet DataSetTCB019;
    TDBGrid* GridResult() const { return m_grid; }

private:
    TADOConnection& m_connection;
    TDBGrid* m_grid = nullptr;
};

} // namespace orvia::modules::contracts
