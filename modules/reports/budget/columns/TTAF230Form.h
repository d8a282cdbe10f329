#pragma once
// "报表列": the columns of one budget report, each a title under a group of
// titles its name holds ("A|B|C"). The set-up window makes the form once,
// hidden, loads the report's header groups before each column action and
// learns of every save and delete through OnColumnsChanged.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include "modules/reports/budget/columns/ColumnHeaderTree.h"

#include <functional>

class QLineEdit;

namespace orvia::modules::budget {

class TTAF230Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF230Form(QWidget* parent = nullptr);

    // Makes the report current and reads the groups of its column names.
    void LoadHeaderTree(const QString& reportNo);
    const std::vector<HeaderNode>& HeaderTree() const { return m_nodes; }
    // The group chosen for the column being edited (a node ID; empty: none, "<全  部>").
    void ChooseParent(const QString& nodeId);
    QString ChosenParent() const { return m_parentId; }
    std::function<void()> OnColumnsChanged;
    // The parent choice ("上级列  选择窗"; tests answer it): the chosen node ID, "-1" for the root, none when cancelled.
    std::function<std::optional<QString>(const std::vector<HeaderNode>&)> chooseParent;

    QLineEdit* ComboxParentName = nullptr;
    QString ReportNo;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ReportColumnNo"); }
    QString GetOrderFieldName() const override { return {}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FocusFirstControl() override {}
    bool FormEditBefore() override;
    bool CheckBeforePost() override;
    void AfterBillSaved() override;

private:
    const HeaderNode* node(const QString& id) const;
    const HeaderNode* nodeTitled(const QString& title) const;
    std::vector<HeaderNode> m_nodes;
    QString m_parentId;
};

} // namespace orvia::modules::budget
