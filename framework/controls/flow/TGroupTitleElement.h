#pragma once
// The title of a group of objects.

#include "framework/controls/flow/TphElement.h"

namespace orvia::flow {

class TGroupTitleElement : public TphElement {
public:
    TGroupTitleElement();
    QString className() const override { return QStringLiteral("TGroupTitleElement"); }
    void reset() override;
    void writeFields(TEntity& entity) override;
    void readFields(TEntity& entity) override;
    // A title takes part only while it is shown.
    void hitTest(QPoint p, int pass, int& code, TphElement*& element) override;

    int titleAlign = 1;
    bool titleVisible = false;
};

} // namespace orvia::flow
