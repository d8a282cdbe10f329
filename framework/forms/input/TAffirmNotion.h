#pragma once
// The opinion dialog of an approval answer ("批复意见录入"): the opinion text
// and the answer, agree or disagree; in confirm mode (a reverse answer) only
// "确认". "修改且同意" agrees too, with the changes of the type chosen in its
// menu entered in the change window.

#include "domain/approval/ExamineChangeRow.h"
#include "framework/forms/TvqDialog.h"

#include <functional>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace orvia {

class TADOConnection;
class TvqDM;

// The name of a bill kind as the opinion dialog heads its bills with (the
// kind's code when it has none or cannot be read).
QString KindShownName(TvqDM* dm, const QString& kind);

class TAffirmNotion : public TvqDialog {
    Q_OBJECT
public:
    explicit TAffirmNotion(QWidget* parent = nullptr);

    // 0 confirm only, 1 agree and disagree.
    void SetAnswerMode(int mode);
    void HideEditAgree(bool hide);
    // The kind's change types for "修改且同意", asked of the engine: without a
    // type, or when the logged-in operator may not change bills of the kind,
    // the button stays hidden.
    void LoadChangeTypes(TADOConnection& connection, const QString& kind);
    QMenu* ChangeMenu() const { return m_changeMenu; }
    // The change window for the type; true when its rows are to go with an
    // agreement (filled into `rows`). Set to TExamineChangeForm by LoadChangeTypes.
    std::function<bool(const QString& changeTypeNo, approval::ExamineChangeList& rows)> EditChanges;
    // A menu item's work: the changes entered, then agreed unless the opinion is refused.
    void ChangeAndAgree(const QString& changeTypeNo);
    // Empty unless "修改且同意" ended the dialog.
    const QString& ChangeTypeNo() const { return m_changeTypeNo; }
    const approval::ExamineChangeList& Changes() const { return m_changes; }
    // The bills the answer is for, shown above the opinion.
    void SetBills(const QString& kind, const QString& bills);
    bool Agree() const { return m_agree; }
    QString Notion() const;

    QPlainTextEdit* NotionEdit() const { return m_notion; }
    QPushButton* AgreeButton() const { return m_agreeButton; }
    QPushButton* DisagreeButton() const { return m_disagreeButton; }
    QPushButton* EditAgreeButton() const { return m_editAgreeButton; }
    QPushButton* ConfirmButton() const { return m_confirmButton; }
    // Closes with OK as the answer's button does, unless the opinion is
    // refused: then the refusal is shown and the dialog stays open.
    void Answer(bool agree);
    // Why the opinion cannot go with the answer: empty when it may. A
    // disagreement needs an opinion; no opinion may pass a hundred characters.
    static constexpr int MaxNotionLength = 100;
    static QString NotionRefusal(const QString& notion, bool agree);

private:
    QLabel* m_bills;
    QPlainTextEdit* m_notion;
    QPushButton* m_agreeButton;
    QPushButton* m_disagreeButton;
    QPushButton* m_editAgreeButton;
    QPushButton* m_confirmButton;
    QMenu* m_changeMenu;
    bool m_agree = false;
    int m_mode = 1;
    bool m_editAllowed = true;
    bool m_changeOffered = false;
    QString m_changeTypeNo;
    approval::ExamineChangeList m_changes;
    void showEditAgree();
};

} // namespace orvia
