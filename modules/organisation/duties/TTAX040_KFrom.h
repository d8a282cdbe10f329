#pragma once
// "职责分配": the duties of one employee ("责任人"). "更改" gives him more
// duties (the candidates are the duties he does not hold, a duty held by
// another passes to him), "取消更改" takes duties from him; the candidates
// narrow by name, short name, former holder and state. Each save is one
// transaction checked by the server on the duty object.

#include "framework/forms/relation/TStandRelatFrom.h"
#include "modules/organisation/duties/DutyHolders.h"

class QComboBox;
class QLineEdit;
class QSplitter;
class QToolButton;

namespace orvia {
class TCheckBoxTreeView;
class TDBTreeView;
class TvqLookUpComboBox2;
}

namespace orvia::modules::organisation {

class TTAX040_KFrom : public TStandRelatFrom {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX040_KFrom(QWidget* parent = nullptr);
    ~TTAX040_KFrom() override;

    // The employee whose duties are shown; both lists are read again.
    void SetEmployee(const QString& empNo);
    QString Employee() const;

    TvqLookUpComboBox2* FEmpNo = nullptr;
    TvqLookUpComboBox2* OldEmp = nullptr;
    QLineEdit* FQNm = nullptr;
    QLineEdit* FQCode = nullptr;
    QComboBox* DutySate = nullptr;
    // "职责类别导航": ticking classes keeps the candidates whose class path
    // runs through a ticked class.
    TDBTreeView* FTreeView = nullptr;
    TCheckBoxTreeView* TreeTicks = nullptr;
    void LoadDutyClassTree();
    // The ticked classes (topmost of each ticked subtree); the root stands for all.
    QStringList TickedClasses() const;
    void TickClass(const QString& clsNo, bool ticked);
    // The button on the splitter folds the class panel to width 1 and back.
    QToolButton* TreeToggle = nullptr;
    void ToggleTreePanel();
    bool TreeCollapsed() const;
    int TreePanelWidth() const;
    // Whether a save happened since the form opened.
    bool Saved = false;
    int ObjectNo = DutyObject;

    void ActEditExecute() override;
    void ActUnEditExecute() override;
    void ActCancelExecute() override;

protected:
    QString GetSourceSQL() override;
    QString GetSelectedWhere() override;
    QString GetCandidateWhere() override;
    QString GetVisibleFields() override { return QStringLiteral("DutyCode,DutyName"); }
    QString GetTranslationText() override { return QStringLiteral("VAX040_01"); }
    QString GetCandidateFilter() override;
    QString GetKeyFieldName() override { return QStringLiteral("DutyNo"); }
    bool SaveRelation() override;

    void FormCreate() override;

private:
    QString tickedClassCondition() const;
    void keepTreeWidth();
    QString m_emp;
    QWidget* m_treePanel = nullptr;
    QSplitter* m_treeSplit = nullptr;
    int m_openWidth = 150;
};

} // namespace orvia::modules::organisation
