#pragma once
// "制表条件": the condition controls a stored report was made with, rebuilt
// as read-only display controls and arranged one caption and its values to a
// row; rows without a value are left out.
//
//     TConditionForm window(viewForm);
//     window.RebuildConditions(*filteElement->Child(QStringLiteral("TabSheet1")));
//     window.ShowModal();

#include "framework/forms/TvqDialog.h"

#include <QList>

class QPushButton;

namespace orvia {

struct TXmlNode;

class TConditionForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TConditionForm(QWidget* parent = nullptr);

    // What a rebuilt control shows as; the arrangement goes by it.
    enum class ShownAs { Label, StaticText, Edit, DatePicker, Container, Other };
    static ShownAs KindOf(const QWidget* control);

    // The stored controls of a condition page into the window, then arranged;
    // an element that cannot be rebuilt is skipped.
    void RebuildConditions(const TXmlNode& page);
    void RebuildElement(const TXmlNode& element, QWidget* container);
    void ArrangeControls();
    void FormatRow(QList<QWidget*> row);

    QPushButton* BitBtn1 = nullptr;
    QWidget* PanelCondition = nullptr;
    int ContentWidth = 0;
    int ContentHeight = 0;
};

} // namespace orvia
