#pragma once
// "报表浏览界面": the stored reports the operator may see as a tree on the
// left (from the provider's report list), and each opened report in a view
// form of its own on the right, one tab a report, with a line naming the
// report, its maker and its time. Reports open from the store's bytes only.
//
//     browser->SetProvider(&provider);   // not owned
//     browser->SetUserNo(employeeNo);
//     browser->LoadReports(QString());

#include "framework/forms/TvqStandardForm.h"

#include <memory>
#include <vector>

class QLabel;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {

class IReportDataProvider;
class TTabSet;
class TInnerReportData;
class TvqReportViewForm;
struct TReportListEntry;

class TvqReportMainForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TvqReportMainForm(QWidget* parent = nullptr);
    ~TvqReportMainForm() override;

    struct TRoportStruct {
        int ID = 0;
        QString Caption;
        TvqReportViewForm* Form = nullptr;
        QTreeWidgetItem* Node = nullptr;
    };

    void SetProvider(IReportDataProvider* provider) { m_provider = provider; }
    // The operator's employee number, as text ("E01" is one); a blank one is not taken.
    Q_INVOKABLE void SetUserNo(const QString& userNo);
    // The provider over the form's data module, made once, for a browser the main window opens.
    Q_INVOKABLE void UseAccountSetReports();
    // The tree built again from the provider's list; the access text is kept when not blank.
    Q_INVOKABLE void LoadReports(const QString& accessText);
    // Shows the report, opening it when needed; errors reach the caller.
    void OpenReport(int id);
    void CloseReport(TvqReportViewForm* form);

    // A node's state image: 1 an open folder, 3 a closed one, 5 a report.
    static constexpr int StateImageRole = Qt::UserRole + 2;

    const std::vector<TRoportStruct>& Reports() const { return m_reports; }
    TvqReportViewForm* CurrentReport() const { return m_current; }
    int LastOpened() const { return m_lastOpened; }

    QTreeWidget* TreeMainMenu = nullptr;
    QWidget* PanTab = nullptr;
    TTabSet* TabSet = nullptr; // scrolls the tabs by whole tabs
    QTabBar* TabForm = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* LBReportInfo = nullptr;
    QWidget* PanForm = nullptr;
    QLabel* EmptyText = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addEntries(const std::vector<TReportListEntry>& entries, QTreeWidgetItem* parent);
    TRoportStruct* structOf(const TvqReportViewForm* form);
    void syncTabs();
    void refreshState();
    void bringToFront(TvqReportViewForm* form);
    void treeClicked(QTreeWidgetItem* item);
    void paintNodes();

    IReportDataProvider* m_provider = nullptr;
    std::unique_ptr<TInnerReportData> m_ownProvider;
    QString m_userNo;
    QString m_accessText;
    int m_lastOpened = 0;
    std::vector<TRoportStruct> m_reports;
    TvqReportViewForm* m_current = nullptr;
    TvqReportViewForm* m_pressedTabForm = nullptr;
};

} // namespace orvia
