#pragma once
// "操作者注册录入窗": operators for one or more employees at once, all with
// one password. A caller may preset the employees and lock the choice; OK
// means the operators exist, anything else that nothing was written.

#include "framework/forms/TvqRootForm.h"

class QLineEdit;
class QPushButton;

namespace orvia {
class TAction;
class TActionList;
class TEdit;
class TVQDBEdit;
} // namespace orvia

namespace orvia::modules::system {

class TTAQ005_EditForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ005_EditForm(QWidget* parent = nullptr);

    // The employees (a comma list of EmpNo) chosen at start; `locked` keeps them.
    void PresetEmployees(const QString& employees, bool locked);
    // "确定": checks the choice and the password (blanks around it do not
    // count), makes the operators and closes with OK; false when refused.
    bool Post();

    TEdit* LoginID = nullptr;
    TVQDBEdit* HandlerNo = nullptr;
    TEdit* Password = nullptr;
    TAction* ActPost = nullptr;

protected:
    void FormShow() override;

private:
    TActionList* m_actions = nullptr;
};

} // namespace orvia::modules::system
