#pragma once
// The save of a personal record: its number drawn from the counter of its
// module code, its required fields filled on append and modify (an
// education record with a certificate names it), never asked of a delete.

#include "framework/forms/TRule.h"

namespace orvia::modules::organisation {

struct TPersonRecordKind;

class TPersonRecordRule : public TRule {
public:
    TPersonRecordRule(TADOConnection& connection, const TPersonRecordKind& kind, TADODataSet& master, TADODataSet& list);

protected:
    void BeforeSave() override;

private:
    const TPersonRecordKind& m_kind;
};

} // namespace orvia::modules::organisation
