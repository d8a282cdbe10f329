#pragma once
// A box for a business object (a bill kind or a module) holding its operations.

#include "framework/controls/flow/TphElement.h"

namespace orvia::flow {

class TObjectElement : public TphElement {
public:
    TObjectElement();
    QString className() const override { return QStringLiteral("TObjectElement"); }
    void reset() override;
    void writeFields(TEntity& entity) override;
    void readFields(TEntity& entity) override;
    // The box is at least as wide as its caption needs (+12, at least 100).
    void realign() override;

    bool showExpandButton = true;
};

} // namespace orvia::flow
