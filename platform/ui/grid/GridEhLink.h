#pragma once
// Link columns of a grid: the cells of chosen columns look like links
// (underlined, blue, red under the mouse with a hand cursor) and a double
// click on one reports its column and row, so a form can open the bill or
// report the cell names.
//
//     auto* links = new TGridEhLink(&grid);
//     links->SetLinkFields("BlNo,SrcBlNo");
//     links->Mode = 2;
//     links->OnLinkClick = [&](int column, int row, TColumn& c) { openBill(...); };
//
// The field list is a comma list (with or without commas around it); names
// compare without regard to case. Mode 2 links every non-empty cell; mode 1
// leaves out sub-total rows (texts ending in "小计", and "期初") and, where
// the dataset has a field "rcdflg", rows whose flag is not 100; mode 0 links
// only rows whose "rcdflg" is 100.

#include <QColor>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <functional>

namespace orvia {

class TDBGrid;
class TColumn;
struct TCellParams;

class TGridEhLink : public QObject {
public:
    explicit TGridEhLink(TDBGrid* grid);
    ~TGridEhLink() override;

    void SetLinkFields(const QString& fields);
    bool IsLinkField(const QString& fieldName) const;
    int Mode = 0;
    // When set, decides in place of the mode which non-empty cells of the
    // link fields are links (a figure column whose zeros lead nowhere).
    std::function<bool(const TColumn& column, int row, const QString& text)> IsLink;
    // The colour of a link cell away from the mouse.
    QColor LinkColor = linkColor();
    // Model column and dataset row of the cell, and its column.
    std::function<void(int columnIndex, int row, TColumn& column)> OnLinkClick;

    // Whether the cell of a dataset row in a column is drawn as a link.
    bool IsLinkCell(const TColumn& column, int row, const QString& text) const;
    // The cell under the mouse while it is a link cell.
    QModelIndex HotCell() const { return m_hot; }

    static QColor linkColor() { return Qt::blue; }
    static QColor hotColor() { return Qt::red; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cellParams(TCellParams& params);
    bool isLinkIndex(const QModelIndex& index) const;

    TDBGrid* m_grid;
    QString m_fields; // ",A,B," upper-cased
    QModelIndex m_hot;
    std::function<void(TCellParams&)> m_savedCellParams;
};

} // namespace orvia
