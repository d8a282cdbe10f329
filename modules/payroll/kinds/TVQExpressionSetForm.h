#pragma once
// "公式编辑器": an income kind's formula written in its display form, the items
// a formula may use offered as a tree (a double click puts "[name]" where the
// caret stands), the functions as templates and the digits and operators as
// buttons. "校验公式" checks the formula and that it does not read the edited
// kind again through any chain; "确定" closes only with a formula that passes
// (an empty one removes the formula).

#include "modules/payroll/formula/TExpression.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::payroll {

class TVQExpressionSetForm : public QDialog {
    Q_OBJECT
public:
    explicit TVQExpressionSetForm(TADOConnection& connection, QWidget* parent = nullptr);

    // The items are read again, the stored formula of `editedKey` shown in its display form.
    void Start(const QString& editedKey, const QString& storedFormula);
    // Puts the text where the caret stands and moves the caret after it.
    void InsertText(const QString& text);
    // The item's node, as the tree shows it.
    QTreeWidgetItem* ItemNode(const QString& name) const;
    bool Validate();
    QString DisplayFormula() const;

    QPlainTextEdit* chsExpressions = nullptr;
    QTreeWidget* CalcItemTree = nullptr;
    QComboBox* cbbFunctionList = nullptr;
    QPushButton *btnValidExpressions = nullptr, *btnOk = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TADOConnection& connection_;
    TExpression formula_;
    QString editedKey_;
    QHash<QString, QString> stored_, names_; // item code (lower case) -> stored formula, display name
};

} // namespace orvia::modules::payroll
