#pragma once
// The query panel of the service demands. A typed number alone decides;
// otherwise every set control narrows the list: the customer (or none), the
// submitter and his departments, one of four day ranges, the description,
// the equipment rows' classes, products, system and serial numbers, who took
// the tasks on and who registered the record, whether it is closed, visited,
// done, dispatched and planned, its kind, whether an installation bill is
// filed, and whether work was recorded. Typed text is matched as itself.

#include "framework/data/rights/TSqlCondition.h"
#include "modules/purchasing/common/PurchaseFormParts.h"

#include <QString>

#include <array>

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace orvia {
class TADOConnection;
class TDataSet;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
class TvqRootForm;
} // namespace orvia

namespace orvia::modules::projects {

class TServiceDemandQuery {
public:
    TServiceDemandQuery(TvqRootForm& form, QWidget& panel, TADOConnection* connection);

    // The condition on VDF005; raises when a day range ends before it starts.
    TSqlCondition Condition() const;
    // The trees read their rows.
    void FillTrees(TADOConnection* connection);
    // The day range of the radio's index (0 submitted, 1 started, 2 ended, 3 registered) alone is open.
    void ChooseDays(int index);
    // From one day to another on the submission days, the other ranges cleared.
    void SubmittedBetween(const QDate& from, const QDate& to);

    QLineEdit *ProjNo = nullptr, *CustomerName = nullptr, *Descr = nullptr, *SysNo = nullptr, *ListNo = nullptr;
    QCheckBox* NoCustomer = nullptr;
    TvqLookUpComboBox2 *Customer = nullptr, *Submitter = nullptr, *Equipment = nullptr, *TakeOnMan = nullptr, *RegMan = nullptr;
    TSigleNaviTreeView *CustomerClasses = nullptr, *Departments = nullptr, *EquipmentClasses = nullptr;
    std::array<QRadioButton*, 4> DayChoice{};
    std::array<purchasing::TDayRangeEdits, 4> Days{};
    // "全部" first, then the two choices, for 结案状态, 回访状态, 完工状态, 服务类型, 安装调试单回否, 工作登记状态.
    enum Choice { Closed, Visited, Finished, Kind, Filed, Worked };
    std::array<std::array<QRadioButton*, 3>, 6> Choices{};
    QCheckBox *Undispatched = nullptr, *Dispatched = nullptr, *Unplanned = nullptr, *Planned = nullptr;

private:
    void addChoice(QFormLayout& rows, Choice choice, const QString& caption, const char* first, const char* second);
    int chosen(Choice choice) const;
    TvqRootForm& m_form;
};

// The quick filters above the list: the loaded rows of the chosen submitters and customers, open
// or closed, without a new query.
class TServiceDemandFilters {
public:
    TServiceDemandFilters(TDataSet& list, QWidget* parent);
    QWidget* Bar = nullptr;
    TvqLookUpComboBox2 *Submitter = nullptr, *Customer = nullptr;
    // "全部", "未结案", "已结案".
    std::array<QRadioButton*, 3> Closed{};
    // Filters the loaded rows by what the bar holds.
    void Apply();
    // After a save: the whole list again, its lookups offering the customers and submitters it holds.
    void Reset();

private:
    bool accepts(TDataSet& row) const;
    TDataSet& m_list;
    bool m_resetting = false;
};

} // namespace orvia::modules::projects
