#pragma once
// The choice of operators among the employees in use ("选择操作者",
// TVQEmpToHandlerSelectFrm): candidates by department, the chosen on the
// right. An employee who is no operator yet is offered too; moving him asks
// whether he is to become one, and he joins the chosen only after his
// operator record was made. The super user is never offered.
//
// Its rows: ID (the operator's LoginID; an employee without one "-" and his
// number, so that every row has a key of its own), Code, Name, GH, EmpNo,
// LoginID (0 without), HoldsRights (1 for an operator with a right), DeptNo,
// DEPTNM, NoPath, StopUseState.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace orvia {
class TvqDM;
}

namespace orvia::modules::system {

// Registers the dialog under its class name and the code "TAF074_Handler_ALL".
void RegisterOperatorPicker();

struct OperatorChoice {
    QString caption = QStringLiteral("选择操作者");
    // LoginIDs chosen at start and LoginIDs not offered.
    QStringList preset, excluded;
    bool multiple = true;
    // Employees who are no operators are offered (and made operators when moved).
    bool employeesToo = true;
    // Only operators holding at least one right are offered.
    bool holdingRights = false;
};

// The chosen LoginIDs; nullopt when the dialog was cancelled.
std::optional<QStringList> ChooseOperators(QWidget* parent, TvqDM* dataModule, const OperatorChoice& choice);

// The first password of operators made from the dialog, asked for the
// employees' names; nullopt: none are made. Tests answer it here.
using AskFirstPassword = std::function<std::optional<QString>(QWidget* parent, const QString& names)>;
void SetFirstPasswordQuestion(AskFirstPassword ask);

} // namespace orvia::modules::system
