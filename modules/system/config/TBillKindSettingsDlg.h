#pragma once
// The dialogs that change one group of settings for a list of bill kinds at
// once: the bill-number mode and prefix, the check and audit steps, closing,
// the approval flow, attachments and the print permit. One grid row per kind;
// "确定" stores every row through the account set's procedure, which decides
// who may change a kind. Opened without the right to change, a dialog shows.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace orvia {
class TDBGrid;
class TGridColumnAutoFit;
}

namespace orvia::modules::system {

enum class TBillKindSetting { Identity, Audit, Close, Exam, Attach, PrintAdmiss };

class TBillKindSettingsDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TBillKindSettingsDlg(TBillKindSetting setting, QWidget* parent = nullptr);
    ~TBillKindSettingsDlg() override;

    // Keeps the kinds ("'A','B'"), loads them and applies the editable flag.
    void Prepare(const QString& kinds, bool editable);
    // Prepare, then modally; true when it ended with "确定".
    bool ShowForBillKinds(const QString& kinds, bool editable);

    // The prefix check of the bill-number dialog; false (and the message shown)
    // when a prefix is another kind's or given twice.
    bool CheckPrefixes();
    // Stores every row; false (error shown) when a write failed.
    bool SaveSettings();
    // A click on an own column of the current row: flips it (and its partner,
    // or the steps below or above it).
    void Toggle(const QString& field);

    TBillKindSetting Setting() const { return m_setting; }
    TClientDataSet& Table() { return m_table; }
    TDBGrid* Grid = nullptr;
    QPushButton* btnOK = nullptr;
    QPlainTextEdit* memDescription = nullptr;

private:
    void load();
    void applyPrefixRule();
    void confirm();
    void cancel();

    TBillKindSetting m_setting;
    QStringList m_kinds;
    bool m_editable = false;
    TClientDataSet m_table;
    TClientDataSet m_modes;
    std::unique_ptr<TGridColumnAutoFit> m_fit;
    Event<TDataSet&>::Connection m_scroll;
    Event<TField&>::Connection m_modeChange;
};

// The launchers: each shows its dialog for the kinds ("'A','B'") and answers
// whether it ended with "确定".
bool ShowBlKindIdentityDlg(QWidget* owner, const QString& kinds, bool editable);
bool ShowBlKindAuditDlg(QWidget* owner, const QString& kinds, bool editable);
bool ShowBlKindCloseDlg(QWidget* owner, const QString& kinds, bool editable);
bool ShowBlKindExamDlg(QWidget* owner, const QString& kinds, bool editable);
bool ShowBlKindAttachDlg(QWidget* owner, const QString& kinds, bool editable);
bool ShowBlKindPrintAdmissDlg(QWidget* owner, const QString& kinds, bool editable);

} // namespace orvia::modules::system
