#pragma once
// A selection dialog for the lookup tests, registered under dispatch codes in
// TVQFormRegist as the real dialogs will be: it keeps what the control handed
// over and answers the keys the test puts in `answer`, without showing itself.

#include "framework/controls/lookup/TLookupSelectDialog.h"

namespace orvia::testing {

class TestPickDialog : public TLookupSelectDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TestPickDialog(QWidget* parent = nullptr) : TLookupSelectDialog(parent) { ++made; }

    static inline QStringList answer;
    static inline bool accept = true;
    static inline int made = 0;
    static inline int shown = 0;
    static inline TLookupSelectRequest lastRequest;

    void Prepare() override { lastRequest = request; }
    int exec() override
    {
        ++shown;
        if (!accept) return Rejected;
        SelectedIds = answer;
        SelectedNames.clear();
        return Accepted;
    }
};

} // namespace orvia::testing
