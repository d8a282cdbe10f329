#pragma once
// The registration of an object's query conditions ("条件注册编辑窗"): a
// grid of the object's registered conditions, prefilled from the fields of
// its list when it has none; "确定" writes them all at once.

#include "framework/data/query/TRegisteredConditions.h"
#include "framework/forms/TvqDialog.h"

class QAction;
class QTableWidget;

namespace orvia {

class TDataSet;

class TRegCondDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TRegCondDialog(QWidget* parent = nullptr);

    // Loads the rows (a list without rows gets one per eligible field); the caller then shows the dialog.
    void Execute(const QString& objectNo, TDataSet* list, const QString& listTable);
    QTableWidget* Grid;
    QAction* ActOK;
    QAction* ActSetOrder;
    QAction* ActAddField;
    QAction* ActDelete;

    std::vector<RegisteredCondition> Rows() const;
    void SetRows(const std::vector<RegisteredCondition>& rows);
    void AddFieldConditions();
    void SaveConditions();
    // The k-th name takes CondSn k (the first row of that name).
    void ApplyOrder(const QStringList& names);

private:
    QString m_objectNo;
    QString m_listTable;
    TDataSet* m_list = nullptr;
};

} // namespace orvia
