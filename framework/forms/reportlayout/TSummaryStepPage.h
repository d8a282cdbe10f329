#pragma once
// The summary step of a new or changed layout: which of the report's group
// items the layout offers, which of them are fixed, their order and levels,
// on a copy of the report's items in the summary frame FTotalFixedBox. The
// grid shows the chosen items, fixed and optional together, by their order
// numbers: an item keeps its place when it is fixed or made optional, one
// added comes last, one removed closes the gap. Items the report fixes
// itself can be moved but neither removed nor unfixed.

#include "framework/controls/TSelectItems.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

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
    // The chosen fields by their order numbers (0, 1, ...).
    QStringList Order() const { return m_order; }
    void SetOrder(const QStringList& order);
    // The fields the report's summary set-up offers (empty: all); the others leave the lists.
    void SetOfferedFields(const QStringList& fields);
    // The chosen items, their fixed flags and levels, and their order written into the report's items.
    void Apply(TSelectItems& reportItems) const;
    // The grid's current item fixed or made optional again.
    void ToggleFixed();
    void SetCurrentRow(int row);
    // "上移", "下移": the current row swaps its order number with its neighbour's.
    void MoveUp();
    void MoveDown();
    // "左移": the current item back among the available ones; "全部左移": every one.
    // An item the report fixes is refused (nothing changes).
    void RemoveCurrent();
    void RemoveAll();

    TFrameSelectFixedBox* FTotalFixedBox;
    QTableWidget* CollectGrid;
    QPushButton* SetFixedBtn;
    QPushButton* BtnUpMove;
    QPushButton* BtnDownMove;
    QPushButton* BtnToLeft;
    QPushButton* BtnAllToLeft;
    // "配置报表汇总条件", shown only with ConfigureSummary.
    QPushButton* CollectConCfgBtn;
    // Runs the report's summary set-up; the offered fields after OK, nothing otherwise.
    std::function<std::optional<QStringList>()> ConfigureSummary;

private:
    void configure();
    void applyOffered();
    void moveBy(int delta);
    void updateButtons();
    void fillGrid();
    void keepReportFixed();
    TSelectItem* currentItem() const;
    bool reportFixed(const TSelectItem& item) const;
    QString m_reportFixed;
    bool m_filling = false;
    QStringList m_order;
    std::optional<QStringList> m_offeredFields;
};

} // namespace orvia
