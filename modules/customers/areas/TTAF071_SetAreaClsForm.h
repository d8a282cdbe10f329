#pragma once
// "地域分类窗": one area for the chosen units. Only areas without areas below
// them can be chosen (the others are dimmed and the arrow keys pass over
// them); "待分类" stands for no area at all.

#include "framework/forms/TvqBaseCustDialog.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::customers {

class TTAF071_SetAreaClsForm : public TvqBaseCustDialog {
    Q_OBJECT
public:
    explicit TTAF071_SetAreaClsForm(TADOConnection& connection, QWidget* parent = nullptr);

    QTreeWidget* dxDBTreeView1 = nullptr;
    // Selects the area's node, or "待分类" for none.
    void SetArea(const QString& areaNo);
    // Selects a node as a click would: areas with areas below are refused.
    bool SelectArea(const QString& key);
    // OK: with a node selected the dialog closes with OK, else "请选择数据记录！".
    bool Confirm();
    // The chosen area; empty for "待分类".
    QString Area() const { return m_area; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* find(const QString& key) const;
    QString m_area;
};

} // namespace orvia::modules::customers
