#pragma once
// A smaller box for one operation of a business object.

#include "framework/controls/flow/TphElement.h"

namespace orvia::flow {

class TOperateElement : public TphElement {
public:
    TOperateElement();
    QString className() const override { return QStringLiteral("TOperateElement"); }
    void reset() override;
    void writeFields(TEntity& entity) override;
    void readFields(TEntity& entity) override;
    // Nothing when out of use and not drawn stopped; a small square when disabled and reduced.
    FlowRect getDrawRect() const override;
    // Takes the size an operation of the diagram has: at least 40 wide,
    // `height` high; unless it sizes itself its caption is cut to what fits
    // in `width` (measured in the operations' font, size 11).
    void fitCaption(int width, int height);

    // A caption of at most three characters is spread with blanks ("审核" -> "审 核").
    static QString spreadCaption(const QString& caption);

    bool inUse = true;
    bool drawStopped = true;
    QString groupName;
    bool showGroupName = false;
};

} // namespace orvia::flow
