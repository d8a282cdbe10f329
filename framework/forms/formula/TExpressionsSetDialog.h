#pragma once
// "公式设置窗": the formula of a dynamic report's item, edited as display
// text whose pieces are coloured as they are typed. A click inside a call or
// a report item selects it whole; "添加公式" inserts a get-data call with its
// subjects, or a sum of report items, at the caret when the text before it
// ends with an operator; the keypad types at the caret. OK converts the text
// to its stored form and accepts it only when it expands.

#include "framework/forms/TvqDialog.h"

#include <functional>
#include <memory>

class QPushButton;
class QTextEdit;

namespace orvia {

class TSetProcdure;

namespace formula {
class TReportSetExpressionsInfo;
}

class TExpressionsSetDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TExpressionsSetDialog(QWidget* parent = nullptr);
    ~TExpressionsSetDialog() override;

    // Made on the data module's connection with the first formula.
    void SetFormula(const QString& ownItemNo, const QString& stored);
    QString GetStoredText() const { return m_stored; }
    // Replaces [from, to) (-1, -1: at the kept caret, -1 there meaning the end) and puts the caret behind.
    void InsertText(const QString& text, int from = -1, int to = -1);
    // What a mouse release does: the flags and buttons follow the caret or selection.
    void UpdateSelection(int selStart, int selLength, bool dragged);
    // OK: false (with "公式设置错误！") when the text does not expand.
    bool Accept();
    // "修改公式": the selected call or report item changed in the insert-function dialog.
    void ModifyPiece();
    // "√" shows the keypad, "×" hides it.
    void ShowKeypad(bool on);
    // Shows an insert-function dialog modally. Tests answer it.
    std::function<int(TSetProcdure&)> RunProcedureDialog;
    // "添加公式": the piece to insert (the function chooser and subject dialog; tests answer in their place).
    std::function<QString()> ComposePiece;

    bool CanAdd = false, FunctionSelected = false, ItemSelected = false;
    QTextEdit* OriginMemo = nullptr;
    QPushButton *BitBtn18 = nullptr, *BitBtn20 = nullptr, *BitBtn22 = nullptr, *showBitBtn = nullptr, *bnHide = nullptr;
    QWidget* Smallkeyboard = nullptr;

private:
    void markUp();
    QString composeFromChoosers();
    std::unique_ptr<formula::TReportSetExpressionsInfo> m_info;
    QString m_ownItemNo, m_stored;
    int m_caret = -1;
    bool m_marking = false;
};

} // namespace orvia
