#pragma once
// "产品切换": a small Yes/No question with a hint above it, and a box
// "下次登录不再进行产品切换" that stores whether the product switch is offered
// at the next login (IFShowSysSTART: "0" not again, "1" again).

#include "framework/forms/TvqDialog.h"

class QCheckBox;
class QLabel;
class QScrollArea;

namespace orvia {

class TLoginHintDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TLoginHintDlg(QWidget* parent = nullptr);

    // Shows the question (below the hint when there is one) modally; the modal result.
    int ShowHint(const QString& caption, const QString& hint, const QString& ask);

    QLabel* HintLabel;
    QLabel* AskLabel;
    QPushButton* BitOK;
    QCheckBox* CheckBoxNext;
    QLabel* LabelNext;

    void CheckBoxNextClick();
    void LabelNextClick();
};

} // namespace orvia
