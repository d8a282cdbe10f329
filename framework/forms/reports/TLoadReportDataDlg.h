#pragma once
// "选择报表": the stored reports of one report kind the operator may see,
// with their recorder, date and viewers; a report is chosen by OK or a double
// click, and one may be deleted by an operator who may keep report data.
//
//     TLoadReportDataDlg dialog(form);
//     dialog.Prepare(connection, kind, "-1", canDelete, canEditLayouts, 1, loginNo, employeeNo, objectNo);
//     if (dialog.Execute() == mrOk) open(dialog.ChosenNo, dialog.ChosenName);

#include "framework/forms/TvqDialog.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataSource.h"

#include <functional>

class QLabel;
class QPushButton;

namespace orvia {

class TADOConnection;
class TDBGrid;

// Whether a stored report restricted to `viewers` (a quoted comma list of
// employee numbers, empty: everybody) is shown to the operator: named in it,
// or the super user. Having saved it is no title.
bool StoredReportShownTo(const QString& viewers, const QString& employeeNo, bool superUser);
// The employee numbers of a viewer list, its quotes gone.
QStringList ViewerNumbers(const QString& viewers);

class TLoadReportDataDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TLoadReportDataDlg(QWidget* parent = nullptr);
    ~TLoadReportDataDlg() override;

    static constexpr int SuperUserLogin = 1;

    // Keeps the arguments and lists the stored reports; the object is the one
    // whose right to keep report data a deletion needs; the page serves none.
    void Prepare(TADOConnection* connection, const QString& reportKind, const QString& currentNo, bool canDelete, bool canEditLayouts,
                 int page, const QString& loginNo, const QString& employeeNo, const QString& objectNo);
    void LoadStoredReports();
    // Runs the dialog (tests answer in its place).
    int Execute();
    static void SetRunner(std::function<int(TLoadReportDataDlg&)> runner);

    // "确定" and a double click: the current row chosen (a message when there is none).
    void ChooseCurrent();
    // "删除": the current stored report, after the question.
    void DeleteCurrent();

    TDBGrid* gridResult = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* btnDelReptData = nullptr;
    QPushButton* btnEditReptCas = nullptr;
    TDataSet List;

    QString ChosenNo;
    QString ChosenName;
    // 2: a stored report was chosen (the dialog shows no other page).
    int ChosenPage = 2;

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    QString viewerNames(const QString& viewers);

    TADOConnection* m_connection = nullptr;
    TDataSource m_source;
    QString m_kind;
    QString m_currentNo = QStringLiteral("-1");
    bool m_canDelete = false;
    bool m_canEditLayouts = false;
    QString m_loginNo;
    QString m_employeeNo;
    QString m_objectNo;
    bool m_deleted = false;
};

} // namespace orvia
