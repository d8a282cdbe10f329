#pragma once
// The confirmation mode a fund-bill form (a receipt, a payment) shares: the
// current bill opened in the input dialog with only the fields a cashier
// fills when the money moves, "确定" saving the confirmation through the
// rule and "取消" leaving everything as it was. The form keeps its own checks
// before and after; this holds the mode and the dialog.

#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace orvia {
class TForm;
class TvqBaseCustomizeTableForm;
}

namespace orvia::modules::cash {

class TFundBillConfirmation {
public:
    // What the form lets the confirmation do that only the form may: refresh its actions, read
    // its list again and go back to a key.
    struct Hooks {
        std::function<void()> refreshActions;
        std::function<void(const Variant& key)> requeryAndLocate;
    };
    // `openFields` end the names of the controls left open; a refused save is told under phrase
    // `refusedPhrase` in a box titled by phrase `titlePhrase`. `done` and `runDialog` are the
    // form's own (tests read and answer them).
    TFundBillConfirmation(TvqBaseCustomizeTableForm& form, QStringList openFields, int refusedPhrase, int titlePhrase, bool& done,
                          std::function<int(TForm&)>& runDialog, Hooks hooks);

    bool Active() const { return m_active; }
    // Clears the last outcome and loads the current bill of the list; false when the form is not
    // browsing a listed bill.
    bool LoadCurrent();
    // The input dialog with only the open fields, until "确定" or "取消" ends it.
    void Begin();
    // Leaves the mode: the edit cancelled, the controls as they were, the dialog closed.
    void End();
    // The account and the day are filled and the day is in an open fund month (each missing one told
    // with its text); then the confirmation is saved, the mode left and the bill read again.
    void Finish(int mode, const QString& noAccount, const QString& noDate);
    // Saves the bill in `mode` through the rule; a refusal is shown and the bill stays as it was.
    void Save(int mode);
    // The list read again, back on the current bill, which is loaded.
    void ReloadCurrent();

private:
    void tell(const QString& text) const;

    TvqBaseCustomizeTableForm& m_form;
    QStringList m_openFields;
    int m_refusedPhrase, m_titlePhrase;
    bool& m_done;
    std::function<int(TForm&)>& m_runDialog;
    Hooks m_hooks;
    bool m_active = false;
};

} // namespace orvia::modules::cash
