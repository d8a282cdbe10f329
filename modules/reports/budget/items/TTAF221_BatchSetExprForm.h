#pragma once
// "批量设置录入": every item of a report against every column as a grid of
// boxes, checked where the cell is entered by hand ("DNP16"). Only the
// cells whose entry can be decided here (candidates) change; "保存设置"
// hands the boxes to the item rule, which writes them in one transaction.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

#include <QSet>

class QCheckBox;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::budget {

class TTAF221_1Rule;

class TTAF221_BatchSetExprForm : public TvqDialog {
    Q_OBJECT
public:
    TTAF221_BatchSetExprForm(TTAF221_1Rule& rule, QWidget* parent = nullptr);

    // The grid of the report's items (tree order) and columns with the boxes' first states.
    void LoadCells(const QString& reportNo);
    bool IsCandidate(const QString& itemNo, const QString& columnNo) const;
    // A column's box in every record where it is a candidate; "SelAll": every box of every record.
    void SetColumnChecks(const QString& fieldName, bool value);
    // Every candidate box of the current record.
    void SetRowChecks(bool value);
    // The boxes written through the rule; the dialog closes with OK.
    void SaveSettings();

    TClientDataSet Cells;
    TDBGrid* GridResult = nullptr;
    QCheckBox* IfCheckAll = nullptr;

private:
    QStringList columnFields() const;
    TTAF221_1Rule& m_rule;
    QString m_reportNo;
    QSet<QString> m_candidates;
};

} // namespace orvia::modules::budget
