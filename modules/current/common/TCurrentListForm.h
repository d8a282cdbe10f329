#pragma once
// The current accounts' list windows: a row of conditions, the list and the
// sums below it.

#include "framework/forms/TvqStandardForm.h"
#include "modules/current/common/TPartyKindBoxes.h"

#include <functional>

class QHBoxLayout;
class QPushButton;
class QLabel;
class QVBoxLayout;

namespace orvia {
class TDataSet;
class TDBGrid;
}

namespace orvia::modules::current {

class TCurrentListForm : public TvqStandardForm {
    Q_OBJECT
public:
    TDBGrid* gridResult = nullptr;
    QLabel* LabelSums = nullptr;

protected:
    TCurrentListForm(const QString& name, const QString& caption, QWidget* parent);
    // A caption before the next condition.
    void AddLabel(const char16_t* text);
    void AddLabel(const QString& text);
    // A condition control of the row, named.
    template <class W>
    W* AddCondition(W* control, const char* name)
    {
        control->setObjectName(QString::fromLatin1(name));
        addToRow(control);
        return control;
    }
    // "结算人:" with the party-kind boxes, "全部" ticked.
    TPartyKindBoxes AddPartyKinds();
    // The query: the row's button and "查询" on the bar run it.
    void AddQuery(QPushButton* button, std::function<void()> run);
    // Ends the row and lays out anything added to `Layout` since, the list of `rows` and the sums.
    void AddList(TDataSet& rows);

    QVBoxLayout* Layout = nullptr;

private:
    void addToRow(QWidget* control);
    QHBoxLayout* m_conditions = nullptr;
};

} // namespace orvia::modules::current
