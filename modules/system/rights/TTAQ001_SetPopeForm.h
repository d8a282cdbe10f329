#pragma once
// "操作设置": which operations the chosen operators may use on the chosen
// objects. The grid holds the rights matrix as an editable copy; nothing is
// written until "保存", which writes through the account set's rights
// procedures (they refuse objects outside the caller's systems).
//
// By operator the grid shows the first operator's rights on the objects and
// the save gives them to every chosen operator; by object it shows every
// chosen operator's rights on the one object.
//
// Modes: "Modify" writes the rights; "Apply" files what is ticked as a rights
// application (the grid shows what the operators hold, read as anyone may,
// since an applicant administers nothing); "ExamApply" writes the rights an
// application asked for (the caller ticks them after Init); "ViewApply" shows
// an application read-only.

#include "framework/data/rights/ApplyText.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <QHash>
#include <functional>

class QCheckBox;
class QLabel;
class QTabBar;
class QTimer;
class QTextEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orvia {
class TAction;
class TActionList;
} // namespace orvia

namespace orvia::modules::system {

class TTAQ001_SetPopeForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ001_SetPopeForm(QWidget* parent = nullptr);
    ~TTAQ001_SetPopeForm() override;

    enum ViewKinds { ByOperator = 0, ByObject = 1 };

    // Fills the form for the operators (LoginIDs) and objects without showing it.
    // The excluded operators are not offered by "选择操作员".
    void Init(int viewKind, const QString& productNo, const QString& operators, const QString& objects,
              const QString& objectNames, const QString& mode = QStringLiteral("Modify"), const QString& excluded = {});
    // Init, then shown modally: 1 saved, 2 closed otherwise. Unless `fixed`,
    // missing operators and objects are chosen first and the setting is
    // confirmed (AffirmHandlerObject); a choice or confirmation cancelled
    // answers 0 and shows nothing.
    int Execute(int viewKind, const QString& productNo, const QString& operators, const QString& objects,
                const QString& objectNames, const QString& mode = QStringLiteral("Modify"), bool fixed = true);
    // The name of an application, asked in "申请名称录入"; empty: cancelled.
    QString RequestApplyName();
    // "保存": true when the rights were written (or the application filed).
    bool Save();
    QString GetOperators() const { return m_operators; }
    QString Mode() const { return m_mode; }
    // The source operator of a copy ("CopyPope", "CopyApply"); empty otherwise.
    QString SourceOperator() const { return m_source; }
    int ViewKind() const { return m_viewKind; }

    QLineEdit* EditApplyName1 = nullptr; // the application's name ("Apply")
    // The application filed in this showing; the next filing rewrites it.
    int EditApplyNo = 0;
    // The name asked for when none is typed; empty: cancelled.
    std::function<QString()> AskApplyName;
    // "选择对象": the objects chosen by system, the grid read again for them
    // with `reload`; true when a choice was made.
    bool SelectObjects(bool reload = true);
    // Told when "保存" saved or "退出" was pressed (a host that embeds the form closes then).
    std::function<void(int result)> OnFinished;
    // The object dialog before it is shown (tests answer it there).
    std::function<void(QWidget* dialog)> BeforeDialog;
    TAction* ActSelObject = nullptr;
    // "选择操作员": the operators chosen again (the excluded ones not
    // offered), checked for restrictions; true when the choice was taken.
    bool SelectOperators();
    TAction* ActSelect = nullptr;

    // Restrictions, while they are administered and outside the application
    // modes. Every new pair of a chosen operator and a chosen object that
    // takes restrictions must have one: the pairs without are set in the
    // restriction form first; when that is not confirmed the change of
    // operators or objects is undone. False when refused.
    bool CheckLeash();
    // The restriction of the current row in the restriction panel.
    void ShowLeash();
    // "设置约束": the restriction of the chosen operators on the objects.
    void SetLeashOfChosen();
    bool LeashChanged = false;
    // The restrictions an examined application asks for ("ExamApply"): its
    // save writes them with the rights.
    std::vector<ApplyLeash> RequestedLeashes;
    // An application's restriction rows (as the restriction form keeps them):
    // the rows of the same pairs are replaced.
    void KeepLeashRows(TDataSet& rows);
    QString LeashObjectNos() const { return m_leashObjects; }
    TClientDataSet FDataSetLash; // the chosen operators' restriction rows on the objects
    QWidget* PanLeash = nullptr;
    QTabBar* TabLeashType = nullptr;
    QTextEdit* MemoLeash = nullptr;
    QLabel* LabelLeashName = nullptr;
    QCheckBox* CheckBoxShowLeash = nullptr;
    TAction* ActSetLeash = nullptr;

    TClientDataSet PopeOperDataSet;  // the rights matrix
    TClientDataSet DataSetHandler;   // the chosen operators (by operator)
    TDBGrid* gridPope = nullptr;
    TDBGrid* GridHandler = nullptr;
    TAction* ActPost = nullptr;
    TAction* ActSelAll = nullptr;
    TAction* ActUnSelAll = nullptr;

protected:
    void FormClose(TCloseAction& action) override;

private:
    void loadGrid();
    void loadHeldRights();
    bool fileApplication();
    void selectAll(bool held);
    // The operator whose rights the grid shows by operator.
    QString gridOperator() const;
    QString operatorName(const QString& loginId);
    void readLeashRows();
    void setLeashObjects();
    bool leashAdministered() const;
    // Restrictions are switched on and the mode asks for them (an
    // application collects them without reading or writing any).
    bool leashAsked() const;
    // The restriction form of the pairs: written, or in an application kept
    // in FDataSetLash; false when not confirmed.
    bool setLeashOf(const QString& operators, const QString& objects, const QString& names);
    bool chooseCopy(QString& targets, QString& objects, QString& objectNames, const QString& mode);

    TActionList* m_actions = nullptr;
    Event<TDataSet&>::Connection m_rowScroll, m_handlerScroll;
    QTimer* m_leashTimer = nullptr;
    QWidget* m_left = nullptr;
    QWidget* m_applyBar = nullptr;
    QLabel* m_objectLabel = nullptr;
    QLabel* m_sourceLabel = nullptr;
    // The operator whose rights a copy gives to the chosen ones.
    QString m_source;
    int m_viewKind = ByOperator;
    QString m_mode = QStringLiteral("Modify");
    QString m_productNo, m_operators, m_objects, m_objectNames;
    QString m_excluded, m_leashObjects, m_leashNames;
    // As of the last restriction check.
    QString m_lastObjects, m_lastOperators, m_lastLeashObjects;
    QHash<QString, QString> m_handleNames;
    bool m_namesRead = false;
};

} // namespace orvia::modules::system
