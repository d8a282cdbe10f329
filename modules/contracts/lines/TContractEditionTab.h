#pragma once
// A contract's tab of lines that make up its sum and change through audited
// editions (goods, payouts). While the contract is being made ("MAK", "STA")
// its lines are added, changed and deleted freely; once it is in force
// ("REA") they change only through a change, which keeps the lines as they
// were as the table's next edition, in the batch that writes the new ones,
// and must be audited before the next change. A cancelled change brings back
// every line as the edition kept it, with its line number and ID. The
// edition strip above the lines shows each earlier state.

#include "framework/forms/queryinput/TVQDetailForm.h"
#include "modules/contracts/lines/TTBC046_BGDialog.h"
#include "platform/db/ClientDataSet.h"

#include <functional>

class QTabBar;

namespace orvia::modules::contracts {

class TContractTabRule;

class TContractEditionTab : public TVQDetailForm {
    Q_OBJECT
public:
    // What tells one kind of line from another.
    struct TLines {
        QString table;               // the lines' table, the editions' table mark
        QString noun;                // what the actions name ("商品", "支出")
        QStringList editionFields;   // what an edition keeps of each line
        QStringList restoredFields;  // what a cancelled change writes back
        QStringList amountFields;    // the numbers among the edition's fields (RowNo and RowMark aside)
        QStringList hiddenFields;    // the keys not shown of an edition's lines
        TTBC046_BGDialog::TLineKind changed; // the change window's lines
    };

    // Told by the contract form whenever its current contract changes.
    void SetContractState(const QString& procState, const QString& actState, bool hasApproval);

    TAction *ActChange = nullptr, *ActCancelChange = nullptr, *ActAudit = nullptr, *ActCancelAudit = nullptr, *ActViewHistoryState = nullptr;
    QTabBar* EditionTabs() const { return m_editions; }
    bool LatestChangeAudited() const { return m_latestAudited; }
    // The edition strip's tab chosen (the last one: the current lines).
    void ChooseEdition(int index);

    void ChangeLines();
    void CancelChange();
    void AuditChange(bool audit);
    QString ChangeInfo(int editionSn);

    // Seam: the change dialog.
    std::function<int(TTBC046_BGDialog&)> runChangeDialog;

protected:
    TContractEditionTab(TLines lines, QWidget* parent);

    // The change window's caption.
    virtual QString ChangeCaption() const = 0;
    // A line a cancelled change brings back, before its values are filled.
    virtual void PrepareRestoredLine(TDataSet&) {}
    // An action of the lines' pop-up menu that tells the user why it failed.
    TAction* AddLineAction(TActionList& actions, const char* name, const char* caption, std::function<void()> work);

    TContractTabRule* contractRule() const;
    void refreshEditionTabs();
    bool inForce() const;
    bool onLatestEdition() const;
    int editionCount() const;
    // Whether the table's lines were ever changed.
    bool everChanged();
    void reload();
    void say(const QString& text, const QString& caption = QStringLiteral("提示"));
    const TLines& lines() const { return m_lines; }

    QString m_procState, m_actState;
    bool m_hasApproval = false;
    bool m_latestAudited = false;
    int m_editionIndex = 0;

private:
    TLines m_lines;
    QTabBar* m_editions = nullptr;
    TClientDataSet m_history;
    TDataSource *m_historySource = nullptr, *m_resultSource = nullptr;
};

} // namespace orvia::modules::contracts
