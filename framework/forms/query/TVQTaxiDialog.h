#pragma once
// The sort window: a list whose entries the operator drags into a new order,
// with "确定" and "取消". The caller puts the texts in and reads them back.

#include "framework/forms/TvqDialog.h"

class QListWidget;

namespace orvia {

class TVQTaxiDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQTaxiDialog(const QString& caption, int width, QWidget* parent = nullptr);

    QListWidget* OrderListBox;
    void SetItems(const QStringList& texts, const QStringList& keys = {});
    QStringList Texts() const;
    // The keys in the new order (the texts when no keys were given).
    QStringList Keys() const;
    // Moves an entry (for callers and tests; dragging does the same).
    void MoveEntry(int from, int to);
};

} // namespace orvia
