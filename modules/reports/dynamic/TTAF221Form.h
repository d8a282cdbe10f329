#pragma once
// The desk of dynamic reports: every dynamic report (never a budget report)
// the operator may view or maintain as a panel of 200 × 110, four to a row,
// with its name, viewers, maintainers and maker. From the selected panel a
// report is deleted, or its viewers or maintainers changed; the server
// checks that the operator made or maintains it.

#include "framework/forms/TvqStandardForm.h"

#include <QFrame>
#include <QMap>
#include <functional>
#include <memory>

class QLabel;
class QScrollArea;

namespace orvia {
class TAction;
class TActionList;
}

namespace orvia::modules::dynamic {

class TReportPanel : public QFrame {
    Q_OBJECT
public:
    TReportPanel(const QString& reportNo, QWidget* parent);
    // The texts of the title and the labels (viewers and maintainers cut at 27 GBK bytes).
    void UpdateTexts(const QString& name, const QString& viewers, const QString& maker, const QString& maintainers);
    QString ReportNo, ReportName, ColumnFlags, FieldNameList;
    bool MayMaintain = false, MayView = false;
    QLabel *PanelTitle = nullptr, *LabelExamineManNm = nullptr, *LabelMaintenanceManNm = nullptr, *LabelFRecManNm = nullptr;
    QFrame* PanelInfo = nullptr;
    std::function<void(TReportPanel*)> OnSelect;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TTAF221Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF221Form(QWidget* parent = nullptr);
    ~TTAF221Form() override;

    void BuildPanels();
    void SelectPanel(TReportPanel* panel);
    TReportPanel* SelectedPanel() const;
    QString SelectedReport;
    QMap<QString, TReportPanel*> Panels;
    // "删除报表" and the two lists of the selected report; the messages in boxes.
    void DeleteReport();
    // Which 0 the viewers, 1 the maintainers; `choose` gives the new list of employee numbers (nullopt: cancelled).
    void ChangeList(int which, const std::function<std::optional<QStringList>(const QStringList& current)>& choose);
    // Whether the operator may by a list: an empty one gives everyone the right, the maker has it.
    static bool ListRight(const QString& list, const QString& maker, const QString& employee);

    QScrollArea* ScrollBox = nullptr;
    QWidget* BasePanel = nullptr;
    TAction *ActDelete = nullptr, *ActSeeMan = nullptr, *ActEditMan = nullptr, *ActionClose = nullptr;

protected:
    void FormShow() override;

private:
    QString employeeNames(const QString& list) const;
    std::unique_ptr<TActionList> m_actions;
    QMap<QString, QString> m_names; // employee number -> name
};

} // namespace orvia::modules::dynamic
