#pragma once
// "配置管理": the administrator starts and stops the systems of the product,
// its user-configurable system functions and the global switches, and sets a
// function's control mode. Every change goes through the account set's
// procedures (the super user's alone); the function states are read once per
// run, so closing after a change asks for a new login.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <functional>

class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTreeWidget;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::system {

class TSetObjUseDlgEx : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSetObjUseDlgEx(QWidget* parent = nullptr);
    ~TSetObjUseDlgEx() override;

    // Loads the tree and the list; called before the window is shown.
    void PrepareView();
    // True after a start or stop made here.
    bool SysChanged = false;
    // What closing after a change runs (the main window's new login).
    std::function<void()> OnReLogin;

    TClientDataSet& List() { return m_list; }
    TDBGrid* SystemGridEh = nullptr;
    QTreeWidget* TreeView = nullptr;
    QPushButton* BtnSystemStart = nullptr;
    QPushButton* BtnSystemStop = nullptr;
    QPushButton* BtnControlType = nullptr;
    QPushButton* BtnClose = nullptr;
    QRadioButton* ShowAll = nullptr;
    QRadioButton* ShowStarted = nullptr;
    QTextEdit* SystemRichEdit = nullptr;

    // Chooses the tree node of that ID ("-1" all systems, "20000" the global switches).
    void SelectNode(const QString& id);
    // Starts or stops the current row, after the question.
    void StartStop(bool start);
    void SetControlType();
    void UpdateButtons();

protected:
    void FormCloseQuery(bool& canClose) override;

private:
    bool superUser() const;
    QString product() const;
    void loadList();
    void loadTree();
    void applyFilter();
    void showDescription();

    TClientDataSet m_list;
    QString m_node = QStringLiteral("-1");
    QTabWidget* m_pages = nullptr;
    Event<TDataSet&>::Connection m_scroll;
    Event<TDataSet&, bool&>::Connection m_filter;
};

} // namespace orvia::modules::system
