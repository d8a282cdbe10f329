#pragma once
// "报表明细数据显示": the detail rows behind a summary row of a report, in a
// grid with footer sums, and one tab per numeric column that shows only the
// rows where that column is not zero ("全部" shows all). Columns that share a
// column group's title get one tab for the group and a second row of tabs
// for its columns. A double click on a row goes back to the report.

#include "framework/controls/TGroupProcess.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

#include <functional>

class QTabBar;

namespace orvia {

class TDataSet;
class TDBGrid;

class TReportReViewDialog : public TForm {
    Q_OBJECT
public:
    explicit TReportReViewDialog(QWidget* parent = nullptr);
    ~TReportReViewDialog() override;

    std::function<void(TDataSet&)> OnRowDblClick;
    // The operator's layout of the grid, kept under the report's class and this dialog; none: not kept.
    class IGridLayoutStore* LayoutStore = nullptr;
    QString LayoutUser;
    TDataSet* DetailData = nullptr;
    const TRegiItems* ColumnGroups = nullptr;
    QString TabFields;
    QString ActiveField;

    QTabBar* PageCtrStat = nullptr;
    QWidget* PanelSub = nullptr;
    QTabBar* PageCtrStatSub = nullptr;
    TDBGrid* gridResult = nullptr;

    // Shows the rows modally (nothing without rows); the sum fields sum in the footer.
    int ShowDetails(const QString& formKey, TDataSet& detailData, const QString& sumFields, const TRegiItems* columnGroups,
                    const QString& activeField, const QString& tabFields);
    // Answers in place of the user (tests); the dialog is shown meanwhile.
    std::function<int(TReportReViewDialog&)> Run;

    void BuildTabs(const QString& fields, const QString& active);
    void BuildSubTabs(const QString& groupCaption, const QString& fields, const QString& active);
    // The rows of the chosen tab: those where its field is not zero.
    void PageCtrStatChange();
    void PageCtrStatSubChange();
    void RefreshFooter();
    // "字段": the columns the grid shows, in the column dialog.
    void ActionFieldExecute();
    std::function<int(class TDialogFilterColumn&)> RunColumnDialog;

private:
    const TRegiItem* groupOfField(const QString& field, const QStringList& fields) const;
    void filterBy(const QString& field);
    TDataSource m_source;
    QString m_layoutKey;
    QString m_sumFields;
    bool m_building = false;
};

} // namespace orvia
