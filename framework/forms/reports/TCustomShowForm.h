#pragma once
// "自定义": the layouts of one standard report, the user's way into their
// upkeep. It writes nothing itself: "新增", "复制新增", "删除" and "排序" run
// the handlers its opener hands over (the upkeep window's), "修改" and "查看"
// show the upkeep window on the current layout; a double click chooses a
// layout for the report window.
//
//     TCustomShowForm list(form);
//     list.ObjectNo = "1234";
//     list.EditForm = &editor;
//     list.OnCurrentChanged = [&](int no) { editor.SelectTemplate(no); };
//     list.NewHandler = [&] { editor.ActionNewExecute(); };
//     list.ShowModal();

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/ui/DataSource.h"

#include <functional>

class QMenu;
class QPushButton;
class QTimer;

namespace orvia {

class TADOConnection;
class TDBGrid;
class TReportEditForm;

class TCustomShowForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TCustomShowForm(QWidget* parent = nullptr);
    ~TCustomShowForm() override;

    QString ObjectNo;
    // Only layouts with all three parts stored (the report window lists them all).
    bool CompleteOnly = false;
    std::function<void(int number, const QString& name)> OnChoose;
    std::function<void(int number)> OnCurrentChanged;
    TReportEditForm* EditForm = nullptr;
    std::function<void()> NewHandler, CopyHandler, DeleteHandler, SortHandler;
    // Shows the upkeep window for "修改" and "查看"; tests answer in its place.
    std::function<int(TReportEditForm&)> RunEditWindow;

    void SetConnection(TADOConnection* connection) { m_connection = connection; }
    void ReloadList();
    // The list read again on the same layout (its neighbour when it went).
    void RefreshKeepingRow();
    int CurrentNo() const { return m_currentNo; }
    int ChosenNo() const { return m_chosenNo; }
    QString ChosenName() const { return m_chosenName; }

    // The commands of "设置".
    void New();
    void CopyNew();
    void Edit();
    void Delete();
    void Sort();
    void View();
    // A double click on the current row.
    void ChooseCurrent();

    TDBGrid* Grid = nullptr;
    TADODataSet List;
    QPushButton* SetBtn = nullptr;
    QMenu* SetMenu = nullptr;
    // Closes the list 10 ms after the first new layout of a report without any was given up.
    QTimer* TimerClose = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void currentChanged();
    void showEditForm(bool editing);
    void updateCommands();

    TADOConnection* m_connection = nullptr;
    TDataSource m_source;
    Event<TDataSet&>::Connection m_scroll;
    int m_currentNo = 0;
    int m_chosenNo = 0;
    QString m_chosenName;
    bool m_showing = false;
};

} // namespace orvia
