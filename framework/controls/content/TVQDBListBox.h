#pragma once
// A list box of every record of a dataset, one line per record built from a
// field template, keeping each line's key; clicking a line moves the
// dataset to its record.

#include <QListWidget>
#include <QStringList>
#include <functional>

namespace orvia {

class TDataSet;

class TVQDBListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TVQDBListBox(QWidget* parent = nullptr);

    TDataSet* Dataset = nullptr;
    QString NoFieldName;
    QString TitleFormat;
    bool IFShowSN = true;

    void Fill();
    QString FormatLine() const;
    QString GetSelectedKey() const;
    void SelectKey(const QString& key);
    const QStringList& Keys() const { return m_keys; }
    // 0 or 1: a plain list; more: the lines flow into that many columns.
    void SetColumns(int columns);
    int Columns() const { return m_columns; }

    // The ordinary click and double-click events, after the dataset moved.
    std::function<void()> OnClick, OnDblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void lineClicked();
    QStringList m_keys;
    int m_columns = 0;
};

} // namespace orvia
