#pragma once
// A small dialog that lists bills handed in by its caller (the bills behind
// a balance, the bills that block a closing): the kind of the current row, a
// read-only grid sorted by its titles, and a double click on a bill number
// opening that bill.

#include "framework/forms/TvqDialog.h"
#include "platform/db/DataSet.h"

#include <functional>

class QAction;
class QLineEdit;
class QMenu;

namespace orvia {

class TDataSet;
class TDataSource;
class TDBGrid;
class TGridEhLink;

class TVQBlNoListViewDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQBlNoListViewDialog(QWidget* parent = nullptr);
    ~TVQBlNoListViewDialog() override;

    // Comma list of the fields to show; empty shows all.
    QString VisibleFields;
    void SetDataSet(TDataSet* dataSet);
    void SetCaption(const QString& text) { setWindowTitle(text); }
    TDBGrid* BlNoGrid() const { return m_grid; }
    QLineEdit* EditBlKindNm() const { return m_kindName; }
    QLineEdit* EditBlNo() const { return m_number; }
    // Opens the bill of a double-clicked number (kind, number); the bill opening by default.
    std::function<void(const QString&, const QString&)> OpenBillOf;
    // The double click on a cell of the column of that field.
    void CellDoubleClicked(const QString& fieldName);
    // The grid's menu: "复制" (Ctrl+C) the selected cells, "全选" (Ctrl+A) every row.
    QMenu* PopupMenu() const { return m_popup; }
    QAction* EditCopy() const { return m_copy; }
    QAction* EditSelectAll() const { return m_selectAll; }
    // The bill numbers look like links.
    TGridEhLink* Links() const { return m_links; }

protected:
    virtual void SetVisibleFields(TDataSet& dataSet);
    void FormShow() override;

private:
    void showCurrent();
    TDataSource* m_source;
    TDBGrid* m_grid;
    QLineEdit* m_kindName;
    QLineEdit* m_number;
    QMenu* m_popup;
    QAction* m_copy;
    QAction* m_selectAll;
    TGridEhLink* m_links = nullptr; // made on the first show
    Event<TDataSet&>::Connection m_scroll;
};

} // namespace orvia
