#pragma once
// "审核审批设置": the processing steps of the bill kinds of one system at a
// time — check, audit 1 to 3, close — and whether their approval flow is on.
// The check and audit steps and the approval switches go through the kind
// setting dialogs; the close step and the approval flow are also switched
// here for the marked kinds (or the current one). Switching a step off takes
// away the operation rights it leaves behind, in the same transaction.

#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;

namespace orvia {
class TAction;
class TActionList;
class TDBGrid;
class TGridSelect;
class TSystemFoldingFrame;
}

namespace orvia::modules::system {

class TTAS030_AuditExamForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAS030_AuditExamForm(QWidget* parent = nullptr);
    ~TTAS030_AuditExamForm() override;

    // Reads the kinds and the systems tree (the first show does it).
    void Prepare();
    // Shows the kinds of the system with that ID ("0" every system).
    void SelectSystem(const QString& id);
    // Reads the kinds again, keeping the current row and the marks.
    void RefreshExecute();
    // The marked kinds, or the current one when none is marked.
    QStringList ChosenKinds() const;

    // The window's work.
    void ModifyBillExecute();
    void CloseSettingsExecute();
    void SetBillExamExecute();
    // "关闭启用" / "关闭停用".
    void SetCloseStep(bool on);
    // "审批流启用" / "审批流停用".
    void SetExamineFlow(bool on);
    void RefreshByBlKindNoExecute();
    void SetBillExamineExecute();
    // "显示有审批的单据".
    void ShowExaminedOnly(bool on);
    // Whether the approval part shows (the switch "IFSTARTExamine").
    bool ApprovalShown() const { return m_approvalShown; }

    // The dialogs and windows it opens, replaceable by tests: (kinds as
    // "'A','B'", editable) -> confirmed; the set-up of one kind.
    std::function<bool(const QString&, bool)> ShowAuditDlg, ShowCloseDlg, ShowExamDlg;
    std::function<void(const QString& kind)> OpenSetUp;

    TClientDataSet& Kinds() { return m_kinds; }
    TGridSelect* Select() const { return m_select.get(); }
    TAction* Action(const QString& name) const;
    TDBGrid* DBGridEh3 = nullptr;
    TSystemFoldingFrame* SystemFrame = nullptr;
    QWidget* pnlSystem = nullptr;
    QCheckBox* ChBoxShowExam = nullptr;
    QCheckBox* SeleAllBox = nullptr;

protected:
    void FormShow() override;

private:
    void loadKinds();
    void rowChanged();
    void applyRights();
    QString quotedKinds(const QStringList& kinds) const;
    QString namesOf(const QStringList& kinds) const;
    QString field(const QString& kind, const char* name) const;
    bool flag(const QString& kind, const char* name) const { return field(kind, name) == u"1"; }
    // Phrase 2153 with the word for one kind, 2154 for several.
    void notCustom(const QString& word, bool several);

    TClientDataSet m_kinds;
    std::unique_ptr<TGridSelect> m_select;
    TActionList* m_actions = nullptr;
    QString m_path;
    bool m_loading = false;
    bool m_connected = false;
    bool m_approvalShown = false;
    bool m_examinedOnly = false;
    Event<TDataSet&>::Connection m_scroll;
    Event<TDataSet&, bool&>::Connection m_filter;
};

} // namespace orvia::modules::system
