#pragma once
// Moves names between a candidate list ("待选对象") and a chosen list
// ("已选对象"); after OK, SelectedText holds the chosen names as comma text.

#include "framework/forms/TvqDialog.h"

class QListWidget;

namespace orvia {

class TSelectDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TSelectDlg(QWidget* parent = nullptr);

    QListWidget* lbUnselect;
    QListWidget* lbSelected;
    QPushButton* btnOK;
    QString SelectedText;

    void FillLists(const QString& chosenCommaText, const QStringList& names);
    void actRight();
    void actLeft();
    void actSelectAll();
    void actUnSelectAll();
    void btnOkClick();

private:
    // Moves the marked names (the first when none is marked, or all) from one list to the other.
    static void move(QListWidget* from, QListWidget* to, bool all);
};

} // namespace orvia
