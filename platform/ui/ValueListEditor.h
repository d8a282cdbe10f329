#pragma once
// A read-only list of key = value rows in two columns.

#include "platform/interfaces/ValueListViewer.h"

#include <QTableWidget>

namespace orvia {

class TValueListEditor : public QTableWidget, public IValueListViewer {
    Q_OBJECT
public:
    explicit TValueListEditor(QWidget* parent = nullptr);

    void BeginUpdate() override;
    void EndUpdate() override;
    void Clear() override;
    void AppendRow(const QString& key, const QString& value) override;

    int RowCount() const { return rowCount(); }
    QString Key(int row) const;
    QString Value(int row) const;

private:
    int m_updating = 0;
};

} // namespace orvia
