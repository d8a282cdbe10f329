#pragma once
// The choice of the templates of the operator's list ("选择自定义查询"):
// every operator's query templates of the object, the chosen ones ticked.

#include "framework/forms/TvqDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace orvia {

class TVQQueryMutiSelect : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQQueryMutiSelect(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;
    QListWidget* SelGrid;
    // (id, name) of every candidate, in order.
    void SetSource(const std::vector<std::pair<QString, QString>>& rows);
    void SetSelectedIds(const QStringList& ids);
    QStringList SelectedIds() const;
};

} // namespace orvia
