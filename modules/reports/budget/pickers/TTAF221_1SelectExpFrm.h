#pragma once
// "选择公式": whether a cell takes its value from its row's formula or from
// its column's; the choice is the cell's source mark (1 row, 2 column),
// written with the report's calculation levels dropped in one transaction.

#include "framework/forms/TvqDialog.h"

class QCheckBox;

namespace orvia::modules::budget {

class TTAF221_1SelectExpFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF221_1SelectExpFrm(QWidget* parent = nullptr);
    void SetCell(const QString& itemNo, const QString& columnNo);
    // "确定": the mark written for the cell; the dialog closes with OK.
    void Accept();

    QCheckBox* RowExpCheck = nullptr;
    QCheckBox* ColExpCheck = nullptr;

private:
    QString m_item, m_column;
};

// The references of a block of cells chosen in a structure grid: one per
// cell, rows by their item numbers, "CELL['row|column']" joined by ",".
QString CellReferences(const QStringList& items, const QStringList& columns);

} // namespace orvia::modules::budget
