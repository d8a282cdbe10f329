#pragma once
// "权限申请列表": the rights applications. An operator files one here and
// sees his own; an administrator (the super user, or an operator who
// administers some system) sees all of them, opens one in the operation
// setting form with what it asks for ticked, saves and so marks it as set.
// An applicant deletes his own applications. What each may do the server
// decides as well: the applicant is the session's operator, and only an
// administrator of every object of an application marks it as set.

#include "framework/data/rights/ApplyText.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"

#include <QSet>

class QComboBox;
class QPushButton;

namespace orvia {
class TAction;
class TActionList;
} // namespace orvia

namespace orvia::modules::system {

class TTAQ001_SetPopeForm;

class TApplyPopeViewFrm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TApplyPopeViewFrm(QWidget* parent = nullptr);
    ~TApplyPopeViewFrm() override;

    // Whether the viewer may set rights from applications (set before showing).
    void SetManageMode(bool manage);
    bool ManageMode() const { return m_manage; }

    QString ApplyOperators; // LoginIDs preset for a new application
    QString ApplyObjects;   // objects preset for a new application
    QString PreselectNode;
    QString ProductNo;
    bool ApplyFiled = false; // an application was filed through "权限申请"
    bool RightsSet = false;  // "设置权限" was used in this showing

    // Reopens the list under the state choice (and the applicant, unless managing).
    void Reload();
    // "查看权限" ("ViewApply") and "设置权限" ("ExamApply") of the current application.
    void OpenApplication(const QString& mode);
    // "删除": the marked applications, or the current one.
    void DeleteApplications();
    // "权限申请": files a new application; true when one was filed.
    bool ApplyPope();

    TTAQ001_SetPopeForm* SetPopeForm() const { return m_setPope; }
    const std::vector<std::pair<QString, PopeRecord>>& RightsRecords() const { return m_rights; }

    TClientDataSet ApplyViewDataSet;
    TDBGrid* ApplyViewGrid = nullptr;
    QComboBox* ComboBoxApplyState = nullptr;
    TAction* ActiView = nullptr;
    TAction* ActModify = nullptr;
    TAction* Actdelete = nullptr;
    TAction* ActApplyPope = nullptr;

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    void guard(const std::function<void()>& work);
    TTAQ001_SetPopeForm& setPopeForm();
    QSet<QString> knownOperators();
    void tickRequested(int view);
    QStringList chosenApplications(QStringList* applicants);

    TActionList* m_actions = nullptr;
    TTAQ001_SetPopeForm* m_setPope = nullptr;
    std::vector<std::pair<QString, PopeRecord>> m_rights;
    bool m_manage = false;
};

// "权限申请": view the applications or file one. Choice(): "ViewApple",
// "ApplePope", or empty.
class TApplePopeSelectFrm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TApplePopeSelectFrm(QWidget* parent = nullptr);
    QString Choice() const { return m_choice; }

    QPushButton* BtViewApply = nullptr;
    QPushButton* BtApplePope = nullptr;
    QPushButton* CancelApple = nullptr;

protected:
    void FormShow() override;

private:
    QString m_choice;
};

// OpenRightsApplications for the logged-in operator: "ViewApple" shows the
// list; "ApplePope" files an application for the object and shows the list
// when one was filed; an empty choice asks first (TApplePopeSelectFrm).
// True when rights were set from an application.
bool OpenRightsApplicationList(QWidget* owner, TvqDM* dm, const QString& objectNo, const QString& choice);

} // namespace orvia::modules::system
