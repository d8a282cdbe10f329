#pragma once
// "选择预算单": the budget a new adjustment changes and the subjects it
// changes. The list holds the top budgets in force and open: by a part of
// their number, else by kind, entry dates, preparer and department; the rows
// are the budget's subjects and the subjects its kind links but it lacks, all
// ticked, narrowed by a part of their code or name. Ticked subjects that stand
// with an ancestor or descendant of one the budget holds stop the import.

#include "framework/forms/import/TvqImportDialog.h"

#include <functional>

class QLineEdit;

namespace orvia {
class TDateEdit;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::budgets {

class TTCA002CheckFiliationForm;

class TTCA010ImportDialog : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TTCA010ImportDialog(QWidget* parent = nullptr);
    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule);
    // The subjects in the budget's order, then the kind's.
    void LoadSourceRows() override;

    void PrepareImport() override;

    QLineEdit* QBlNo = nullptr;
    TvqLookUpComboBox2 *QBudgetKindNo = nullptr, *QBudgetWorkoutManNo = nullptr;
    TDateEdit *QRecDtFrom = nullptr, *QRecDtTo = nullptr;
    TSigleNaviTreeView* QDeptNo = nullptr;
    // "简称:" and "名称:" under the rows: only the subjects whose code and name hold the typed texts show.
    QLineEdit *SubjectCodeFilter = nullptr, *SubjectNameFilter = nullptr;
    // The window of the ancestor and descendant pairs (tests answer it); modally when unset.
    std::function<int(TTCA002CheckFiliationForm&)> runFiliationWindow;

protected:
    TSqlCondition GetWhereParams() override;
    void Query() override;
    QString GetSelectFilter() const override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TCA002"); }
    void RegisterRightsFields() override;
    void SetImportDisplayLabels(TDataSet& dataSet, const QString& table) override;
    void CheckImport() override;

private:
    void filterSubjects();
    bool m_prepared = false;
};

} // namespace orvia::modules::budgets
