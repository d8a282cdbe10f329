#pragma once
// The summary step of a new or changed layout: which of the report's group
// items the layout offers, which of them are fixed, their order and levels,
// on a copy of the report's items in the summary frame FTotalFixedBox. The
// grid shows the chosen items, fixed ones first. Items the report fixes
// itself can be moved but neither removed nor unfixed.

#include "framework/controls/TSelectItems.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace orvia {

class TFrameSelectFixedBox;

class TSummaryStepPage : public QWidget {
    Q_OBJECT
public:
    explicit TSummaryStepPage(QWidget* parent = nullptr);

    // A copy of the report's items; `reportFixed` the comma list of the fields the report
    // fixes. `chosenFixed`: the items the report has chosen start fixed, so that the layout
    // keeps them chosen (the user may make them optional).
    void Load(const TSelectItems& reportItems, const QString& reportFixed, bool chosenFixed);
    TSelectItems& Items();
    // The grid's captions in order, "固定条件" after a fixed one's caption.
    QStringList GridRows() const;
    // The chosen items, their fixed flags and levels, and their order written into the report's items.
    void Apply(TSelectItems& reportItems) const;
    // The grid's current item fixed or made optional again.
    void ToggleFixed();
    void SetCurrentRow(int row);

    TFrameSelectFixedBox* FTotalFixedBox;
    QTableWidget* CollectGrid;
    QPushButton* SetFixedBtn;

private:
    void fillGrid();
    void keepReportFixed();
    TSelectItem* currentItem() const;
    bool reportFixed(const TSelectItem& item) const;
    QString m_reportFixed;
    bool m_filling = false;
};

} // namespace orvia
