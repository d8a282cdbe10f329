#pragma once
// "周期单据显示窗": in its settings layout it makes the bills handed in
// periodic (every month, quarter or year between two periods); in its list
// layout it lists the periodic bills of a kind with the schedule of their
// periods, makes the bill of a period ("生成", a copy of the periodic bill),
// changes a bill's settings ("修改") or makes it non-periodic again ("取消").
// A bill already periodic, or made from a periodic bill, is not made periodic.
// Settings, records and their removal go by the bill's kind and number.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/db/Event.h"

#include <QDate>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace orvia {
class TDateEdit;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::sales_returns {

class TSeasonQueryDlg;

class TSeasonSetDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TSeasonSetDlg(QWidget* parent = nullptr);
    ~TSeasonSetDlg() override;

    static constexpr int ListMode = 0, SettingsMode = 1;
    // Runs the dialog (through runDialog when set); true when closed with OK.
    bool Execute(TADOConnection& connection, const QString& kind, bool showList, int mode, const QStringList& billNos);
    std::function<int(TvqDialog&)> runDialog;
    // Answers a question (tests answer it); none: the message box.
    std::function<bool(const QString&)> confirm;
    // Shows a box (tests answer it); none: the message box.
    std::function<void(const QString&)> showNotice;
    TSeasonQueryDlg* QueryDlg = nullptr;
    QString PopeWhere;

    // The first and last day of a period setting ("3" month, "4" quarter, "5" year); none when reversed.
    static std::optional<std::pair<QDate, QDate>> PeriodRange(const QString& measType, QDate startMonth, QDate endMonth, int startYear,
                                                              int startQuarter, int endYear, int endQuarter);

    // Settings layout: the period type and its controls.
    QComboBox* MeanType;
    TDateEdit *StartMonth, *EndMonth;
    QSpinBox *StartYear, *EndYear, *StartSequen, *EndSequen;
    // The captions of the two rows, named for the period type ("起始年月:", "起始季度:", "起始年:" and their ends).
    QLabel *LStart, *LEnd;
    // "确定": saves the settings of the bills handed in; false (and a box) when refused.
    bool SaveSettings();

    // List layout.
    QComboBox* QMeanType;
    TADODataSet ViewDataSet;
    TADOStoredProc Schedule;
    TDBGrid *GridMaster, *GridDetail;
    QCheckBox* IfCheckAll;
    void LoadPeriodicBills();
    void RefreshSchedule();
    // The bills chosen in the list (their numbers).
    QStringList ChosenBills() const { return m_chosen; }
    void ChooseBill(const QString& billNo, bool on);
    // "全选": every row, or with more than 500 the first 500 when the question is answered yes.
    void ToggleCheckAll(bool on);
    // "生成": the bill of the current schedule row's period; its number, empty when none was made.
    QString GeneratePeriodBill();
    // "取消": the current list bill is no more periodic (the bills made from it stay).
    bool CancelPeriodicBill();
    // "修改": the current list bill's settings anew.
    bool EditPeriodicBill();
    // Makes the bill of a period: the periodic bill's number in, the new bill's number out (a copy through
    // the kind's form by default).
    std::function<QString(const QString& kind, const QString& billNo)> copyBill;

private:
    void setPeriodLayout();
    void setDialogMode(int mode);
    void notice(const QString& text);
    bool ask(const QString& text);

    TADOConnection* m_connection = nullptr;
    QString m_kind;
    QStringList m_billNos, m_chosen;
    int m_mode = ListMode;
    bool m_showList = true, m_nested = false;
    QWidget *m_settingsPanel = nullptr, *m_listPanel = nullptr;
    Event<TDataSet&>::Connection m_scrollLink;
    QPushButton *m_ok = nullptr, *m_generate = nullptr, *m_edit = nullptr, *m_cancelBill = nullptr, *m_query = nullptr;
};

} // namespace orvia::modules::sales_returns
