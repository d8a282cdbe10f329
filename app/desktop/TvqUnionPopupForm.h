#pragma once
// The pop-up of one set-up step of the integrated page: what the object is
// for, and "进入设置" (open it), "设置完成" (its basic settings are done) or
// "取消完成" (take the mark back). Done marks are TAF339 rows of type 4.

#include "framework/forms/TvqDialog.h"

class QAction;
class QPushButton;
class QTextEdit;

namespace orvia {

class TvqUnionPopupForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TvqUnionPopupForm(QWidget* parent = nullptr);

    // The object's menu action (caption and opening) and number; `done` shows "取消完成".
    void SetStep(QAction* action, int objectNo, bool done);

    QTextEdit* RichEdit;
    QPushButton* btnSet;
    QPushButton* btnFinish;
    QPushButton* btnUnFinish;

    void btnSetClick();
    void btnFinishClick();
    void btnUnFinishClick();

    // Writes or clears the done mark of an object, in one transaction.
    static void MarkDone(TvqDM& dm, const QList<int>& objectNos, bool done);

protected:
    void FormShow() override;

private:
    QAction* m_action = nullptr;
    int m_objectNo = 0;
};

} // namespace orvia
