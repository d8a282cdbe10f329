#pragma once
// A free explanatory text; its caption may be an expression filled in when the diagram is built.

#include "framework/controls/flow/TphElement.h"

namespace orvia::flow {

class TTextElement : public TphElement {
public:
    TTextElement();
    QString className() const override { return QStringLiteral("TTextElement"); }
    void reset() override;
    void writeFields(TEntity& entity) override;
    void readFields(TEntity& entity) override;
    FlowRect getDrawRect() const override { return getBounds(); }
    TphElement* getTopElement() const override { return nullptr; }

    void setExpanded(bool) override {} // a text is always expanded

    QString linkObject;
    QString linkForm;
    bool isExpression = false;
};

} // namespace orvia::flow
