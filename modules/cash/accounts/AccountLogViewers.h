#pragma once
// "账号修改日志" and "开户银行修改日志" of an accounts window: the change log of
// the account numbers (the table's own kind) and of the banks (kind "5", the
// table's accounts only), each in the change-log viewer.

#include <functional>

namespace orvia {
class TvqBaseCustomizeTableForm;
}

namespace orvia::modules::system {
class TvqViewHistoryForm;
}

namespace orvia::modules::cash {

struct TAccountLogKinds {
    const char* countAction; // "actViewCountHistory"
    const char* bankAction;  // "actViewBankHistory"
    const char* numberKind;  // the change-log kind of the table's account numbers
    const char* table;       // TAC009
    const char* columns;     // the viewer's columns in display order
    const char* countCaption = "账号修改日志";
};

class TAccountLogViewers {
public:
    // Adds both actions, free of handle rights, to the form's action list.
    TAccountLogViewers(TvqBaseCustomizeTableForm& form, const TAccountLogKinds& kinds);
    // Shows the log of the account numbers, or (`bank`) of the banks.
    void Show(bool bank);
    // Answers the viewer (tests); empty: shown modally.
    std::function<void(system::TvqViewHistoryForm&)> runViewer;

private:
    TvqBaseCustomizeTableForm& m_form;
    TAccountLogKinds m_kinds;
};

} // namespace orvia::modules::cash
