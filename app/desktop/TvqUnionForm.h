#pragma once
// "集成界面", the implementation wizard: one step per top system of the
// product that holds objects, each showing its objects (by sub-system) as menu
// entries; a finished object (its basic settings marked done in TAF339) is
// drawn grey. The last step "实施完成" lets the super user mark everything done.

#include "framework/controls/TMenuModule.h"
#include "framework/forms/TvqStandardForm.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

namespace orvia {

class TADODataSet;

class TvqUnionForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TvqUnionForm(QWidget* parent = nullptr);
    ~TvqUnionForm() override;

    // The product's top systems (ID, SysNo, SysName), sub-systems (ID, SysNo,
    // SysName, ParentSysNo) and objects (SysNo, ObjectNo, BlKindNo, BlKindName, Sn).
    QString SystemSql, SubSystemSql, ObjectSql;
    int ColumnSetting = 3;
    // Whether the operator may use an object, and its menu action.
    std::function<bool(int objectNo)> IsUsable;
    std::function<QAction*(int objectNo)> ActionOf;

    // Loads and lays the page out; nothing while a text is empty.
    void LoadPage();

    QCheckBox* showEnd;
    QCheckBox* showUnEnd;
    QPushButton* SBtnSetAllFinish;
    QTextEdit* RichEdit1;
    QWidget* PanSetAllFinish;
    // The step labels in order, "实施完成" last.
    QList<QLabel*> StepLabels() const;
    QLabel* SelectedStep() const { return m_selected; }
    void StepLabelClick(QLabel* label);
    QList<TMenuModule*> Modules() const;
    QStringList FinishedList() const { return m_finished; }

    void EntryClick(const TMenuEntry& entry);
    void SBtnSetAllFinishClick();

protected:
    void DoFunControl() override {}
    bool HasObjectNo() const override { return false; }
    void FormShow() override;

private:
    void buildStepLabels();
    void fillSystemModules();
    void loadFinishedList();
    QStringList objectsOf(const QString& sysNo) const;
    bool isFinished(int objectNo) const;

    std::unique_ptr<TADODataSet> m_systems, m_subSystems, m_objects;
    QWidget* m_icon;
    QWidget* m_steps;
    QWidget* m_root;
    QVBoxLayout* m_modules;
    QWidget* m_panel2;
    QLabel* m_selected = nullptr;
    QString m_currentStep;
    QStringList m_finished;
};

} // namespace orvia
