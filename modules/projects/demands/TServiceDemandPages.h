#pragma once
// The pages below the service-demand list that follow the listed record:
// "任务分派" (its tasks), "工作登记单" (its work records) and "服务回访单" (its
// return visits, shown as text). "新增", "修改" and "删除" act on the page in
// front through the task, work-register and return-visit forms, opened for
// the record; tasks and work records are written by the demand's page
// operation (270), which the data server checks, visits by their own
// object's rights. Nothing is changed on a closed record, except that the
// person a task of it was given to still registers his work and that it is
// visited (the visit follows the service); a demand has one return visit
// from here.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QString>
#include <functional>
#include <vector>

class QPlainTextEdit;
class QTabWidget;
class QToolBar;

namespace orvia {
class TAction;
class TvqBaseInputForm;
} // namespace orvia

namespace orvia::modules::projects {

class TTDF005Form;

enum class TServicePage { Equipment = 0, Tasks = 1, Works = 2, Visits = 3, Products = 4, Profit = 5 };

class TProjPrdDataFrame;
class TProjFinDataFrame;

class TServiceDemandPages {
public:
    explicit TServiceDemandPages(TTDF005Form& form);
    ~TServiceDemandPages();

    TADODataSet Tasks, Works, Visits;
    // "物料统计" and "利润统计": what other modules' bills moved for the listed record.
    TProjPrdDataFrame* ProductFigures = nullptr;
    TProjFinDataFrame* MoneyFigures = nullptr;
    TAction *ActPageAppend = nullptr, *ActPageEdit = nullptr, *ActPageDelete = nullptr, *ActPageAudit = nullptr;
    // "发送短信" on the task page: the current task to its taker by short message.
    TAction* ActPageSms = nullptr;

    // Reads the pages of the listed record when it is another than the one they show (or always).
    void Load(bool always = false);
    TServicePage CurrentPage() const;
    void ShowPage(TServicePage page);
    // The actions' states for the listed record, the page in front and the operator.
    void RefreshActions();
    // Puts more actions on every page's bar.
    void AddToBars(const std::vector<TAction*>& actions);
    // The return visits as the page shows them.
    QString VisitsText() const;
    // For a new task: each equipment row's product, with its serial number and fault where given.
    QString EquipmentSummary() const;

    void Append();
    void EditCurrent();
    void DeleteCurrent();
    // "任务分派" in the input dialog while a record is edited: a new task due when the dialog says, described
    // as it is typed there, over the rows it holds.
    void AssignTask();
    // "审定" on the work-record and return-visit pages: the current row approved, or its approval
    // taken back, by the demands' approval operation (checked by the data server).
    void SwitchAudit();
    void SendTaskSms();
    // The message about a task of a demand or installation bill: its number, customer, contact and
    // his phone, the day it is due and what it is, each where given.
    QString TaskMessageText() const;
    // Runs the opened form after its append or edit has begun (a test seam; modal by default).
    std::function<void(TvqBaseInputForm&)> RunPageForm;

private:
    QString listed(const char* field) const;
    bool listedClosed() const;
    bool mayActOnPages() const;
    bool holds(int handle) const;
    // `fromEntry`: a new task of the record being edited, its due day and description as the input
    // dialog holds them.
    void openPageForm(TServicePage page, int mode, bool fromEntry = false);
    void renderVisits();
    void loadFigures();
    TTDF005Form& m_form;
    QTabWidget* m_tabs = nullptr;
    QPlainTextEdit* m_visitText = nullptr;
    std::vector<QToolBar*> m_bars;
    QString m_projNo;
};

} // namespace orvia::modules::projects
