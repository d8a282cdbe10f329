#pragma once
// "限价审批记录查看": the price-limit approvals and cancels of one bill, by
// whom and when, oldest first.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

class QLineEdit;

namespace orvia {

class TADOConnection;
class TDBGrid;
class TDataSource;

class TTBC001ViewPriceFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBC001ViewPriceFrm(TADOConnection& connection, QWidget* parent = nullptr);
    // Reads the records of the bill; the kind is shown by its name.
    void SetBill(const QString& blKindNo, const QString& blNo);
    QLineEdit* BlKindNoEdit() const { return m_kind; }
    QLineEdit* BlNoEdit() const { return m_no; }
    // BlKindNo, BlNo, StateNm ("限价审批" or "取消限价审批"), EmpNm, FTime, Memo.
    TADODataSet DataSet;

private:
    TADOConnection& m_connection;
    QLineEdit *m_kind, *m_no;
    TDataSource* m_source;
    TDBGrid* m_grid;
};

} // namespace orvia
