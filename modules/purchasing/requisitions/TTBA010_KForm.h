#pragma once
// "正式商品名称设置": the temporary names of goods-requisition lines without
// a product, one row per name and unit, each given a formal product; "确定"
// writes them all or none, each into the lines of its name and unit that
// still have no product. A refusal is shown and the dialog stays open.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

class QPushButton;

namespace orvia {
class TADOConnection;
class TDBGrid;
class TDataSource;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA010_KForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBA010_KForm(TADOConnection& connection, QWidget* parent = nullptr);
    // Reads the names; "确定" only with rows.
    void Open();
    // PrdTempName, PrdWithinNo (typed), MainMeasUnitNo and ReadUnitNo (as read).
    TADODataSet DataSetPrd;
    QPushButton* OkButton() const { return m_ok; }
    // "确定": asks, then writes; closes with OK when written.
    void Confirm();

private:
    void replaceTemporaryNames();
    TADOConnection& m_connection;
    TDataSource* m_source;
    TDBGrid* m_grid;
    QPushButton* m_ok;
};

} // namespace orvia::modules::purchasing
