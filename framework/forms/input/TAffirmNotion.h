#pragma once
// The opinion dialog of an approval answer ("批复意见录入"): the opinion text
// and the answer, agree or disagree; in confirm mode (a reverse answer) only
// "确认". "修改且同意" agrees too.

#include "framework/forms/TvqDialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvia {

class TAffirmNotion : public TvqDialog {
    Q_OBJECT
public:
    explicit TAffirmNotion(QWidget* parent = nullptr);

    // 0 confirm only, 1 agree and disagree.
    void SetAnswerMode(int mode);
    void HideEditAgree(bool hide);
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
    bool m_agree = false;
};

} // namespace orvia
