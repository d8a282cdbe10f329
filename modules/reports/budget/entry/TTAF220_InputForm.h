#pragma once
// "报表数据录入" (TAF220_Input): the figures of the budget reports as a grid,
// items as rows and the report's columns for one company and month, several
// companies of a month or several months of a company (mode 3: one page per
// month or per company). From it the figures of a company and month are
// entered (TTAF231Form), a column's figures deleted, the grid exported, and
// a report's figures calculated and stored for a period.

#include "modules/reports/budget/entry/InputView.h"
#include "modules/reports/budget/entry/ReportInputGrid.h"

#include "framework/forms/TvqStandardForm.h"
#include "platform/db/ClientDataSet.h"

#include <QDate>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QMenu;
class QTabBar;
class QTimer;

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
}

namespace orvia::modules::budget {

class InputConditionPanel;
class TTAF231Form;

class TTAF220_InputForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF220_InputForm(QWidget* parent = nullptr);
    ~TTAF220_InputForm() override;

    static inline const QColor EntryColour{253, 253, 138};

    // Makes the report current; a host's open also cancels the list's pending open.
    void OpenReport(const QString& reportNo);
    QString ReportNo() const { return m_report; }
    QMenu* GetActionMenu() const { return PopupMenu; }
    QString GetTitle() const { return m_title; }
    std::function<void(const QString&)> OnTitle;

    // The view's conditions checked as "确定" of "设置" checks them; empty when they hold.
    static QString CheckView(const InputView& view);
    // "设置": the conditions asked in panCond; its "确定" (ConfirmConditions)
    // checks them, makes them the view and refreshes, or says what is missing.
    void actSetCondExecute();
    bool ConfirmConditions();
    // "切换标题": mode 3 pages by the other kind.
    void actChangeGridTitleExecute();
    // "制表": the grid of the title bar's companies and months, by the title
    // mode (0 one company and month, 1 several companies of a month, 2 a
    // company's months), which follows the title bar.
    void BitBtn4Click();
    int TitleMode() const { return m_titleMode; }
    void SetView(const InputView& view);
    const InputView& View() const { return m_view; }
    // "刷新": the grid for the view (mode 3: for the page).
    void Refresh(int page = 0);
    // The companies and months the grid shows for the view and page.
    InputGridUnits UnitsOf(const InputView& view, int page) const;

    // "录入数据", the entry of one column, the deletion of a column's figures, the calculation.
    void actModifyOperantExecute();
    // "录入": the view's company and month in mode 0, else asked.
    void actInputSumExecute();
    void actInputBudgetSumExecute(const QString& column, const QString& caption);
    void actDelBudgetDataExecute(const QString& column, const QString& caption);
    void actRepCalExecute();
    void actExportExcelExecute();
    bool IsEntryCell(const QString& item, const QString& column) const { return m_entryCells.contains(item + u'|' + column); }
    TTAF231Form* EntryForm();
    // The calculation's conditions (tests answer them): companies and the first and last day.
    struct Calculation {
        QStringList companies;
        QDate begin, end;
    };
    std::function<std::optional<Calculation>()> askCalculation;

    QListWidget* DataSetReportNavigation = nullptr;
    QTimer* TimerReportNavigation = nullptr;
    TClientDataSet datasetResult;
    TDBGrid* gridResult = nullptr;
    QTabBar* tbcNavigation = nullptr;
    QMenu* PopupMenu = nullptr;
    QMenu* PopupMenuInputData = nullptr;
    // The title bar.
    QDateEdit *BeginDateTime = nullptr, *EndDateTime = nullptr;
    QLabel* LabelTo = nullptr;
    TvqLookUpComboBox2* FComComboBox = nullptr;
    QPushButton *BitBtn4 = nullptr, *btnChangeGridTitle = nullptr;
    InputConditionPanel* panCond = nullptr;

protected:
    void FormShow() override;

private:
    void fillReports();
    // FComComboBoxVQOnChange, BeginDateTimeCloseUp, EndDateTimeCloseUp.
    void followTitleBar(QDateEdit* changed);
    void rebuildEntryMenu();
    QString companyName(const QString& com) const;
    QString m_report, m_reportName, m_title;
    InputView m_view;
    int m_titleMode = 0;
    QSet<QString> m_entryCells;
    // The entry window frees itself when it is closed ("退出"); the next
    // entry makes a new one.
    QPointer<TTAF231Form> m_entry;
};

} // namespace orvia::modules::budget
