#pragma once
// "插入函数": one piece of a statement formula, chosen or changed. Mode 1
// picks a get-data function and its subjects and gives its display call
// (科目发生额('6601销售费用|借')); mode 2 ticks items of one report or
// template as added or subtracted and gives the display sum of them. The
// first function offered, " 报表项", stands for that item sum.

#include "framework/data/formula/ItemSumFormula.h"
#include "framework/forms/TvqDialog.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace orvia {

class TSubSelectDialog;
namespace formula {
class TExpressionsInfo;
}

class TSetProcdure : public TvqDialog {
    Q_OBJECT
public:
    static inline const QString ReportFunction = QStringLiteral("ReportFunction");

    explicit TSetProcdure(QWidget* parent = nullptr);
    ~TSetProcdure() override;

    // 1 a get-data function and its subjects, 2 the items of a report.
    void SetMode(int mode);
    int Mode() const { return m_mode; }
    // The report's or template's items below ParentProjNo (all without it), label items left out, none ticked.
    void LoadReportTree(const QString& reportNo);
    // The function and its stored subject list ("JD|1001,1002").
    void SetFunction(const QString& code, const QString& subjects);
    // The report, its items ticked by the list ("+,RN1,-,RN2"); the prefix of a weighted average.
    void SetReportItem(const QString& reportNo, const QString& itemList, const QString& prefix);
    void SetTick(int row, bool addition, bool on);
    // The item of the current row of the list (empty without one), and the row of an item made current.
    QString CurrentItemNo() const;
    void SetCurrentItem(const QString& itemNo);
    // "选择科目": the subject dialog over the subjects in use, the function's list chosen again.
    void ChooseSubjects();
    // OK: false (with "必须选择取数过程。") while no known function is chosen.
    bool Accept();
    QString GetResultText() const { return m_resultText; }
    QString SubjectList() const { return m_subjectList; }
    QString FunctionCode() const;

    // The report object whose functions are offered (TAC030); empty offers all.
    QString ObjectNo;
    // Only the children of this item are listed; empty lists all.
    QString ParentProjNo;
    // Shows the subject dialog modally. Tests answer it.
    std::function<int(TSubSelectDialog&)> RunSubjectDialog;

    QComboBox* GetDataProcNo = nullptr;
    QListWidget* RelevancySubjectList = nullptr;
    QPushButton* BitBtnSub = nullptr;
    QComboBox* ReportNo = nullptr;
    QTableWidget* datasetTreeDSGrid = nullptr;
    QLabel *Label7 = nullptr, *LabelReport = nullptr;
    QComboBox* GetDataType = nullptr;

protected:
    void FormShow() override;

private:
    void loadFunctions();
    void loadReports();
    void refreshSubjectList();
    void fillItems();
    bool directionMode() const;
    std::unique_ptr<formula::TExpressionsInfo> m_info;
    TSubSelectDialog* m_subjects = nullptr;
    std::vector<TItemTick> m_items;
    QString m_subjectList, m_resultText, m_itemReportName;
    int m_mode = 1;
    bool m_filling = false;
};

} // namespace orvia
