#pragma once
// "商机管理": business opportunities followed to a deal. A new opportunity is
// numbered in its own series, submitted by the operator for his department on
// the server's day and in "STA" until its first save; its products are the
// first cycle, the description and grades typed with it its first description
// and progress. An edit shows the newest cycle's products and the latest
// grades. A closed opportunity ("END") is neither changed nor deleted; the
// data server decides on the state as stored. Another form may open this one
// to change one opportunity (EditOnly) and reads SavedProjNo afterwards.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <functional>
#include <memory>

class QComboBox;
class QMenu;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace orvia {
class TDatasetRowMark;
class TDatasetRowNum;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::projects {

class TOpportunityPages;
class TOpportunityQuery;
class TOpportunityExtendedList;

class TTDF005_1Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDF005_1Form(QWidget* parent = nullptr);
    ~TTDF005_1Form() override;
    static TBillFormDescriptor Describe();

    // Opened by another form to change the one opportunity it queried.
    bool EditOnly = false;
    // Number of the opportunity saved last; empty after a cancel.
    QString SavedProjNo;
    // "结案" for a listed opportunity in force, "取消结案" for a closed one.
    TAction* ActClose = nullptr;
    // Shows the closing wizard and gives its result (a test seam; modal by default).
    std::function<int(class TTDF005_1_EndGuideForm&)> RunEndGuide;
    // Closes the listed opportunity through the wizard, or reopens it when it is closed.
    void CloseListed();
    // "图表分析": the ticked opportunities, or every one listed when none is ticked.
    TAction *ActChart = nullptr, *ActWord = nullptr;
    std::function<int(class TTDF005_1_KForm&)> RunChart;
    // "未安排任务": the tasks nobody took on, of the ticked opportunities (none ticked: of all).
    TAction* ActViewTask = nullptr;
    std::function<int(class TTDF005_1_TaskViewForm&)> RunTaskView;
    // "查看商机": the listed opportunity with the rows of every page as text; "查看" its
    // descriptions. Both with "导出" into a Word document.
    TAction *ActLookBusiness = nullptr, *ActDescrLook = nullptr;
    std::function<int(class TOpportunityViewer&)> RunViewer;
    QString OpportunityText();
    // "基础设置": the opportunity-class marks and the three grade tables' forms.
    QMenu* BaseSettings() const { return m_baseSettings; }
    // Shows a form opened from it (a test seam; modal or modeless as each is by default).
    std::function<void(QWidget&)> RunCodeForm;
    // "导出到Word": the listed opportunity's text into the .docx file chosen (a test seam; a file dialog by default).
    std::function<QString()> ChooseWordFile;

    // The grades of a new opportunity's first progress and the text of its first description.
    TvqLookUpComboBox2* ProjRate() const { return m_projRate; }
    TvqLookUpComboBox2* SaleRate() const { return m_saleRate; }
    TvqLookUpComboBox2* HoldRate() const { return m_holdRate; }
    // "说明": typed as the first description of a new opportunity, otherwise the
    // opportunity's descriptions as text; "工作登记": its work records as text, while browsing.
    QPlainTextEdit* FirstDescr() const { return m_firstDescr; }
    QPlainTextEdit* WorkText() const { return m_workText; }
    QTabWidget* DialogPages() const { return m_dialogPages; }
    // The descriptions and work records of an opportunity as those pages show them.
    QString DescriptionsText(const QString& projNo) const;
    QString WorkRecordsText(const QString& projNo) const;
    TOpportunityPages& Pages() const { return *m_pages; }

    QLineEdit* QueryProjNo() const;
    QLineEdit* QueryDescr() const;
    TvqLookUpComboBox2* QueryCustomer() const;
    TOpportunityQuery& QueryPanel() const { return *m_query; }
    // The list's display modes, made when the form is first shown.
    TOpportunityExtendedList* ExtendedList() const { return m_extendedList.get(); }
    // "设置": the field chooser of the extended display; confirmed, the list shows the
    // extended columns at the row height chosen.
    TAction* ActSet = nullptr;
    std::function<int(class TTDF005_1_AllSetForm&)> RunFieldChooser;
    TSqlCondition GetStartCondition() const override;
    // "提交部门:" and "提交人员:" over the rows listed, without a new query: "-1" all, "-2" the
    // rows without one, otherwise that department or submitter. Refilled from the rows after
    // each query and save, on "-1".
    QComboBox* FilterDepartments() const { return m_filterDept; }
    QComboBox* FilterSubmitters() const { return m_filterMan; }
    void RefillListFilters();
    // The numbers of the ticked opportunities.
    QStringList TickedProjNos();
    // The listed opportunity's number, empty without one.
    QString ListedProjNo() const;
    // Whether the listed opportunity is closed, as stored now.
    bool ListedClosed() const;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetFormState(uint8_t state) override;
    void DoRefreshTimer() override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    void BeforePost() override;
    void AfterPost() override;
    QString GetQueryTemplateKind() const override { return QStringLiteral("BlKindNo='TDF005_1'"); }

private:
    friend class TOpportunityPages;
    void lockClosed();
    void showLatestProgress();
    void fillTextPages();
    void followMaster(TDataSet& master);
    void applyListFilters();
    void showViewer(const QString& caption, const QString& text, QPoint size);
    QString chooseWordFile(const QString& proposed);
    bool m_shown = false;
    bool m_editing = false;
    std::unique_ptr<TOpportunityQuery> m_query;
    std::unique_ptr<TOpportunityExtendedList> m_extendedList;
    TvqLookUpComboBox2 *m_projRate = nullptr, *m_saleRate = nullptr, *m_holdRate = nullptr;
    QPlainTextEdit *m_firstDescr = nullptr, *m_workText = nullptr;
    QTabWidget* m_dialogPages = nullptr;
    QComboBox *m_filterDept = nullptr, *m_filterMan = nullptr;
    bool m_refilling = false;
    QMenu* m_baseSettings = nullptr;
    std::unique_ptr<TDatasetRowNum> m_rowNumbers;
    std::unique_ptr<TDatasetRowMark> m_rowMarks;
    std::unique_ptr<TOpportunityPages> m_pages;
};

} // namespace orvia::modules::projects
