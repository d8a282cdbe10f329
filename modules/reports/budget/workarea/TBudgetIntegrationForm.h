#pragma once
// "预算集成界面": the pages of one budget report (or of the home page, report
// "0"): the home page, the structure, the data entry and the report, each
// made once and kept, switched by the link bar as the operator's rights on
// the work area allow. Execution values ("执行值", kind 4) show the manual
// data page. The host tells its window through signals: an actions menu to
// show, a report to open, a refresh.

#include "modules/reports/budget/workarea/BudgetPageRights.h"

#include "framework/forms/TvqRootForm.h"

#include <QHash>
#include <QMenu>
#include <QPointer>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace orvia::modules::budget {

class TBudgetIntegrationForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBudgetIntegrationForm(QWidget* parent = nullptr);
    ~TBudgetIntegrationForm() override;

    // Shows the page of the kind (Keep: the current kind) for the report; answers the page.
    QWidget* ShowReportPage(const QString& reportNo, PageKind kind);
    void SetTitle(const QString& text);
    const QString& ReportNo() const { return m_report; }
    PageKind Kind() const { return m_kind; }
    // The page of a code ("SY", "JG", "LR", "TAF220Report", "TAF231"), null before it was made.
    QWidget* Page(const QString& code) const { return m_pages.value(code); }
    QString Title() const;
    QMenu* CurrentMenu() const { return m_menu; }

    QAction* ExitAction = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel *lbReport = nullptr, *lbStruct = nullptr, *lbInput = nullptr, *lbBack = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    QToolButton* btnActions = nullptr;
    QWidget* FromPanel = nullptr;

signals:
    void setActionsMenu(QMenu* menu);
    void openReportRequested(const QString& reportNo, int kind);
    void refreshRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* page(const QString& code);
    QWidget* createPage(const QString& code);
    // A page form on the host's data module and rights, for the object of its kind when it has one.
    template <class Page>
    Page* newPage(const char* objectKind);
    void applyPageRights();
    void showKind(PageKind kind);
    void setPageMenu(QMenu* menu);
    void linkClicked(PageKind kind);
    static QString codeOf(PageKind kind);

    QString m_report = QStringLiteral("0");
    PageKind m_kind = PageKind::Home;
    QHash<QString, QPointer<QWidget>> m_pages;
    QPointer<QMenu> m_menu;
    QMenu* m_manualMenu = nullptr; // the manual data page's, a child of it
    QLabel* m_title = nullptr;
    QWidget *m_structPanel = nullptr, *m_dataPanel = nullptr, *m_execPanel = nullptr, *m_reportPanel = nullptr;
};

// Puts the action on the menu once, as its last item: a last item "退出" gives way to it.
void PutActionLast(QMenu& menu, QAction* action);

} // namespace orvia::modules::budget
