#pragma once
// "浏览审批过程": the answers of a bill's approvers under the older,
// layer-based approval engine, layer by layer.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

class QLineEdit;

namespace orvia {

class TDBGrid;
class TGridColumnAutoFit;

class TVQExamineViewDialog : public TForm {
    Q_OBJECT
public:
    explicit TVQExamineViewDialog(QWidget* parent = nullptr);
    ~TVQExamineViewDialog() override;

    // Reads the bill's approvers with their answers. With a kind, only that
    // kind's bill of the number is read.
    void Load(TADOConnection& connection, const QString& billNo, const QString& kind = {});

    // The statement the rows are read from (without condition, fields and order).
    static QString HistorySql();

    TADODataSet ADODataSet1;
    TDBGrid* DBGridEh1 = nullptr;
    QLineEdit* BlKindNameEdit = nullptr;
    QLineEdit* BlNoEdit = nullptr;

private:
    TDataSource m_source;
    TGridColumnAutoFit* m_fitter = nullptr; // owned by the grid
};

} // namespace orvia
