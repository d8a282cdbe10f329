#pragma once
// "外部单位关联信息设置": one unit's addresses, departments and persons on
// three tabs, of which only the goods, invoice and contact marks change.
// "设置" starts the change, "确定" writes every changed row in one
// transaction (a mark set on a row is cleared on the unit's other rows of
// that table in the same transaction), "取消" drops every pending change.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QDialog>

class QPushButton;
class QTabWidget;

namespace orvia {
class TDBGrid;
class TDataSource;
} // namespace orvia

namespace orvia::modules::customers {

class TTAF071MarkSetForm : public QDialog {
    Q_OBJECT
public:
    explicit TTAF071MarkSetForm(TADOConnection& connection, QWidget* parent = nullptr);

    TADODataSet ADODataSet1, ADODataSet2, ADODataSet3; // addresses, departments, persons
    QTabWidget* PageControl = nullptr;
    QPushButton *BtnSet = nullptr, *BtnOK = nullptr, *BtnCan = nullptr, *Button4 = nullptr;

    void SetUnit(const QString& unitNo);
    const QString& Unit() const { return m_unit; }
    void BtnSetClick();
    // Raises the failure after everything was rolled back.
    void BtnOKClick();
    void BtnCanClick();
    bool Editing() const { return m_editing; }

private:
    void setEditing(bool on);
    TADOConnection& m_connection;
    QString m_unit;
    bool m_editing = false;
};

} // namespace orvia::modules::customers
