#pragma once
// "设置查看人": the viewers of one report ticked in the list of operators;
// "确定" stores them as the report's viewer list through the viewer
// procedure, which checks on the server that the operator may change it.

#include "framework/forms/TvqDialog.h"

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvia::modules::budget {

class TTAF220ViewManFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF220ViewManFrm(QWidget* parent = nullptr);

    // Shows the report's viewers ticked, modally; answers the modal result.
    int Execute(const QString& reportNo, const QString& reportName, const QString& viewers);
    // The ticked login IDs.
    QStringList Chosen() const;
    void SetChosen(const QStringList& loginIds);
    // "确定": the ticked operators become the report's viewers.
    void Save();
    std::function<int(TTAF220ViewManFrm&)> runModal;

    QLineEdit* EdtReportName = nullptr;
    QListWidget* ViewManID = nullptr;
    QPushButton* BtnOK = nullptr;

private:
    QString m_report;
};

} // namespace orvia::modules::budget
