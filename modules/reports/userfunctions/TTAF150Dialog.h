#pragma once
// "函数公式设置": composes the formula of a user function from the functions
// the form offers (the list leaves out the function itself and every
// function that uses it), numbers and the six signs, inserted at the kept
// caret; shows the formula with names under "中文公式:"; OK checks it.

#include "framework/data/formula/UserFunctionList.h"
#include "framework/forms/TvqDialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::userfunctions {

class TTAF150Dialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF150Dialog(QWidget* parent = nullptr);

    // Reads the functions offered on forms again (VAF150_01).
    void ReloadFunctions(TADOConnection& connection);
    void LoadFunction(const QString& formNo, const QString& functionNo, const QString& formula);
    QString GetExpression() const;
    const TUserFunctionList& Functions() const { return m_functions; }
    // The kept form and function the translation and the check refer to.
    QString FormNo, FunctionNo;
    // Inserts at the kept caret and moves it behind the text.
    void InsertText(const QString& text);

    QListWidget* ListBox = nullptr;    // "已有函数:"
    QLineEdit* Expressions = nullptr;  // "公式:"
    QLineEdit* ChineseFormula = nullptr; // "中文公式:"
    QPushButton* Button1 = nullptr;    // ">>"
    QPushButton* Button8 = nullptr;    // "清除"
    QPushButton* BitBtn1 = nullptr;    // "确定"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void insertChosen();
    void accept();
    TUserFunctionList m_functions;
    int m_caret = 0;
};

} // namespace orvia::modules::userfunctions
