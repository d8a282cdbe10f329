#pragma once
// A connecting line: a child of its source element that refers to its target.

#include "framework/controls/flow/TphElement.h"

#include <QList>
#include <QPoint>

namespace orvia::flow {

class TReLineElement : public TphElement {
public:
    TReLineElement();
    ~TReLineElement() override;

    QString className() const override { return QStringLiteral("TReLineElement"); }
    bool isLine() const override { return true; }
    void reset() override;
    void writeFields(TEntity& entity) override;
    void readFields(TEntity& entity) override;

    TphElement* source() const { return parentElement(); }
    TphElement* target() const { return m_target; }
    // Sets the target (null for none) and keeps the target name in step.
    void setTarget(TphElement* target);
    const QString& targetName() const { return m_targetName; }
    // The target is being destroyed: the line keeps its target name only.
    void forgetTarget() { m_target = nullptr; }

    // Bend points, each relative to the source's anchor.
    QList<QPoint> points;
    QList<QPoint> savedPoints;
    bool bothArrows = false;
    int routeKind = 0;
    int lineWidth = 1;
    bool hidden = false;
    bool showHidden = false;

private:
    TphElement* m_target = nullptr;
    QString m_targetName;
};

} // namespace orvia::flow
