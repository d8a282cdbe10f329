#pragma once
// "报表权限申请": an application to view budget reports for some operators
// (modes 0, 1, 2), one shown (3) or approved (4) from the application list,
// and the direct addition of viewers ("添加报表查看人"). The procedures check
// on the server whether the operator may approve or add; the dialog only asks.

#include "framework/forms/TvqDialog.h"

#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvia::modules::budget {

class TTAF220Report_ApplyPopeFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF220Report_ApplyPopeFrm(QWidget* parent = nullptr);

    // Shows the dialog for the lists (login IDs, report numbers) in the mode; answers the modal result
    // (mrOk once saved). Mode 4 approves the application `applyNo`.
    int OpenApplication(const QStringList& operators, const QStringList& reports, int mode, const QString& applyNo = {});
    // The operators, then the reports chosen, then the dialog: its OK adds them as viewers.
    int AddViewers();

    // The choices (tests answer them): the preset IDs in, the chosen ones out, none when cancelled.
    using Choice = std::function<std::optional<QStringList>(const QStringList& preset)>;
    Choice chooseOperators, chooseReports;
    // Runs the dialog (tests answer it); empty: shown modally.
    std::function<int(TTAF220Report_ApplyPopeFrm&)> runModal;

    QLineEdit* EdtApplyName = nullptr;
    QListWidget* ListReports = nullptr;
    QListWidget* ListOperators = nullptr;
    QPushButton *BtnSelectHander = nullptr, *BtnSelectReport = nullptr, *BtnOK = nullptr;
    const QStringList& Operators() const { return m_operators; }
    const QStringList& Reports() const { return m_reports; }

    // "确定"/"保存": the application written, approved or the viewers added.
    void Save();

protected:
    void FormCreate() override;

private:
    bool selectOperators();
    bool selectReports();
    void showLists();
    // The choice box of a missing list: its action runs when its button is pressed.
    void offerChoice(int phrase, const QString& action, const std::function<void()>& choose);
    int run();
    QLabel* m_nameLabel = nullptr;
    QStringList m_operators, m_reports;
    int m_mode = 0;
    bool m_addingViewers = false;
    QString m_applyNo;
};

} // namespace orvia::modules::budget
