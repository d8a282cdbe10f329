#pragma once
// "自定义报表统计表台面": the operator's desk of the dynamic reports. A menu
// of the reports he may see (all of them when he sees none), a report view
// that runs the chosen one, and the way to apply for the right to see the
// others: a report he may not see offers only the application. Whether he
// may see a report is decided again where its rows are produced, whatever
// the menu offered.

#include "framework/forms/TvqStandardForm.h"
#include "modules/reports/desk/ReportDeskData.h"
#include "modules/reports/user/TUserDefinedReport.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QPushButton;

namespace orvia {

class TMenuModule;
struct TMenuEntry;

class TTAF220Report_DesktopFrm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF220Report_DesktopFrm(QWidget* parent = nullptr);
    ~TTAF220Report_DesktopFrm() override;

    // Reads the desk's reports for the logged-in operator and builds the menu (once shown, and after an application).
    void LoadDeskData();
    void BuildReportMenu();
    const TReportDeskData& Desk() const { return m_desk; }

    // A menu entry: the report opens in the view when he may see it, else the application is offered.
    void OpenOrApply(const QString& reportNo);
    // "权限申请" and "我申请的报表".
    void ApplyForRights();
    void ShowMyApplications();

    // The view of the opened reports, made on first use.
    TUserDefinedReport* ReportView() const { return m_view; }
    TUserDefinedReport* CreateReportView();

    // The application dialog (login numbers, reports, mode) and the
    // my-applications window (login number, excluded list); tests answer in
    // their place. Each answers the modal result.
    std::function<int(const QStringList& operators, const QStringList& reports, int mode)> RunApplication;
    std::function<int(const QString& loginNo, const QString& excluded)> RunMyApplications;

    QWidget* MenuPanel = nullptr;
    QWidget* ReportPanel = nullptr;
    TMenuModule* ReportMenu = nullptr;
    QPushButton* BtnApply = nullptr;
    QPushButton* BtnMyApply = nullptr;
    QPushButton* BtnExit = nullptr;

protected:
    void FormShow() override;

private:
    QString loginNo() const;
    void reload();

    TReportDeskData m_desk;
    QPointer<TUserDefinedReport> m_view;
    bool m_loaded = false;
};

// The choice box of the desk: the program's own box without icon, OK and
// Cancel under the captions given; answers IDOK or IDCANCEL.
int ShowChoiceBox(QWidget* owner, const QString& caption, const QString& text, const QString& okCaption, const QString& cancelCaption);

} // namespace orvia
