#pragma once
// A page frame of one grid whose rows are ticked: the grid on a tab whose
// caption counts the rows after each opening, four labels above it for the
// totals its owner shows, a tick selection (a click in the check column
// toggles its row; a click on that column's title ticks every row, the next
// one none) that reports every change, and the operator's column layout kept
// under the owner form's name and the frame's. Forms put several of them side
// by side, each with its own name.

#include "platform/db/DataSet.h"

#include <QFrame>

#include <memory>

class QLabel;
class QTabWidget;

namespace orvia {

class TDataSource;
class TDBGrid;
class TGridSelect;

class TVQTogetherPage : public QFrame {
    Q_OBJECT
public:
    explicit TVQTogetherPage(QWidget* parent = nullptr);
    ~TVQTogetherPage() override;

    TDBGrid* grid() const { return m_grid; }
    QTabWidget* PageControlTable1() const { return m_pages; }
    QWidget* TabSheetTable1() const { return m_sheet; }
    // Label1 … Label4 (0 … 3).
    QLabel* Label(int i) const { return m_labels[i]; }
    TDataSource* DataSource() const { return m_source; }

    // Binds the dataset after the frame is made; none lets the former go (an owner whose datasets go
    // before its pages sets none first).
    void SetDataSet(TDataSet* dataSet);
    // The tab's caption, "%1" the number of rows ("表" without one).
    void SetCountCaption(const QString& format);
    // The tick column (a calculated boolean field) and the key of the ticked rows; the selection is made
    // when the dataset first has the key.
    void SetSelection(const QString& checkField, const QString& keyField, const QString& initField = {});
    TGridSelect* Selection() const { return m_select.get(); }
    // Whether a click in the check column toggles its row.
    void SetChecking(bool on);
    // The marks shown again, the choice as it is.
    void ClearSelection();
    // The operator's layout of the grid, kept under the frame's name in its owner form.
    void CreateGridLayout();
    void GetGridLayout();
    void SaveGridLayout();

Q_SIGNALS:
    // After the ticks changed, with the page's grid.
    void SelectionChanged(TDBGrid* grid);

private:
    void makeSelection();
    void afterOpen(TDataSet& dataSet);

    TDataSource* m_source;
    TDBGrid* m_grid;
    QTabWidget* m_pages;
    QWidget* m_sheet;
    QLabel* m_labels[4] = {};
    QString m_countCaption;
    QString m_checkField, m_keyField, m_initField;
    bool m_checking = true, m_allNext = true;
    std::unique_ptr<TGridSelect> m_select;
    Event<TDataSet&>::Connection m_afterOpen;
};

} // namespace orvia
